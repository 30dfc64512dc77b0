#include "CodeGen.h"
#include "Specifiers.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <sstream>

namespace HeaderTool
{
	namespace
	{
		const char* const Banner = "// Reflection code written by HeaderTool from %s. Do not edit.\n";

		std::string Sanitize(const std::string& Text)
		{
			std::string Result;
			for (char C : Text)
			{
				Result.push_back(std::isalnum((unsigned char)C) ? C : '_');
			}
			return Result;
		}

		std::string Upper(const std::string& Text)
		{
			std::string Result = Text;
			std::transform(Result.begin(), Result.end(), Result.begin(), [](char C)
				{ return (char)std::toupper((unsigned char)C); });
			return Result;
		}

		std::string ApiMacro(const std::string& ModuleName)
		{
			return Upper(ModuleName) + "_API";
		}

		std::string PackageName(const std::string& ModuleName)
		{
			return "/Script/" + ModuleName;
		}

		std::string PackageFunction(const std::string& ModuleName)
		{
			return "Z_Construct_UPackage__Script_" + Sanitize(ModuleName);
		}

		/** A C++ string literal of the engine's TCHAR type, with every character escaped as needed. */
		std::string Literal(const std::string& Text)
		{
			std::string Result = "TEXT(\"";
			for (unsigned char C : Text)
			{
				switch (C)
				{
					case '\\':
						Result += "\\\\";
						break;
					case '"':
						Result += "\\\"";
						break;
					case '\n':
						Result += "\\n";
						break;
					case '\r':
						Result += "\\r";
						break;
					case '\t':
						Result += "\\t";
						break;
					default:
						if (C < 0x20)
						{
							char Buffer[8];
							std::snprintf(Buffer, sizeof(Buffer), "\\%03o", C);
							Result += Buffer;
						}
						else
						{
							Result.push_back((char)C);
						}
						break;
				}
			}
			return Result + "\")";
		}

		std::string Hex(unsigned long long Value)
		{
			char Buffer[32];
			std::snprintf(Buffer, sizeof(Buffer), "0x%016llxull", Value);
			return Buffer;
		}

		std::string StripPrefix(const std::string& CppName)
		{
			return CppName.size() > 1 ? CppName.substr(1) : CppName;
		}

		/** Emits "static const FMetaDataPairParam Name[] = {...};" and returns "Name, N" or "nullptr, 0". */
		std::string MetaDataArray(std::ostringstream& Out, const std::string& Indent, const std::string& Name, const std::vector<FMetaData>& MetaData)
		{
			if (MetaData.empty())
			{
				return "nullptr, 0";
			}
			Out << Indent << "static const UECodeGen_Private::FMetaDataPairParam " << Name << "[] = {\n";
			for (const FMetaData& Entry : MetaData)
			{
				Out << Indent << "\t{ " << Literal(Entry.Key) << ", " << Literal(Entry.Value) << " },\n";
			}
			Out << Indent << "};\n";
			return Name + ", " + std::to_string(MetaData.size());
		}

		std::string NativeEventSignature(const FFunctionDecl& Function, const std::string& Name)
		{
			std::string Text = Function.ReturnTypeText + " " + Name + "(";
			for (size_t Index = 0; Index < Function.Parameters.size(); ++Index)
			{
				Text += (Index ? ", " : "") + Function.Parameters[Index].TypeText + " " + Function.Parameters[Index].Name;
			}
			return Text + ((Function.Flags & FUNC_Const) ? ") const" : ")");
		}

		/**
		 * The event's wrapper. The engine's goes through ProcessEvent so that a Blueprint subclass can
		 * answer; the host has no Blueprint classes, so the native implementation always answers, through
		 * the virtual call that picks a C++ subclass's override.
		 */
		void WriteNativeEventWrapper(std::ostringstream& Out, const FClassDecl& Class, const FFunctionDecl& Function)
		{
			Out << NativeEventSignature(Function, Class.CppName + "::" + Function.Name) << "\n{\n\t";
			if (Function.ReturnTypeText != "void")
			{
				Out << "return ";
			}
			Out << Function.Name << "_Implementation(";
			for (size_t Index = 0; Index < Function.Parameters.size(); ++Index)
			{
				Out << (Index ? ", " : "") << Function.Parameters[Index].Name;
			}
			Out << ");\n}\n";
		}

