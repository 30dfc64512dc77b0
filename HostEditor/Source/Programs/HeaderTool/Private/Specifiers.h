// The specifiers of UCLASS, USTRUCT, UENUM, UPROPERTY, UFUNCTION and UMETA, turned into the
// engine's flags (same values as CoreUObject's) and metadata.
#pragma once

#include "Model.h"

#include <vector>

namespace HeaderTool
{
	constexpr unsigned long long CPF_Edit = 0x0000000000000001ull;
	constexpr unsigned long long CPF_BlueprintVisible = 0x0000000000000004ull;
	constexpr unsigned long long CPF_ExportObject = 0x0000000000000008ull;
	constexpr unsigned long long CPF_BlueprintReadOnly = 0x0000000000000010ull;
	constexpr unsigned long long CPF_Net = 0x0000000000000020ull;
	constexpr unsigned long long CPF_EditFixedSize = 0x0000000000000040ull;
	constexpr unsigned long long CPF_DisableEditOnTemplate = 0x0000000000000800ull;
	constexpr unsigned long long CPF_Transient = 0x0000000000002000ull;
	constexpr unsigned long long CPF_Config = 0x0000000000004000ull;
	constexpr unsigned long long CPF_DisableEditOnInstance = 0x0000000000010000ull;
	constexpr unsigned long long CPF_EditConst = 0x0000000000020000ull;
	constexpr unsigned long long CPF_GlobalConfig = 0x0000000000040000ull;
	constexpr unsigned long long CPF_InstancedReference = 0x0000000000080000ull;
	constexpr unsigned long long CPF_DuplicateTransient = 0x0000000000200000ull;
	constexpr unsigned long long CPF_SaveGame = 0x0000000001000000ull;
	constexpr unsigned long long CPF_NoClear = 0x0000000002000000ull;
	constexpr unsigned long long CPF_BlueprintAssignable = 0x0000000010000000ull;
	constexpr unsigned long long CPF_RepSkip = 0x0000000080000000ull;
	constexpr unsigned long long CPF_RepNotify = 0x0000000100000000ull;
	constexpr unsigned long long CPF_Interp = 0x0000000200000000ull;
	constexpr unsigned long long CPF_NonTransactional = 0x0000000400000000ull;
	constexpr unsigned long long CPF_AssetRegistrySearchable = 0x0000010000000000ull;
	constexpr unsigned long long CPF_SimpleDisplay = 0x0000020000000000ull;
	constexpr unsigned long long CPF_AdvancedDisplay = 0x0000040000000000ull;
	constexpr unsigned long long CPF_BlueprintCallable = 0x0000100000000000ull;
	constexpr unsigned long long CPF_BlueprintAuthorityOnly = 0x0000200000000000ull;
	constexpr unsigned long long CPF_TextExportTransient = 0x0000400000000000ull;
	constexpr unsigned long long CPF_NonPIEDuplicateTransient = 0x0000800000000000ull;
	constexpr unsigned long long CPF_ExposeOnSpawn = 0x0001000000000000ull;
	constexpr unsigned long long CPF_PersistentInstance = 0x0002000000000000ull;
	constexpr unsigned long long CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull;
	constexpr unsigned long long CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull;
	constexpr unsigned long long CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull;
	constexpr unsigned long long CPF_SkipSerialization = 0x0080000000000000ull;

	constexpr unsigned int CLASS_Abstract = 0x00000001u;
	constexpr unsigned int CLASS_DefaultConfig = 0x00000002u;
	constexpr unsigned int CLASS_Config = 0x00000004u;
	constexpr unsigned int CLASS_Transient = 0x00000008u;
	constexpr unsigned int CLASS_Optional = 0x00000010u;
	constexpr unsigned int CLASS_ProjectUserConfig = 0x00000040u;
	constexpr unsigned int CLASS_NoExport = 0x00000100u;
	constexpr unsigned int CLASS_NotPlaceable = 0x00000200u;
	constexpr unsigned int CLASS_PerObjectConfig = 0x00000400u;
	constexpr unsigned int CLASS_EditInlineNew = 0x00001000u;
	constexpr unsigned int CLASS_CollapseCategories = 0x00002000u;
	constexpr unsigned int CLASS_CustomConstructor = 0x00008000u;
	constexpr unsigned int CLASS_Const = 0x00010000u;
	constexpr unsigned int CLASS_MinimalAPI = 0x00080000u;
	constexpr unsigned int CLASS_RequiredAPI = 0x00100000u;
	constexpr unsigned int CLASS_DefaultToInstanced = 0x00200000u;
	constexpr unsigned int CLASS_Hidden = 0x01000000u;
	constexpr unsigned int CLASS_Deprecated = 0x02000000u;
	constexpr unsigned int CLASS_HideDropDown = 0x04000000u;
	constexpr unsigned int CLASS_GlobalUserConfig = 0x08000000u;

	constexpr unsigned int STRUCT_Atomic = 0x00000010u;
	constexpr unsigned int STRUCT_Immutable = 0x00000020u;
	constexpr unsigned int STRUCT_NoExport = 0x00000008u;

	constexpr unsigned int FUNC_BlueprintAuthorityOnly = 0x00000004u;
	constexpr unsigned int FUNC_BlueprintCosmetic = 0x00000008u;
	constexpr unsigned int FUNC_Exec = 0x00000200u;
	constexpr unsigned int FUNC_Native = 0x00000400u;
	constexpr unsigned int FUNC_Event = 0x00000800u;
	constexpr unsigned int FUNC_Static = 0x00002000u;
	constexpr unsigned int FUNC_Public = 0x00020000u;
	constexpr unsigned int FUNC_Private = 0x00040000u;
	constexpr unsigned int FUNC_Protected = 0x00080000u;
	constexpr unsigned int FUNC_BlueprintCallable = 0x04000000u;
	constexpr unsigned int FUNC_BlueprintEvent = 0x08000000u;
	constexpr unsigned int FUNC_BlueprintPure = 0x10000000u;
	constexpr unsigned int FUNC_Const = 0x40000000u;

	/** Each throws FParseError on a specifier the engine does not know or this host does not support. */
	void ApplyClassSpecifiers(const std::vector<FSpecifier>& Specifiers, FClassDecl& Class);
	void ApplyStructSpecifiers(const std::vector<FSpecifier>& Specifiers, FStructDecl& Struct);
	void ApplyEnumSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumDecl& Enum);
	void ApplyEnumeratorSpecifiers(const std::vector<FSpecifier>& Specifiers, FEnumeratorDecl& Enumerator);
	void ApplyPropertySpecifiers(const std::vector<FSpecifier>& Specifiers, FPropertyDecl& Property);
	void ApplyFunctionSpecifiers(const std::vector<FSpecifier>& Specifiers, FFunctionDecl& Function);
}
