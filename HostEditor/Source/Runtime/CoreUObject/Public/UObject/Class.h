// Reflection objects: fields, structs, classes, script structs, enums and functions.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Field.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "UObject/TopLevelAssetPath.h"
#endif

#include <memory>

class FProperty;
class FOutputDevice;

/** A reflected member that is an object: the base of structs, classes, enums and functions. */
class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS(UField, UObject, CLASS_Abstract, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	UField();
	virtual ~UField() override;

	UField* Next;

	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;

#if WITH_EDITORONLY_DATA
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const;
	const FString* FindMetaData(const FName& Key) const;
	bool HasMetaData(const TCHAR* Key) const
	{
		return FindMetaData(Key) != nullptr;
	}
	bool HasMetaData(const FName& Key) const
	{
		return FindMetaData(Key) != nullptr;
	}
	bool GetBoolMetaData(const TCHAR* Key) const;
	bool GetBoolMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue);
	void SetMetaData(const FName& Key, const TCHAR* InValue);
	void RemoveMetaData(const TCHAR* Key);
	const TMap<FName, FString>* GetMetaDataMap() const
	{
		return &MetaData;
	}
#endif
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;

private:
#if WITH_EDITORONLY_DATA
	TMap<FName, FString> MetaData;
#endif
};

/** A reflected type with properties: the base of script structs, classes and functions. */
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS(UStruct, UField, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	UStruct();
	virtual ~UStruct() override;

	FORCEINLINE UStruct* GetSuperStruct() const { return SuperStruct; }
	FORCEINLINE UStruct* GetInheritanceSuper() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuperStruct) { SuperStruct = NewSuperStruct; }
	/** True when this is SomeBase or derives from it. */
	bool IsChildOf(const UStruct* SomeBase) const;
	template<class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	/** The property of that name, searched in this struct and then in its supers; null when absent. */
	FProperty* FindPropertyByName(FName InName) const;
	FORCEINLINE int32 GetPropertiesSize() const { return PropertiesSize; }
	FORCEINLINE int32 GetMinAlignment() const { return MinAlignment; }
	FORCEINLINE int32 GetStructureSize() const { return PropertiesSize; }
	void SetPropertiesSize(int32 NewSize) { PropertiesSize = NewSize; }

	/** Appends a property to this struct's own list, which it then owns. */
	void AddPropertyAtEnd(FProperty* Property);
	/** The name with the C++ prefix, as "FVexorSettings" or "UVexorAsset". */
	virtual FString GetPrefixCPP() const { return FString(); }
	FString GetStructCPPName() const { return GetPrefixCPP() + GetName(); }

	/** Writes the struct's properties as "(A=..,B=..)"; see FStructProperty. */
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const;
	/** Reads "(A=..,B=..)" into Value; null on malformed text. Unknown members are skipped with a warning. */
	const TCHAR* ImportText(const TCHAR* InBuffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName) const;
	/** True when every property of A and B holds an identical value. */
	bool CompareProperties(const void* A, const void* B, uint32 PortFlags) const;

	UField* Children;
	FField* ChildProperties;

protected:
	UStruct* SuperStruct;
	int32 PropertiesSize;
	int32 MinAlignment;
	FString PrefixCPP;

	friend struct FReflectionRegistry;
};

enum class EIncludeSuperFlag
{
	ExcludeSuper,
	IncludeSuper
};

/** A reflected function; registered for lookups, not callable through reflection in this host. */
class COREUOBJECT_API UFunction : public UStruct
{
	DECLARE_CLASS(UFunction, UStruct, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	UFunction();
	EFunctionFlags FunctionFlags;
	FORCEINLINE bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) == FlagsToCheck; }
	UClass* GetOuterUClass() const;
};

/** The class of an object. Its name is the C++ name without the type prefix. */
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS(UClass, UStruct, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	typedef void (*ClassConstructorType)(const FObjectInitializer&);

	UClass();
	virtual ~UClass() override;

	ClassConstructorType ClassConstructor;
	EClassFlags ClassFlags;
	EClassCastFlags ClassCastFlags;
	UClass* ClassWithin;
	FName ClassConfigName;
	/** Counter behind the _N suffixes of unique object names made from this class's name. */
	int32 ClassUnique;
	UObject* ClassDefaultObject;

	FORCEINLINE UClass* GetSuperClass() const { return (UClass*)GetSuperStruct(); }
	FORCEINLINE bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
	FORCEINLINE EClassFlags GetClassFlags() const { return ClassFlags; }
	FORCEINLINE bool HasAnyCastFlag(EClassCastFlags FlagToCheck) const { return (ClassCastFlags & FlagToCheck) != 0; }
	FORCEINLINE bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }
	FName GetConfigName() const { return ClassConfigName; }

	/** The class default object, created the first time it is asked for. */
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template<class T>
	T* GetDefaultObject() const
	{
		return (T*)GetDefaultObject();
	}

	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	virtual FString GetPrefixCPP() const override { return PrefixCPP; }

	/** The class's C++ name with its prefix, as HeaderTool read it. */
	FString GetNameCPP() const { return GetPrefixCPP() + GetName(); }