		void WriteClassBody(std::ostringstream& Out, const std::string& ModuleName, const std::string& FileId, const FClassDecl& Class)
		{
			const bool bLegacy = Class.BodyKind == EBodyKind::Legacy;
			const std::string Api = (Class.ClassFlags & 0x00080000u) ? ApiMacro(ModuleName) : "NO_API";
			std::string Flags = "0";
			static const std::pair<unsigned int, const char*> FlagNames[] = {
				{ 0x00000001u, "CLASS_Abstract" }, { 0x00000002u, "CLASS_DefaultConfig" }, { 0x00000004u, "CLASS_Config" }, { 0x00000008u, "CLASS_Transient" },
				{ 0x00000010u, "CLASS_Optional" }, { 0x00000040u, "CLASS_ProjectUserConfig" }, { 0x00000100u, "CLASS_NoExport" }, { 0x00000200u, "CLASS_NotPlaceable" },
				{ 0x00000400u, "CLASS_PerObjectConfig" }, { 0x00001000u, "CLASS_EditInlineNew" }, { 0x00002000u, "CLASS_CollapseCategories" }, { 0x00008000u, "CLASS_CustomConstructor" },
				{ 0x00010000u, "CLASS_Const" }, { 0x00080000u, "CLASS_MinimalAPI" }, { 0x00200000u, "CLASS_DefaultToInstanced" }, { 0x01000000u, "CLASS_Hidden" },
				{ 0x02000000u, "CLASS_Deprecated" }, { 0x04000000u, "CLASS_HideDropDown" }, { 0x08000000u, "CLASS_GlobalUserConfig" }
			};
			for (const auto& Flag : FlagNames)
			{
				if (Class.ClassFlags & Flag.first)
				{
					Flags += std::string(" | ") + Flag.second;
				}
			}
			if (!Class.ApiMacro.empty())
			{
				Flags += " | CLASS_RequiredAPI";
			}
			const std::string& Name = Class.CppName;
			Out << "#define " << FileId << "_" << Class.BodyLine << (bLegacy ? "_GENERATED_BODY_LEGACY" : "_GENERATED_BODY") << " \\\n";
			Out << "public: \\\n";
			// As the engine's tool declares them, so a subclass overrides the native part of an event.
			for (const FFunctionDecl& Function : Class.Functions)
			{
				if (Function.bNativeEvent)
				{
					Out << "\tvirtual " << NativeEventSignature(Function, Function.Name + "_Implementation") << "; \\\n";
				}
			}
			Out << "\tDECLARE_CLASS(" << Name << ", " << Class.SuperName << ", COMPILED_IN_FLAGS(" << Flags << "), CASTCLASS_None, TEXT(\"" << PackageName(ModuleName) << "\"), " << Api << ") \\\n";
			Out << "\tfriend struct Z_Construct_UClass_" << Name << "_Statics; \\\n";
			if (bLegacy)
			{
				Out << "\tNO_API " << Name << "(const FObjectInitializer& ObjectInitializer); \\\n";
				Out << "\tDEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(" << Name << ") \\\n";
			}
			else if (Class.bDeclaresObjectInitializerConstructor)
			{
				Out << "\tDEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(" << Name << ") \\\n";
			}
			else if (Class.bDeclaresDefaultConstructor)
			{
				Out << "\tDEFINE_DEFAULT_CONSTRUCTOR_CALL(" << Name << ") \\\n";
			}
			else
			{
				Out << "\t/** Standard constructor, called after all reflected properties have been initialized. */ \\\n";
				Out << "\tNO_API " << Name << "(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {} \\\n";
				Out << "\tDEFINE_DEFAULT_OBJECT_INITIALIZER_CONSTRUCTOR_CALL(" << Name << ") \\\n";
			}
			Out << "private: \\\n";
			Out << "\t/** Private move- and copy-constructors, should never be used. */ \\\n";
			Out << "\tNO_API " << Name << "(" << Name << "&&); \\\n";
			Out << "\tNO_API " << Name << "(const " << Name << "&); \\\n";
			Out << (bLegacy ? "public:\n\n" : "private:\n\n");
		}

		void WriteStructBody(std::ostringstream& Out, const std::string& FileId, const FStructDecl& Struct)
		{
			Out << "#define " << FileId << "_" << Struct.BodyLine << "_GENERATED_BODY \\\n";
			Out << "\tfriend struct Z_Construct_UScriptStruct_" << Struct.CppName << "_Statics; \\\n";
			if (!Struct.SuperName.empty())
			{
				Out << "\ttypedef " << Struct.SuperName << " Super; \\\n";
			}
			Out << "\tstatic class UScriptStruct* StaticStruct();\n\n";
		}

