#include "Specifiers.h"
#include "Parser.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace HeaderTool
{
	namespace
	{
		bool EqualsIgnoreCase(const std::string& A, const char* B)
		{
			const std::string Other(B);
			return A.size() == Other.size() && std::equal(A.begin(), A.end(), Other.begin(), [](char X, char Y)
												   { return std::tolower((unsigned char)X) == std::tolower((unsigned char)Y); });
		}

		void SetMetaData(std::vector<FMetaData>& MetaData, const std::string& Key, const std::string& Value)
		{
			for (FMetaData& Entry : MetaData)
			{
				if (Entry.Key == Key)
				{
					Entry.Value = Value;
					return;
				}
			}
			MetaData.push_back({ Key, Value });
		}

		void ApplyMeta(const FSpecifier& Specifier, std::vector<FMetaData>& MetaData)
		{
			if (!Specifier.bHasSubItems)
			{
				throw FParseError(Specifier.Line, "meta needs a parenthesised list: meta=(Key=\"Value\", ...)");
			}
			for (const FSpecifier& Item : Specifier.SubItems)
			{
				SetMetaData(MetaData, Item.Key, Item.bHasSubItems ? std::string() : Item.Value);
			}
		}

		/** A list specifier's items joined with blanks, as the engine stores HideCategories and the like. */
		std::string JoinItems(const FSpecifier& Specifier)
		{
			if (!Specifier.bHasSubItems)
			{
				return Specifier.Value;
			}
			std::string Result;
			for (const FSpecifier& Item : Specifier.SubItems)
			{
				Result += (Result.empty() ? "" : " ") + Item.Key;
			}
			return Result;
		}

		[[noreturn]] void Unknown(const char* What, const FSpecifier& Specifier)
		{
			throw FParseError(Specifier.Line, std::string("Unknown ") + What + " specifier '" + Specifier.Key + "'");
		}
	}

	void ApplyClassSpecifiers(const std::vector<FSpecifier>& Specifiers, FClassDecl& Class)
	{
		static const std::map<std::string, unsigned int> Flags = {
			{ "abstract", CLASS_Abstract },
			{ "defaultconfig", CLASS_DefaultConfig },
			{ "globaluserconfig", CLASS_GlobalUserConfig },
			{ "projectuserconfig", CLASS_ProjectUserConfig },
			{ "perobjectconfig", CLASS_PerObjectConfig },
			{ "transient", CLASS_Transient },
			{ "minimalapi", CLASS_MinimalAPI },
			{ "editinlinenew", CLASS_EditInlineNew },
			{ "notplaceable", CLASS_NotPlaceable },
			{ "defaulttoinstanced", CLASS_DefaultToInstanced },
			{ "hidedropdown", CLASS_HideDropDown },
			{ "hidden", CLASS_Hidden },
			{ "deprecated", CLASS_Deprecated },
			{ "collapsecategories", CLASS_CollapseCategories },
			{ "const", CLASS_Const },
			{ "optional", CLASS_Optional },
			{ "noexport", CLASS_NoExport },
			{ "customconstructor", CLASS_CustomConstructor },
		};
		// Engine specifiers that change nothing this host keeps.
		static const char* const Ignored[] = { "nontransient", "noteditinlinenew", "placeable", "dontcollapsecategories", "dependson", "sparseclassdatatypes", "showfunctions", "dontautocollapsecategories", "comeditinline", "configdonotcheckdefaults" };
		for (const FSpecifier& Specifier : Specifiers)
		{
			std::string Key = Specifier.Key;
			std::transform(Key.begin(), Key.end(), Key.begin(), [](char C)
				{ return (char)std::tolower((unsigned char)C); });
			auto Flag = Flags.find(Key);
			if (Flag != Flags.end())
			{
				Class.ClassFlags |= Flag->second;
			}
			else if (Key == "config")
			{
				Class.ClassFlags |= CLASS_Config;
				Class.ConfigName = Specifier.Value;
			}
			else if (Key == "within")
			{
				Class.WithinName = Specifier.Value;
			}
			else if (Key == "meta")
			{
				ApplyMeta(Specifier, Class.MetaData);
			}
			else if (Key == "blueprinttype")
			{
				SetMetaData(Class.MetaData, "BlueprintType", "true");
			}
			else if (Key == "notblueprinttype")
			{
				SetMetaData(Class.MetaData, "NotBlueprintType", "true");
			}
			else if (Key == "blueprintable")
			{
				SetMetaData(Class.MetaData, "IsBlueprintBase", "true");
				SetMetaData(Class.MetaData, "BlueprintType", "true");
			}
			else if (Key == "notblueprintable")
			{
				SetMetaData(Class.MetaData, "IsBlueprintBase", "false");
			}
			else if (Key == "classgroup")
			{
				SetMetaData(Class.MetaData, "ClassGroupNames", JoinItems(Specifier));
			}
			else if (Key == "hidecategories" || Key == "showcategories" || Key == "autoexpandcategories" || Key == "autocollapsecategories" || Key == "hidefunctions" || Key == "prioritizecategories")
			{
				static const std::map<std::string, std::string> MetaNames = { { "hidecategories", "HideCategories" }, { "showcategories", "ShowCategories" }, { "autoexpandcategories", "AutoExpandCategories" }, { "autocollapsecategories", "AutoCollapseCategories" }, { "hidefunctions", "HideFunctions" }, { "prioritizecategories", "PrioritizeCategories" } };
				SetMetaData(Class.MetaData, MetaNames.at(Key), JoinItems(Specifier));
			}
			else if (Key == "advancedclassdisplay")
			{
				SetMetaData(Class.MetaData, "AdvancedClassDisplay", "true");
			}
			else if (Key == "conversionroot")
			{
				SetMetaData(Class.MetaData, "IsConversionRoot", "true");
			}
			else if (Key == "experimental" || Key == "earlyaccesspreview")
			{
				SetMetaData(Class.MetaData, "DevelopmentStatus", Key == "experimental" ? "Experimental" : "EarlyAccess");
			}
			else if (std::find_if(std::begin(Ignored), std::end(Ignored), [&Key](const char* Name)
						 { return Key == Name; }) != std::end(Ignored))
			{
			}
			else
			{
				Unknown("class", Specifier);
			}
		}
	}

	void ApplyStructSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Struct)
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			if (EqualsIgnoreCase(Specifier.Key, "meta"))
			{
				ApplyMeta(Specifier, Struct.MetaData);
			}
			else if (EqualsIgnoreCase(Specifier.Key, "BlueprintType"))
			{
				SetMetaData(Struct.MetaData, "BlueprintType", "true");
			}
			else if (EqualsIgnoreCase(Specifier.Key, "Atomic") || EqualsIgnoreCase(Specifier.Key, "Immutable") || EqualsIgnoreCase(Specifier.Key, "NoExport") || EqualsIgnoreCase(Specifier.Key, "BlueprintInternalUseOnly"))
			{
			}
			else
			{
				Unknown("struct", Specifier);
			}
		}
	}

	void ApplyEnumSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumDecl& Enum)
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			if (EqualsIgnoreCase(Specifier.Key, "meta"))
			{
				ApplyMeta(Specifier, Enum.MetaData);
			}
			else if (EqualsIgnoreCase(Specifier.Key, "BlueprintType"))
			{
				SetMetaData(Enum.MetaData, "BlueprintType", "true");
			}
			else if (EqualsIgnoreCase(Specifier.Key, "Flags"))
			{
				SetMetaData(Enum.MetaData, "Bitflags", "");
			}
			else
			{
				Unknown("enum", Specifier);
			}
		}
	}

	void ApplyEnumeratorSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumeratorDecl& Enumerator)
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			if (Specifier.bHasSubItems)
			{
				throw FParseError(Specifier.Line, "UMETA takes Key or Key=\"Value\" items");
			}
			SetMetaData(Enumerator.MetaData, Specifier.Key, Specifier.Value);
		}
	}

	void ApplyPropertySpecifiers(const std::vector<FSpecifier>& Specifiers, FPropertyDecl& Property)
	{
		static const std::map<std::string, unsigned long long> Flags = {
			{ "editanywhere", CPF_Edit },
			{ "editinstanceonly", CPF_Edit | CPF_DisableEditOnTemplate },
			{ "editdefaultsonly", CPF_Edit | CPF_DisableEditOnInstance },
			{ "visibleanywhere", CPF_Edit | CPF_EditConst },
			{ "visibleinstanceonly", CPF_Edit | CPF_EditConst | CPF_DisableEditOnTemplate },
			{ "visibledefaultsonly", CPF_Edit | CPF_EditConst | CPF_DisableEditOnInstance },
			{ "blueprintreadwrite", CPF_BlueprintVisible },
			{ "blueprintreadonly", CPF_BlueprintVisible | CPF_BlueprintReadOnly },
			{ "blueprintassignable", CPF_BlueprintAssignable },
			{ "blueprintcallable", CPF_BlueprintCallable },
			{ "blueprintauthorityonly", CPF_BlueprintAuthorityOnly },
			{ "config", CPF_Config },
			{ "globalconfig", CPF_GlobalConfig | CPF_Config },
			{ "transient", CPF_Transient },
			{ "duplicatetransient", CPF_DuplicateTransient },
			{ "textexporttransient", CPF_TextExportTransient },
			{ "nonpieduplicatetransient", CPF_NonPIEDuplicateTransient },
			{ "nonpietransient", CPF_NonPIEDuplicateTransient },
			{ "export", CPF_ExportObject },
			{ "noclear", CPF_NoClear },
			{ "editfixedsize", CPF_EditFixedSize },
			{ "replicated", CPF_Net },
			{ "notreplicated", CPF_RepSkip },
			{ "interp", CPF_Edit | CPF_BlueprintVisible | CPF_Interp },
			{ "nontransactional", CPF_NonTransactional },
			{ "instanced", CPF_PersistentInstance | CPF_ExportObject | CPF_InstancedReference },
			{ "assetregistrysearchable", CPF_AssetRegistrySearchable },
			{ "simpledisplay", CPF_SimpleDisplay },
			{ "advanceddisplay", CPF_AdvancedDisplay },
			{ "savegame", CPF_SaveGame },
			{ "skipserialization", CPF_SkipSerialization },
			{ "exposeonspawn", CPF_ExposeOnSpawn },
		};
		for (const FSpecifier& Specifier : Specifiers)
		{
			std::string Key = Specifier.Key;
			std::transform(Key.begin(), Key.end(), Key.begin(), [](char C)
				{ return (char)std::tolower((unsigned char)C); });
			auto Flag = Flags.find(Key);
			if (Flag != Flags.end())
			{
				Property.Flags |= Flag->second;
				if (Key == "instanced")
				{
					SetMetaData(Property.MetaData, "EditInline", "true");
				}
			}
			else if (Key == "category")
			{
				SetMetaData(Property.MetaData, "Category", Specifier.Value);
			}
			else if (Key == "meta")
			{
				ApplyMeta(Specifier, Property.MetaData);
			}
			else if (Key == "replicatedusing")
			{
				Property.Flags |= CPF_Net | CPF_RepNotify;
			}
			else if (Key == "blueprintsetter" || Key == "blueprintgetter")
			{
				Property.Flags |= CPF_BlueprintVisible;
				SetMetaData(Property.MetaData, Key == "blueprintsetter" ? "BlueprintSetter" : "BlueprintGetter", Specifier.Value);
			}
			else if (Key == "localized" || Key == "setter" || Key == "getter" || Key == "fieldnotify" || Key == "repretry" || Key == "nontransient")
			{
			}
			else
			{
				Unknown("variable", Specifier);
			}
		}
	}

	void ApplyFunctionSpecifiers(const std::vector<FSpecifier>& Specifiers, FFunctionDecl& Function)
	{
		for (const FSpecifier& Specifier : Specifiers)
		{
			std::string Key = Specifier.Key;
			std::transform(Key.begin(), Key.end(), Key.begin(), [](char C)
				{ return (char)std::tolower((unsigned char)C); });
			if (Key == "blueprintcallable")
			{
				Function.Flags |= FUNC_BlueprintCallable;
			}
			else if (Key == "blueprintpure")
			{
				Function.Flags |= FUNC_BlueprintCallable | FUNC_BlueprintPure;
			}
			else if (Key == "exec")
			{
				Function.Flags |= FUNC_Exec;
			}
			else if (Key == "blueprintauthorityonly")
			{
				Function.Flags |= FUNC_BlueprintAuthorityOnly;
			}
			else if (Key == "blueprintcosmetic")
			{
				Function.Flags |= FUNC_BlueprintCosmetic;
			}
			else if (Key == "callineditor")
			{
				SetMetaData(Function.MetaData, "CallInEditor", "true");
			}
			else if (Key == "category")
			{
				SetMetaData(Function.MetaData, "Category", Specifier.Value);
			}
			else if (Key == "meta")
			{
				ApplyMeta(Specifier, Function.MetaData);
			}
			else if (Key == "blueprintnativeevent")
			{
				Function.Flags |= FUNC_Event | FUNC_BlueprintEvent | FUNC_Native;
				Function.bNativeEvent = true;
			}
			else if (Key == "blueprintimplementableevent" || Key == "server" || Key == "client" || Key == "netmulticast")
			{
				throw FParseError(Specifier.Line, "UFUNCTION(" + Specifier.Key + ") needs generated thunks, which this host's header tool does not write");
			}
			else
			{
				Unknown("function", Specifier);
			}
		}
	}
}
