#include "UObject/Class.h"
#include "UObject/GeneratedCppIncludes.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObjectInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace
{
	const FString& EmptyString()
	{
		static const FString* Empty = new FString();
		return *Empty;
	}

	/** Builds a reflection object before its own class and package may exist; both are set afterwards. */
	template<typename T>
	T* ConstructReflectionObject(const TCHAR* Name)
	{
		const int32 Alignment = (int32)std::max(alignof(T), alignof(std::max_align_t));
		void* Memory = ::operator new(sizeof(T), std::align_val_t((size_t)Alignment));
		std::memset(Memory, 0, sizeof(T));
		T* Object;
		{
			FObjectInitializer Initializer(static_cast<UObject*>(Memory), nullptr, nullptr, FName(Name), (EObjectFlags)(RF_Public | RF_Standalone | RF_MarkAsNative | RF_Transient));
			Object = new (Memory) T();
		}
		UObjectInternal::GetObjectArray().ObjectToObjectItem(Object)->AllocationAlignment = Alignment;
		return Object;
	}

	void ApplyMetaData(UField* Field, const UECodeGen_Private::FMetaDataPairParam* MetaData, int32 NumMetaData)
	{
#if WITH_EDITORONLY_DATA
		for (int32 Index = 0; Index < NumMetaData; ++Index)
		{
			Field->SetMetaData(MetaData[Index].Name, MetaData[Index].Value);
		}
#endif
	}
}

// --- UField ---

void UField::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UField();
}

UField::UField()
	: Next(nullptr)
{
}

UField::~UField()
{
}

UClass* UField::GetOwnerClass() const
{
	for (UObject* It = const_cast<UField*>(this); It; It = It->GetOuter())
	{
		if (UClass* Class = Cast<UClass>(It))
		{
			return Class;
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	for (UObject* It = const_cast<UField*>(this); It; It = It->GetOuter())
	{
		if (UStruct* Struct = Cast<UStruct>(It))
		{
			return Struct;
		}
	}
	return nullptr;
}

#if WITH_EDITORONLY_DATA
const FString& UField::GetMetaData(const TCHAR* Key) const
{
	return GetMetaData(FName(Key));
}

const FString& UField::GetMetaData(const FName& Key) const
{
	const FString* Found = FindMetaData(Key);
	return Found ? *Found : EmptyString();
}

const FString* UField::FindMetaData(const TCHAR* Key) const
{
	return FindMetaData(FName(Key, FNAME_Find));
}

const FString* UField::FindMetaData(const FName& Key) const
{
	return Key.IsNone() ? nullptr : MetaData.Find(Key);
}

bool UField::GetBoolMetaData(const TCHAR* Key) const
{
	return GetMetaData(Key).ToBool();
}

bool UField::GetBoolMetaData(const FName& Key) const
{
	return GetMetaData(Key).ToBool();
}

void UField::SetMetaData(const TCHAR* Key, const TCHAR* InValue)
{
	SetMetaData(FName(Key), InValue);
}

void UField::SetMetaData(const FName& Key, const TCHAR* InValue)
{
	MetaData.Add(Key, FString(InValue));
}

void UField::RemoveMetaData(const TCHAR* Key)
{
	MetaData.Remove(FName(Key));
}
#endif

FText UField::GetDisplayNameText() const
{
#if WITH_EDITORONLY_DATA
	if (const FString* DisplayName = FindMetaData(TEXT("DisplayName")))
	{
		return FText::FromString(*DisplayName);
	}
#endif
	return FText::FromString(NameToDisplayString(GetName(), false));
}

FText UField::GetToolTipText(bool bShortTooltip) const
{
#if WITH_EDITORONLY_DATA
	if (bShortTooltip)
	{
		if (const FString* Short = FindMetaData(TEXT("ShortTooltip")))
		{
			return FText::FromString(*Short);
		}
	}
	if (const FString* ToolTip = FindMetaData(TEXT("ToolTip")))
	{
		return FText::FromString(*ToolTip);
	}
#endif
	return FText::FromString(NameToDisplayString(GetName(), false));
}

// --- UStruct ---

void UStruct::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UStruct();
}

UStruct::UStruct()
	: Children(nullptr)
	, ChildProperties(nullptr)
	, SuperStruct(nullptr)
	, PropertiesSize(0)
	, MinAlignment(1)
{
}

UStruct::~UStruct()
{
	FField* Field = ChildProperties;
	while (Field)
	{
		FField* NextField = Field->Next;
		delete Field;
		Field = NextField;
	}
	ChildProperties = nullptr;
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
	{
		for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
		{
			if (Field->GetFName() == InName)
			{
				return CastField<FProperty>(Field);
			}
		}
	}
	return nullptr;
}

void UStruct::AddPropertyAtEnd(FProperty* Property)
{
	check(Property && !Property->Next);
	FField** Tail = &ChildProperties;
	while (*Tail)
	{
		Tail = &(*Tail)->Next;
	}
	*Tail = Property;
}

// --- UFunction ---

void UFunction::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UFunction();
}