#if ENGINE_MAJOR_VERSION >= 5
	/** The class as engine line 5 names it: its package and name, "/Script/Engine.Skeleton". */
	FTopLevelAssetPath GetClassPathName() const
	{
		return FTopLevelAssetPath(GetPathName());
	}
#endif

private:
	friend struct FReflectionRegistry;
};

/** Construction, copying and comparison of a reflected struct's C++ type. */
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS(UScriptStruct, UStruct, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	struct ICppStructOps
	{
		ICppStructOps(int32 InSize, int32 InAlignment)
			: Size(InSize)
			, Alignment(InAlignment)
		{
		}
		virtual ~ICppStructOps() {}
		virtual void Construct(void* Dest) = 0;
		virtual void Destruct(void* Dest) = 0;
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) = 0;
		FORCEINLINE int32 GetSize() const { return Size; }
		FORCEINLINE int32 GetAlignment() const { return Alignment; }
		FORCEINLINE bool HasZeroConstructor() const { return false; }
		FORCEINLINE bool HasDestructor() const { return true; }
		FORCEINLINE bool HasCopy() const { return true; }

	private:
		int32 Size;
		int32 Alignment;
	};

	template<class CPPSTRUCT>
	struct TCppStructOps : public ICppStructOps
	{
		TCppStructOps()
			: ICppStructOps(sizeof(CPPSTRUCT), alignof(CPPSTRUCT))
		{
		}
		virtual void Construct(void* Dest) override { new (Dest) CPPSTRUCT(); }
		virtual void Destruct(void* Dest) override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
		{
			for (int32 Index = 0; Index < ArrayDim; ++Index)
			{
				static_cast<CPPSTRUCT*>(Dest)[Index] = static_cast<const CPPSTRUCT*>(Src)[Index];
			}
			return true;
		}
	};

	UScriptStruct();
	virtual ~UScriptStruct() override;

	EStructFlags StructFlags;

	FORCEINLINE ICppStructOps* GetCppStructOps() const { return CppStructOps.get(); }
	void SetCppStructOps(ICppStructOps* InOps) { CppStructOps.reset(InOps); }
	bool HasAnyStructFlags(EStructFlags FlagsToCheck) const { return (StructFlags & FlagsToCheck) != 0; }
	virtual FString GetPrefixCPP() const override { return TEXT("F"); }

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const { return CompareProperties(A, B, PortFlags); }

private:
	std::unique_ptr<ICppStructOps> CppStructOps;
};

/** A reflected enumeration: names in declaration order with their values, and a _MAX entry. */
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS(UEnum, UField, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass
	};

	UEnum();
	virtual ~UEnum() override;

	FString CppType;

	/** Replaces the entries; names are stored as the engine stores them ("EFoo::A" unless Regular). */
	bool SetEnums(TArray<TPair<FName, int64>>& InNames, ECppForm InCppForm, bool bAddMaxKeyIfMissing = true);
	FORCEINLINE ECppForm GetCppForm() const { return CppForm; }
	FORCEINLINE int32 NumEnums() const { return Names.Num(); }

	FName GetNameByIndex(int32 Index) const;
	FName GetNameByValue(int64 InValue) const;
	/** The entry name without the "EFoo::" part. */
	FString GetNameStringByIndex(int32 InIndex) const;
	FString GetNameStringByValue(int64 InValue) const;
	FString GetAuthoredNameStringByIndex(int32 InIndex) const { return GetNameStringByIndex(InIndex); }
	int64 GetValueByIndex(int32 Index) const;
	/** The value of a name given with or without the "EFoo::" part; INDEX_NONE when absent. */
	int64 GetValueByName(FName InName) const;
	int64 GetValueByNameString(const FString& SearchString) const;
	int32 GetIndexByName(FName InName) const;
	int32 GetIndexByNameString(const FString& SearchString) const;
	int32 GetIndexByValue(int64 InValue) const;
	int64 GetMaxEnumValue() const;
	bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	FText GetDisplayNameTextByIndex(int32 InIndex) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;

	/** "EFoo::A" for a reflected enum value, as the engine's helpers write it. */
	template<typename EnumType>
	static FString GetValueAsString(const EnumType EnumValue)
	{
		UEnum* Enum = StaticEnum<EnumType>();
		return Enum ? Enum->GetNameByValue((int64)EnumValue).ToString() : FString();
	}
	template<typename EnumType>
	static FName GetValueAsName(const EnumType EnumValue)
	{
		UEnum* Enum = StaticEnum<EnumType>();
		return Enum ? Enum->GetNameByValue((int64)EnumValue) : NAME_None;
	}
	template<typename EnumType>
	static FText GetDisplayValueAsText(const EnumType EnumValue)
	{
		UEnum* Enum = StaticEnum<EnumType>();
		return Enum ? Enum->GetDisplayNameTextByValue((int64)EnumValue) : FText::GetEmpty();
	}

#if WITH_EDITORONLY_DATA
	/** Metadata of an entry (Index >= 0) or of the enum itself. */
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex = INDEX_NONE);
#endif

private:
	FString GetEntryPrefix() const;

	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm;
};