		std::string EnumQualified(const FEnumDecl& Enum, const std::string& Enumerator)
		{
			return Enum.Form == EEnumForm::Regular ? Enumerator : Enum.CppName + "::" + Enumerator;
		}

		std::string EnumType(const FEnumDecl& Enum)
		{
			return Enum.Form == EEnumForm::Namespaced ? Enum.CppName + "::Type" : Enum.CppName;
		}

		/** Only enums with a fixed underlying type (enum class always has one) can be declared ahead. */
		bool CanForwardDeclare(const FEnumDecl& Enum)
		{
			return Enum.Form == EEnumForm::EnumClass || (Enum.Form == EEnumForm::Regular && !Enum.UnderlyingType.empty());
		}

		void WriteProperties(std::ostringstream& Out, const std::string& OwnerName, const std::vector<FPropertyDecl>& Properties)
		{
			Out << "\tstatic void DefineProperties(UECodeGen_Private::FPropertyDefiner& Definer)\n\t{\n";
			if (Properties.empty())
			{
				Out << "\t\t(void)Definer;\n";
			}
			for (const FPropertyDecl& Property : Properties)
			{
				const std::string Meta = MetaDataArray(Out, "\t\t", "Meta_" + Property.Name, Property.MetaData);
				std::string Classes;
				if (!Property.ReferencedClasses.empty())
				{
					Out << "\t\tstatic UClass* (*const Classes_" << Property.Name << "[])() = { ";
					for (size_t Index = 0; Index < Property.ReferencedClasses.size(); ++Index)
					{
						Out << (Index ? ", " : "") << "&Z_Construct_UClass_" << Property.ReferencedClasses[Index] << "_NoRegister";
					}
					Out << " };\n";
					Classes = ", Classes_" + Property.Name + ", " + std::to_string(Property.ReferencedClasses.size());
				}
				Out << "\t\t// " << Property.TypeText << " " << Property.Name << "\n";
				Out << "\t\tDefiner.Add(&" << OwnerName << "::" << Property.Name << ", " << Literal(Property.Name) << ", " << Hex(Property.Flags) << ", " << Meta << Classes << ");\n";
			}
			Out << "\t}\n";
		}
	}

	std::string MakeFileId(const std::string& ModuleName, const FHeader& Header)
	{
		return "FID_" + Sanitize(ModuleName) + "_" + Sanitize(Header.Stem) + "_h";
	}

	std::string GenerateHeader(const std::string& ModuleName, const FHeader& Header)
	{
		std::ostringstream Out;
		char BannerLine[512];
		std::snprintf(BannerLine, sizeof(BannerLine), Banner, (Header.Stem + ".h").c_str());
		const std::string FileId = MakeFileId(ModuleName, Header);
		const std::string Guard = Sanitize(Upper(ModuleName)) + "_" + Sanitize(Header.Stem) + "_generated_h";
		Out << BannerLine;
		Out << "#include \"UObject/ObjectMacros.h\"\n\n";
		Out << "#ifdef " << Guard << "\n";
		Out << "#error \"" << Header.Stem << ".generated.h already included, missing '#pragma once' in " << Header.Stem << ".h\"\n";
		Out << "#endif\n";
		Out << "#define " << Guard << "\n\n";
		for (const FClassDecl& Class : Header.Classes)
		{
			WriteClassBody(Out, ModuleName, FileId, Class);
		}
		for (const FStructDecl& Struct : Header.Structs)
		{
			WriteStructBody(Out, FileId, Struct);
			Out << "template <> " << ApiMacro(ModuleName) << " UScriptStruct* StaticStruct<struct " << Struct.CppName << ">();\n\n";
		}
		for (const FEnumDecl& Enum : Header.Enums)
		{
			Out << "#define FOREACH_ENUM_" << Upper(Enum.CppName) << "(op)";
			for (const FEnumeratorDecl& Enumerator : Enum.Enumerators)
			{
				Out << " \\\n\top(" << EnumQualified(Enum, Enumerator.Name) << ")";
			}
			Out << "\n";
			if (CanForwardDeclare(Enum))
			{
				Out << "enum " << (Enum.Form == EEnumForm::EnumClass ? "class " : "") << Enum.CppName << (Enum.UnderlyingType.empty() ? "" : " : " + Enum.UnderlyingType) << ";\n";
				Out << "template <> " << ApiMacro(ModuleName) << " UEnum* StaticEnum<" << Enum.CppName << ">();\n";
			}
			Out << "\n";
		}
		Out << "#undef CURRENT_FILE_ID\n";
		Out << "#define CURRENT_FILE_ID " << FileId << "\n";
		return Out.str();
	}