UFunction::UFunction()
	: FunctionFlags(FUNC_None)
{
}

UClass* UFunction::GetOuterUClass() const
{
	return Cast<UClass>(GetOuter());
}

// --- UClass ---

void UClass::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UClass();
}

UClass::UClass()
	: ClassConstructor(nullptr)
	, ClassFlags(CLASS_None)
	, ClassCastFlags(CASTCLASS_None)
	, ClassWithin(nullptr)
	, ClassUnique(0)
	, ClassDefaultObject(nullptr)
{
}

UClass::~UClass()
{
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (!ClassDefaultObject && bCreateIfNeeded)
	{
		UClass* MutableThis = const_cast<UClass*>(this);
		if (UClass* SuperClass = GetSuperClass())
		{
			SuperClass->GetDefaultObject();
		}
		const FString DefaultName = FString(TEXT("Default__")) + GetName();
		MutableThis->ClassDefaultObject = UObjectInternal::ConstructObject(MutableThis, GetOuter(), FName(*DefaultName), (EObjectFlags)(RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject));
		MutableThis->ClassDefaultObject->PostInitProperties();
	}
	return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag IncludeSuper) const
{
	for (const UClass* Class = this; Class; Class = Class->GetSuperClass())
	{
		for (UField* Field = Class->Children; Field; Field = Field->Next)
		{
			if (Field->GetFName() == InName)
			{
				return Cast<UFunction>(Field);
			}
		}
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
		{
			break;
		}
	}
	return nullptr;
}

// --- UScriptStruct ---

void UScriptStruct::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UScriptStruct();
}

UScriptStruct::UScriptStruct()
	: StructFlags(STRUCT_NoFlags)
{
}

UScriptStruct::~UScriptStruct()
{
}

void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	check(CppStructOps);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Construct((uint8*)Dest + Index * PropertiesSize);
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	check(CppStructOps);
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CppStructOps->Destruct((uint8*)Dest + Index * PropertiesSize);
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	check(CppStructOps);
	if (Dest != Src)
	{
		CppStructOps->Copy(Dest, Src, ArrayDim);
	}
}

// --- UEnum ---

void UEnum::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UEnum();
}

UEnum::UEnum()
	: CppForm(ECppForm::Regular)
{
}

UEnum::~UEnum()
{
}

FString UEnum::GetEntryPrefix() const
{
	return CppForm == ECppForm::Regular ? FString() : GetName() + TEXT("::");
}

