// What HeaderTool reads from a header: its reflected classes, structs and enums.
#pragma once

#include <string>
#include <vector>

namespace HeaderTool
{
	struct FMetaData
	{
		std::string Key;
		std::string Value;
	};

	/** One item of a markup's parentheses: Key, Key=Value or Key=(Sub, Items). */
	struct FSpecifier
	{
		std::string Key;
		std::string Value;
		std::vector<FSpecifier> SubItems;
		bool bHasSubItems = false;
		int Line = 0;
	};

	enum class EAccess
	{
		Public,
		Protected,
		Private
	};

	struct FPropertyDecl
	{
		std::string Name;
		std::string TypeText;
		/** Classes of the object references in the type, in the order they appear. */
		std::vector<std::string> ReferencedClasses;
		unsigned long long Flags = 0;
		std::vector<FMetaData> MetaData;
		int Line = 0;
	};

	/** One parameter of a function, as the header writes it: type and name, without UPARAM or default. */
	struct FParameterDecl
	{
		std::string TypeText;
		std::string Name;
	};

	struct FFunctionDecl
	{
		std::string Name;
		unsigned int Flags = 0;
		std::vector<FMetaData> MetaData;
		int Line = 0;
		/** A BlueprintNativeEvent: the tool declares its _Implementation and writes its wrapper. */
		bool bNativeEvent = false;
		std::string ReturnTypeText;
		std::vector<FParameterDecl> Parameters;
	};

	enum class EBodyKind
	{
		None,
		Generated,
		Legacy
	};

	struct FTypeDecl
	{
		std::string CppName;
		std::string ApiMacro;
		std::string SuperName;
		int BodyLine = 0;
		EBodyKind BodyKind = EBodyKind::None;
		std::vector<FMetaData> MetaData;
		std::vector<FPropertyDecl> Properties;
		int Line = 0;
	};

	struct FClassDecl : FTypeDecl
	{
		unsigned int ClassFlags = 0;
		std::string ConfigName;
		std::string WithinName;
		bool bDeclaresDefaultConstructor = false;
		bool bDeclaresObjectInitializerConstructor = false;
		std::vector<FFunctionDecl> Functions;
	};

	struct FStructDecl : FTypeDecl
	{
	};

	enum class EEnumForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	struct FEnumeratorDecl
	{
		std::string Name;
		std::vector<FMetaData> MetaData;
	};

	struct FEnumDecl
	{
		std::string CppName;
		EEnumForm Form = EEnumForm::Regular;
		/** The underlying type as written, or empty. */
		std::string UnderlyingType;
		std::vector<FEnumeratorDecl> Enumerators;
		std::vector<FMetaData> MetaData;
		int Line = 0;
	};

	struct FHeader
	{
		std::string Path;
		std::string Stem;
		std::vector<FClassDecl> Classes;
		std::vector<FStructDecl> Structs;
		std::vector<FEnumDecl> Enums;
		/** Declaration order of all of the above, as (kind, index): 'C', 'S' or 'E'. */
		std::vector<std::pair<char, size_t>> Order;
	};
}