	std::string GenerateSource(const std::string& ModuleName, const FHeader& Header)
	{
		std::ostringstream Out;
		char BannerLine[512];
		std::snprintf(BannerLine, sizeof(BannerLine), Banner, (Header.Stem + ".h").c_str());
		const std::string FileId = MakeFileId(ModuleName, Header);
		const std::string Api = ApiMacro(ModuleName);
		const std::string Package = PackageFunction(ModuleName);
		Out << BannerLine;
		Out << "#include \"UObject/GeneratedCppIncludes.h\"\n";
		Out << "#include \"" << Header.Path << "\"\n\n";
		Out << "UPackage* " << Package << "();\n";

		std::set<std::string> Referenced;
		for (const FClassDecl& Class : Header.Classes)
		{
			for (const FPropertyDecl& Property : Class.Properties)
			{
				Referenced.insert(Property.ReferencedClasses.begin(), Property.ReferencedClasses.end());
			}
		}
		for (const FStructDecl& Struct : Header.Structs)
		{
			for (const FPropertyDecl& Property : Struct.Properties)
			{
				Referenced.insert(Property.ReferencedClasses.begin(), Property.ReferencedClasses.end());
			}
		}
		for (const FClassDecl& Class : Header.Classes)
		{
			Referenced.insert(Class.CppName);
		}
		for (const std::string& ClassName : Referenced)
		{
			// Classes of this header are exported from here; the others are only referred to.
			const bool bOwn = std::any_of(Header.Classes.begin(), Header.Classes.end(), [&ClassName](const FClassDecl& Class)
				{ return Class.CppName == ClassName; });
			Out << (bOwn ? Api + " " : std::string()) << "UClass* Z_Construct_UClass_" << ClassName << "_NoRegister();\n";
		}
		Out << "\n";

		std::vector<std::string> RegisteredTypes;
		for (const auto& Entry : Header.Order)
		{
			if (Entry.first == 'E')
			{
				const FEnumDecl& Enum = Header.Enums[Entry.second];
				const std::string Type = EnumType(Enum);
				Out << "// Enum " << Enum.CppName << "\n";
				Out << "static UEnum* Z_Registration_Enum_" << Enum.CppName << " = nullptr;\n";
				Out << "struct Z_Construct_UEnum_" << Enum.CppName << "_Statics\n{\n";
				Out << "\tstatic const UECodeGen_Private::FEnumeratorParam Enumerators[];\n";
				Out << "\tstatic const UECodeGen_Private::FEnumParams EnumParams;\n";
				Out << "};\n";
				Out << "const UECodeGen_Private::FEnumeratorParam Z_Construct_UEnum_" << Enum.CppName << "_Statics::Enumerators[] = {\n";
				for (const FEnumeratorDecl& Enumerator : Enum.Enumerators)
				{
					const std::string Qualified = EnumQualified(Enum, Enumerator.Name);
					Out << "\t{ " << Literal(Qualified) << ", (int64)" << Qualified << " },\n";
				}
				if (Enum.Enumerators.empty())
				{
					Out << "\t{ nullptr, 0 },\n";
				}
				Out << "};\n";
				std::vector<FMetaData> EnumeratorMeta;
				std::ostringstream EnumeratorMetaOut;
				size_t NumEnumeratorMeta = 0;
				for (size_t Index = 0; Index < Enum.Enumerators.size(); ++Index)
				{
					for (const FMetaData& Meta : Enum.Enumerators[Index].MetaData)
					{
						EnumeratorMetaOut << "\t{ " << Index << ", " << Literal(Meta.Key) << ", " << Literal(Meta.Value) << " },\n";
						++NumEnumeratorMeta;
					}
				}
				if (NumEnumeratorMeta)
				{
					Out << "static const UECodeGen_Private::FEnumeratorMetaDataParam Z_EnumeratorMeta_" << Enum.CppName << "[] = {\n"
						<< EnumeratorMetaOut.str() << "};\n";
				}
				const std::string Meta = MetaDataArray(Out, "", "Z_EnumMeta_" + Enum.CppName, Enum.MetaData);
				const char* Form = Enum.Form == EEnumForm::EnumClass ? "EnumClass" : Enum.Form == EEnumForm::Namespaced ? "Namespaced"
																														: "Regular";
				Out << "const UECodeGen_Private::FEnumParams Z_Construct_UEnum_" << Enum.CppName << "_Statics::EnumParams = { " << Literal(Enum.CppName) << ", " << Literal(Type) << ", &" << Package << ", Enumerators, " << Enum.Enumerators.size() << ", (uint8)UEnum::ECppForm::" << Form << ", " << Meta << ", ";
				Out << (NumEnumeratorMeta ? "Z_EnumeratorMeta_" + Enum.CppName + ", " + std::to_string(NumEnumeratorMeta) : std::string("nullptr, 0")) << " };\n";
				Out << "template <> " << Api << " UEnum* StaticEnum<" << Type << ">()\n{\n";
				Out << "\tUECodeGen_Private::ConstructUEnum(Z_Registration_Enum_" << Enum.CppName << ", Z_Construct_UEnum_" << Enum.CppName << "_Statics::EnumParams);\n";
				Out << "\treturn Z_Registration_Enum_" << Enum.CppName << ";\n}\n";
				Out << "static UField* Z_Register_" << Enum.CppName << "() { return StaticEnum<" << Type << ">(); }\n";
				Out << "static void Z_Reset_" << Enum.CppName << "() { Z_Registration_Enum_" << Enum.CppName << " = nullptr; }\n\n";
				RegisteredTypes.push_back(Enum.CppName);
			}
			else if (Entry.first == 'S')
			{
				const FStructDecl& Struct = Header.Structs[Entry.second];
				const std::string& Name = Struct.CppName;
				const std::string Statics = "Z_Construct_UScriptStruct_" + Name + "_Statics";
				Out << "// Struct " << Name << "\n";
				Out << "static UScriptStruct* Z_Registration_Struct_" << Name << " = nullptr;\n";
				Out << "struct " << Statics << "\n{\n";
				Out << "\tstatic UScriptStruct::ICppStructOps* NewStructOps() { return new UScriptStruct::TCppStructOps<" << Name << ">(); }\n";
				if (!Struct.SuperName.empty())
				{
					Out << "\tstatic UScriptStruct* SuperStruct() { return StaticStruct<" << Struct.SuperName << ">(); }\n";
				}
				WriteProperties(Out, Name, Struct.Properties);
				Out << "\tstatic const UECodeGen_Private::FStructParams StructParams;\n";
				Out << "};\n";
				const std::string Meta = MetaDataArray(Out, "", "Z_StructMeta_" + Name, Struct.MetaData);
				Out << "const UECodeGen_Private::FStructParams " << Statics << "::StructParams = { " << Literal(StripPrefix(Name)) << ", &" << Package << ", " << (Struct.SuperName.empty() ? std::string("nullptr") : "&" + Statics + "::SuperStruct") << ", &" << Statics << "::NewStructOps, &" << Statics << "::DefineProperties, (uint32)sizeof(" << Name << "), (uint32)alignof(" << Name << "), 0, " << Meta << " };\n";
				Out << "UScriptStruct* " << Name << "::StaticStruct()\n{\n";
				Out << "\tUECodeGen_Private::ConstructUScriptStruct(Z_Registration_Struct_" << Name << ", " << Statics << "::StructParams);\n";
				Out << "\treturn Z_Registration_Struct_" << Name << ";\n}\n";
				Out << "template <> " << Api << " UScriptStruct* StaticStruct<" << Name << ">()\n{\n\treturn " << Name << "::StaticStruct();\n}\n";
				Out << "static UField* Z_Register_" << Name << "() { return " << Name << "::StaticStruct(); }\n";
				Out << "static void Z_Reset_" << Name << "() { Z_Registration_Struct_" << Name << " = nullptr; }\n\n";
				RegisteredTypes.push_back(Name);
			}
			else
			{
				const FClassDecl& Class = Header.Classes[Entry.second];
				const std::string& Name = Class.CppName;
				const std::string Statics = "Z_Construct_UClass_" + Name + "_Statics";
				Out << "// Class " << Name << "\n";
				Out << "static UClass* Z_Registration_Class_" << Name << " = nullptr;\n";
				if (!Class.WithinName.empty())
				{
					Out << "UClass* Z_Construct_UClass_" << Class.WithinName << "_NoRegister();\n";
				}
				Out << "struct " << Statics << "\n{\n";
				WriteProperties(Out, Name, Class.Properties);
				Out << "\tstatic const UECodeGen_Private::FClassParams ClassParams;\n";
				Out << "};\n";
				const std::string Meta = MetaDataArray(Out, "", "Z_ClassMeta_" + Name, Class.MetaData);
				std::string Functions = "nullptr, 0";
				if (!Class.Functions.empty())
				{
					std::ostringstream FunctionList;
					for (const FFunctionDecl& Function : Class.Functions)
					{
						const std::string FunctionMeta = MetaDataArray(Out, "", "Z_FunctionMeta_" + Name + "_" + Function.Name, Function.MetaData);
						FunctionList << "\t{ " << Literal(Function.Name) << ", " << Function.Flags << "u, " << FunctionMeta << " },\n";
					}
					Out << "static const UECodeGen_Private::FFunctionParams Z_Functions_" << Name << "[] = {\n"
						<< FunctionList.str() << "};\n";
					Functions = "Z_Functions_" + Name + ", " + std::to_string(Class.Functions.size());
				}
				Out << "const UECodeGen_Private::FClassParams " << Statics << "::ClassParams = { " << Literal(StripPrefix(Name)) << ", " << Literal(Name.substr(0, 1)) << ", &" << Package << ", &" << Class.SuperName << "::StaticClass, ";
				Out << (Class.WithinName.empty() ? std::string("nullptr") : "&Z_Construct_UClass_" + Class.WithinName + "_NoRegister") << ", &" << Name << "::__DefaultConstructor, &" << Statics << "::DefineProperties, (uint32)sizeof(" << Name << "), (uint32)alignof(" << Name << "), " << (Class.ClassFlags | (Class.ApiMacro.empty() ? 0u : CLASS_RequiredAPI)) << "u, ";
				Out << (Class.ConfigName.empty() ? std::string("nullptr") : Literal(Class.ConfigName)) << ", " << Meta << ", " << Functions << " };\n";
				Out << "UClass* " << Name << "::GetPrivateStaticClass()\n{\n";
				Out << "\tif (!Z_Registration_Class_" << Name << ")\n\t{\n";
				Out << "\t\tUECodeGen_Private::ConstructUClass(Z_Registration_Class_" << Name << ", " << Statics << "::ClassParams);\n\t}\n";
				Out << "\treturn Z_Registration_Class_" << Name << ";\n}\n";
				Out << Api << " UClass* Z_Construct_UClass_" << Name << "_NoRegister()\n{\n\treturn " << Name << "::StaticClass();\n}\n";
				for (const FFunctionDecl& Function : Class.Functions)
				{
					if (Function.bNativeEvent)
					{
						WriteNativeEventWrapper(Out, Class, Function);
					}
				}
				Out << "static UField* Z_Register_" << Name << "() { return " << Name << "::StaticClass(); }\n";
				Out << "static void Z_Reset_" << Name << "() { Z_Registration_Class_" << Name << " = nullptr; }\n\n";
				RegisteredTypes.push_back(Name);
			}
		}
		if (!RegisteredTypes.empty())
		{
			Out << "static const UECodeGen_Private::FCompiledInType Z_CompiledInTypes_" << FileId << "[] = {\n";
			for (const std::string& Name : RegisteredTypes)
			{
				Out << "\t{ &Z_Register_" << Name << ", &Z_Reset_" << Name << " },\n";
			}
			Out << "};\n";
			Out << "static UECodeGen_Private::FRegisterCompiledInInfo Z_CompiledInDeferFile_" << FileId << "(TEXT(\"" << PackageName(ModuleName) << "\"), Z_CompiledInTypes_" << FileId << ", " << RegisteredTypes.size() << ");\n";
		}
		return Out.str();
	}

	std::string GenerateModuleInit(const std::string& ModuleName, bool bEditorOnly)
	{
		std::ostringstream Out;
		char BannerLine[512];
		std::snprintf(BannerLine, sizeof(BannerLine), Banner, ("the headers of module " + ModuleName).c_str());
		Out << BannerLine;
		Out << "#include \"UObject/GeneratedCppIncludes.h\"\n\n";
		Out << "static UPackage* Z_Registration_Package_" << Sanitize(ModuleName) << " = nullptr;\n";
		Out << "UPackage* " << PackageFunction(ModuleName) << "()\n{\n";
		Out << "\tUECodeGen_Private::ConstructUPackage(Z_Registration_Package_" << Sanitize(ModuleName) << ", TEXT(\"" << PackageName(ModuleName) << "\"), " << (bEditorOnly ? "PKG_EditorOnly" : "0") << ");\n";
		Out << "\treturn Z_Registration_Package_" << Sanitize(ModuleName) << ";\n}\n";
		return Out.str();
	}
}