bool UEnum::SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing)
{
	CppForm = InCppForm;
	Names = InNames;
	if (bAddMaxKeyIfMissing)
	{
		const FString MaxName = GetEntryPrefix() + GetName() + TEXT("_MAX");
		if (GetIndexByNameString(MaxName) == INDEX_NONE)
		{
			int64 MaxValue = 0;
			for (const TPair<FName, int64>& Entry : Names)
			{
				MaxValue = std::max(MaxValue, Entry.Value + 1);
			}
			Names.Add(TPair<FName, int64>(FName(*MaxName), MaxValue));
		}
	}
	return true;
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Key : NAME_None;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
	return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByIndex(int32 InIndex) const
{
	if (!Names.IsValidIndex(InIndex))
	{
		return FString();
	}
	FString Name = Names[InIndex].Key.ToString();
	int32 Colons = Name.Find(TEXT("::"), ESearchCase::CaseSensitive);
	return Colons != INDEX_NONE ? Name.RightChop(Colons + 2) : Name;
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
	return GetNameStringByIndex(GetIndexByValue(InValue));
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
	return Names.IsValidIndex(Index) ? Names[Index].Value : (int64)INDEX_NONE;
}

int64 UEnum::GetValueByName(FName InName) const
{
	return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
	return GetValueByIndex(GetIndexByNameString(SearchString));
}

int32 UEnum::GetIndexByName(FName InName) const
{
	return InName.IsNone() ? INDEX_NONE : GetIndexByNameString(InName.ToString());
}

int32 UEnum::GetIndexByNameString(const FString& SearchString) const
{
	const FString Prefixed = SearchString.Contains(TEXT("::")) ? SearchString : GetEntryPrefix() + SearchString;
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Key.ToString() == Prefixed)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].Value == InValue)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
	int64 MaxValue = Names.Num() ? Names[0].Value : 0;
	for (const TPair<FName, int64>& Entry : Names)
	{
		MaxValue = std::max(MaxValue, Entry.Value);
	}
	return MaxValue;
}

FText UEnum::GetDisplayNameTextByIndex(int32 InIndex) const
{
#if WITH_EDITORONLY_DATA
	if (HasMetaData(TEXT("DisplayName"), InIndex))
	{
		return FText::FromString(GetMetaData(TEXT("DisplayName"), InIndex));
	}
#endif
	return FText::FromString(GetNameStringByIndex(InIndex));
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
	return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

#if WITH_EDITORONLY_DATA
FString UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::GetMetaData(Key);
	}
	const FString EntryKey = GetNameStringByIndex(NameIndex) + TEXT(".") + Key;
	return UField::GetMetaData(*EntryKey);
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
	if (NameIndex == INDEX_NONE)
	{
		return UField::HasMetaData(Key);
	}
	if (!Names.IsValidIndex(NameIndex))
	{
		return false;
	}
	const FString EntryKey = GetNameStringByIndex(NameIndex) + TEXT(".") + Key;
	return UField::HasMetaData(*EntryKey);
}

void UEnum::SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex)
{
	if (NameIndex == INDEX_NONE)
	{
		UField::SetMetaData(Key, InValue);
		return;
	}
	const FString EntryKey = GetNameStringByIndex(NameIndex) + TEXT(".") + Key;
	UField::SetMetaData(*EntryKey, InValue);
}
#endif

// --- Construction of compiled-in types ---

struct FReflectionRegistry
{
	struct FTypeRecord
	{
		UField* Type;
		void (*Reset)();
	};
	struct FPackageRecord
	{
		FString PackageName;
		std::vector<FTypeRecord> Types;
	};

	static std::vector<FPackageRecord>& Get()
	{
		// Never destroyed: libraries unloading at exit still unregister through it.
		static auto* Records = new std::vector<FPackageRecord>();
		return *Records;
	}

	static FPackageRecord& FindOrAdd(const FString& PackageName)
	{
		for (FPackageRecord& Record : Get())
		{
			if (Record.PackageName == PackageName)
			{
				return Record;
			}
		}
		Get().push_back(FPackageRecord{ PackageName, {} });
		return Get().back();
	}

	/** Removes a package's types with every object of its classes, then the package once empty. */
	static void TearDown(const FString& PackageName)
	{
		std::vector<FPackageRecord>& Records = Get();
		auto Found = std::find_if(Records.begin(), Records.end(), [&PackageName](const FPackageRecord& Record)
			{ return Record.PackageName == PackageName; });
		if (Found == Records.end())
		{
			return;
		}
		FPackageRecord Record = MoveTemp(*Found);
		Records.erase(Found);

		TArray<UClass*> Classes;
		TArray<UObject*> Types;
		for (const FTypeRecord& Type : Record.Types)
		{
			Types.Add(Type.Type);
			if (UClass* Class = Cast<UClass>(Type.Type))
			{
				Classes.Add(Class);
			}
		}
		TArray<UObject*> All;
		UObjectInternal::GetAllObjects(All);
		TArray<UObject*> Instances;
		for (UObject* Object : All)
		{
			for (UClass* Class : Classes)
			{
				if (Object->GetClass()->IsChildOf(Class))
				{
					Instances.Add(Object);
					break;
				}
			}
		}
		UObjectInternal::DestroyObjects(Instances);
		UObjectInternal::DestroyObjects(Types);
		for (const FTypeRecord& Type : Record.Types)
		{
			Type.Reset();
		}
		if (UPackage* Package = FindPackage(nullptr, *PackageName))
		{
			UObjectInternal::GetAllObjects(All);
			const bool bEmpty = !All.ContainsByPredicate([Package](const UObject* Object)
				{ return Object->GetOuter() == Package; });
			if (bEmpty)
			{
				UObjectInternal::DestroyObjects({ Package });
			}
		}
	}

	static void SetupClass(UClass* NewClass, const UECodeGen_Private::FClassParams& Params)
	{
		NewClass->ClassConstructor = Params.Constructor;
		NewClass->ClassFlags = (EClassFlags)(Params.ClassFlags | CLASS_Native | CLASS_Constructed);
		NewClass->PropertiesSize = (int32)Params.PropertiesSize;
		NewClass->MinAlignment = (int32)Params.Alignment;
		NewClass->PrefixCPP = Params.PrefixCPP;
	}

	static void SetupStruct(UScriptStruct* NewStruct, const UECodeGen_Private::FStructParams& Params)
	{
		NewStruct->PropertiesSize = (int32)Params.Size;
		NewStruct->MinAlignment = (int32)Params.Alignment;
	}
};

namespace UECodeGen_Private
{
	void FPropertyDefiner::Finish(FProperty* Property, const FMetaDataPairParam* MetaData, int32 NumMetaData)
	{
#if WITH_EDITORONLY_DATA
		for (int32 Index = 0; Index < NumMetaData; ++Index)
		{
			Property->SetMetaData(MetaData[Index].Name, MetaData[Index].Value);
		}
#endif
		Owner->AddPropertyAtEnd(Property);
	}

	void ConstructUPackage(UPackage*& OutPackage, const TCHAR* PackageName, uint32 PackageFlags)
	{
		if (OutPackage)
		{
			return;
		}
		// Building the package class may build this very package on the way.
		UPackage::StaticClass();
		if (!OutPackage)
		{
			UPackage* Package = CreatePackage(PackageName);
			Package->SetPackageFlags(PKG_CompiledIn | PKG_ContainsScript | PackageFlags);
			OutPackage = Package;
		}
	}

	void ConstructUClass(UClass*& OutClass, const FClassParams& Params)
	{
		if (OutClass)
		{
			return;
		}
		UClass* NewClass = ConstructReflectionObject<UClass>(Params.Name);
		// What constructing objects of the class needs comes first: the steps below may construct some.
		FReflectionRegistry::SetupClass(NewClass, Params);
		OutClass = NewClass;
		FUObjectSystemAccess::SetClass(NewClass, UClass::StaticClass());
		FUObjectSystemAccess::SetOuter(NewClass, Params.PackageFunc());

		UClass* SuperClass = Params.SuperClassFunc ? Params.SuperClassFunc() : nullptr;
		NewClass->SetSuperStruct(SuperClass);
		if (SuperClass)
		{
			NewClass->ClassFlags |= (EClassFlags)(SuperClass->ClassFlags & CLASS_Inherit);
			NewClass->ClassCastFlags = SuperClass->ClassCastFlags;
			NewClass->ClassConfigName = SuperClass->ClassConfigName;
		}
		if (Params.ConfigName)
		{
			NewClass->ClassConfigName = FName(Params.ConfigName);
		}
		NewClass->ClassWithin = Params.WithinClassFunc ? Params.WithinClassFunc() : (SuperClass ? SuperClass->ClassWithin : NewClass);
		ApplyMetaData(NewClass, Params.MetaData, Params.NumMetaData);

		UField** FunctionTail = &NewClass->Children;
		for (int32 Index = 0; Index < Params.NumFunctions; ++Index)
		{
			const FFunctionParams& FunctionParams = Params.Functions[Index];
			UFunction* Function = static_cast<UFunction*>(UObjectInternal::ConstructObject(UFunction::StaticClass(), NewClass, FName(FunctionParams.Name), (EObjectFlags)(RF_Public | RF_Transient | RF_MarkAsNative)));
			Function->FunctionFlags = (EFunctionFlags)(FunctionParams.FunctionFlags | FUNC_Native);
			ApplyMetaData(Function, FunctionParams.MetaData, FunctionParams.NumMetaData);
			*FunctionTail = Function;
			FunctionTail = &Function->Next;
		}
		if (Params.DefineProperties)
		{
			FPropertyDefiner Definer(NewClass);
			Params.DefineProperties(Definer);
		}
	}

	void ConstructUScriptStruct(UScriptStruct*& OutStruct, const FStructParams& Params)
	{
		if (OutStruct)
		{
			return;
		}
		UScriptStruct* NewStruct = ConstructReflectionObject<UScriptStruct>(Params.Name);
		FReflectionRegistry::SetupStruct(NewStruct, Params);
		NewStruct->StructFlags = (EStructFlags)(Params.StructFlags | STRUCT_Native);
		NewStruct->SetCppStructOps(Params.NewStructOps());
		OutStruct = NewStruct;
		FUObjectSystemAccess::SetClass(NewStruct, UScriptStruct::StaticClass());
		FUObjectSystemAccess::SetOuter(NewStruct, Params.PackageFunc());
		NewStruct->SetSuperStruct(Params.SuperStructFunc ? Params.SuperStructFunc() : nullptr);
		ApplyMetaData(NewStruct, Params.MetaData, Params.NumMetaData);
		if (Params.DefineProperties)
		{
			FPropertyDefiner Definer(NewStruct);
			Params.DefineProperties(Definer);
		}
	}

	void ConstructUEnum(UEnum*& OutEnum, const FEnumParams& Params)
	{
		if (OutEnum)
		{
			return;
		}
		UEnum* NewEnum = ConstructReflectionObject<UEnum>(Params.Name);
		OutEnum = NewEnum;
		FUObjectSystemAccess::SetClass(NewEnum, UEnum::StaticClass());
		FUObjectSystemAccess::SetOuter(NewEnum, Params.PackageFunc());
		NewEnum->CppType = Params.CppType;
		TArray<TPair<FName, int64>> Names;
		for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
		{
			Names.Add(TPair<FName, int64>(FName(Params.Enumerators[Index].Name), Params.Enumerators[Index].Value));
		}
		NewEnum->SetEnums(Names, (UEnum::ECppForm)Params.CppForm);
		ApplyMetaData(NewEnum, Params.MetaData, Params.NumMetaData);
#if WITH_EDITORONLY_DATA
		for (int32 Index = 0; Index < Params.NumEnumeratorMetaData; ++Index)
		{
			const FEnumeratorMetaDataParam& Meta = Params.EnumeratorMetaData[Index];
			NewEnum->SetMetaData(Meta.Name, Meta.Value, Meta.EnumeratorIndex);
		}
#endif
	}

	FRegisterCompiledInInfo::FRegisterCompiledInInfo(const TCHAR* InPackageName, const FCompiledInType* InTypes, int32 InNumTypes)
		: PackageName(InPackageName)
	{
		FReflectionRegistry::FPackageRecord& Record = FReflectionRegistry::FindOrAdd(FString(InPackageName));
		for (int32 Index = 0; Index < InNumTypes; ++Index)
		{
			Record.Types.push_back(FReflectionRegistry::FTypeRecord{ InTypes[Index].Construct(), InTypes[Index].Reset });
		}
	}

	FRegisterCompiledInInfo::~FRegisterCompiledInInfo()
	{
		// The object system's own types stay until the process ends.
		if (FCString::Strcmp(PackageName, TEXT("/Script/CoreUObject")) != 0)
		{
			FReflectionRegistry::TearDown(FString(PackageName));
		}
	}
}

// --- The object system's own classes ---

namespace
{
	UPackage* Z_Registration_Package_CoreUObject = nullptr;
	UPackage* Z_Construct_UPackage__Script_CoreUObject()
	{
		UECodeGen_Private::ConstructUPackage(Z_Registration_Package_CoreUObject, TEXT("/Script/CoreUObject"), 0);
		return Z_Registration_Package_CoreUObject;
	}
}

#define HOST_IMPLEMENT_INTRINSIC_CLASS(TClass, TName, SuperFunc, TFlags)                                                               \
	static UClass* Z_Registration_Class_##TClass = nullptr;                                                                            \
	UClass* TClass::GetPrivateStaticClass()                                                                                            \
	{                                                                                                                                  \
		if (!Z_Registration_Class_##TClass)                                                                                            \
		{                                                                                                                              \
			static const UECodeGen_Private::FClassParams Params = { TEXT(TName), TEXT("U"), &Z_Construct_UPackage__Script_CoreUObject, \
				SuperFunc, nullptr, &TClass::__DefaultConstructor, nullptr, (uint32)sizeof(TClass), (uint32)alignof(TClass),           \
				(uint32)(TFlags | CLASS_Intrinsic), nullptr, nullptr, 0, nullptr, 0 };                                                 \
			UECodeGen_Private::ConstructUClass(Z_Registration_Class_##TClass, Params);                                                 \
		}                                                                                                                              \
		return Z_Registration_Class_##TClass;                                                                                          \
	}                                                                                                                                  \
	COREUOBJECT_API UClass* Z_Construct_UClass_##TClass##_NoRegister()                                                                 \
	{                                                                                                                                  \
		return TClass::StaticClass();                                                                                                  \
	}                                                                                                                                  \
	static UField* Z_Register_##TClass()                                                                                               \
	{                                                                                                                                  \
		return TClass::StaticClass();                                                                                                  \
	}                                                                                                                                  \
	static void Z_Reset_##TClass()                                                                                                     \
	{                                                                                                                                  \
		Z_Registration_Class_##TClass = nullptr;                                                                                       \
	}

HOST_IMPLEMENT_INTRINSIC_CLASS(UObject, "Object", nullptr, CLASS_Abstract | CLASS_NoExport | CLASS_MatchedSerializers)
HOST_IMPLEMENT_INTRINSIC_CLASS(UField, "Field", &UObject::StaticClass, CLASS_Abstract)
HOST_IMPLEMENT_INTRINSIC_CLASS(UStruct, "Struct", &UField::StaticClass, CLASS_None)
HOST_IMPLEMENT_INTRINSIC_CLASS(UFunction, "Function", &UStruct::StaticClass, CLASS_None)
HOST_IMPLEMENT_INTRINSIC_CLASS(UClass, "Class", &UStruct::StaticClass, CLASS_None)
HOST_IMPLEMENT_INTRINSIC_CLASS(UScriptStruct, "ScriptStruct", &UStruct::StaticClass, CLASS_None)
HOST_IMPLEMENT_INTRINSIC_CLASS(UEnum, "Enum", &UField::StaticClass, CLASS_None)
HOST_IMPLEMENT_INTRINSIC_CLASS(UPackage, "Package", &UObject::StaticClass, CLASS_None)
#undef HOST_IMPLEMENT_INTRINSIC_CLASS

namespace
{
	const UECodeGen_Private::FCompiledInType CoreUObjectTypes[] = {
		{ &Z_Register_UObject, &Z_Reset_UObject },
		{ &Z_Register_UField, &Z_Reset_UField },
		{ &Z_Register_UStruct, &Z_Reset_UStruct },
		{ &Z_Register_UFunction, &Z_Reset_UFunction },
		{ &Z_Register_UClass, &Z_Reset_UClass },
		{ &Z_Register_UScriptStruct, &Z_Reset_UScriptStruct },
		{ &Z_Register_UEnum, &Z_Reset_UEnum },
		{ &Z_Register_UPackage, &Z_Reset_UPackage },
	};
	UECodeGen_Private::FRegisterCompiledInInfo Z_CompiledInDefer_CoreUObject(TEXT("/Script/CoreUObject"), CoreUObjectTypes, UE_ARRAY_COUNT(CoreUObjectTypes));
}
