// Fields that are not objects: properties are FFields, described by an FFieldClass.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UStruct;
class FField;

/** The class of a field: its name and its parent, for IsA and CastField. */
class COREUOBJECT_API FFieldClass
{
public:
	FFieldClass(const TCHAR* InCPPName, FFieldClass* InSuperClass);
	FFieldClass(const FFieldClass&) = delete;
	FFieldClass& operator=(const FFieldClass&) = delete;

	FORCEINLINE FName GetFName() const { return Name; }
	FORCEINLINE FString GetName() const { return Name.ToString(); }
	FORCEINLINE FFieldClass* GetSuperClass() const { return SuperClass; }
	bool IsChildOf(const FFieldClass* InClass) const;

private:
	FName Name;
	FFieldClass* SuperClass;
};

/** What owns a field: an object (a class or struct) or another field (a container property). */
class COREUOBJECT_API FFieldVariant
{
public:
	FFieldVariant()
		: Object(nullptr)
		, Field(nullptr)
	{
	}
	FFieldVariant(UObject* InObject)
		: Object(InObject)
		, Field(nullptr)
	{
	}
	FFieldVariant(const UObject* InObject)
		: Object(const_cast<UObject*>(InObject))
		, Field(nullptr)
	{
	}
	FFieldVariant(FField* InField)
		: Object(nullptr)
		, Field(InField)
	{
	}
	FFieldVariant(const FField* InField)
		: Object(nullptr)
		, Field(const_cast<FField*>(InField))
	{
	}
	FFieldVariant(std::nullptr_t)
		: Object(nullptr)
		, Field(nullptr)
	{
	}

	FORCEINLINE bool IsUObject() const { return Object != nullptr; }
	FORCEINLINE bool IsValid() const { return Object || Field; }
	FORCEINLINE UObject* ToUObject() const { return Object; }
	FORCEINLINE FField* ToField() const { return Field; }
	explicit operator bool() const { return IsValid(); }
	bool operator==(const FFieldVariant& Other) const { return Object == Other.Object && Field == Other.Field; }
	bool operator!=(const FFieldVariant& Other) const { return !(*this == Other); }

private:
	UObject* Object;
	FField* Field;
};

#define DECLARE_FIELD(TClass, TSuperClass, TStaticFlags) \
public:                                                  \
	typedef TSuperClass Super;                           \
	typedef TClass ThisClass;                            \
	static FFieldClass* StaticClass();                   \
	virtual FFieldClass* GetClass() const override       \
	{                                                    \
		return StaticClass();                            \
	}

/** The base of every property. */
class COREUOBJECT_API FField
{
public:
	typedef FField Super;
	typedef FField ThisClass;
	typedef FField BaseFieldClass;
	typedef FFieldClass FieldTypeClass;
	static FFieldClass* StaticClass();
	virtual FFieldClass* GetClass() const { return StaticClass(); }

	FField(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	virtual ~FField();
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	/** The next field of the same owner, in declaration order. */
	FField* Next;

	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FORCEINLINE FString GetName() const { return NamePrivate.ToString(); }
	FORCEINLINE EObjectFlags GetFlags() const { return FlagsPrivate; }
	bool IsA(const FFieldClass* FieldType) const { return GetClass()->IsChildOf(FieldType); }
	template<typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	FORCEINLINE FFieldVariant GetOwnerVariant() const { return Owner; }
	/** The class or struct this field belongs to, through any container properties around it. */
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	UObject* GetOwnerUObject() const;
	template<typename T>
	T* GetOwner() const
	{
		return static_cast<T*>(Owner.ToUObject());
	}
	FString GetFullName() const;
	FString GetPathName() const;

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
	void SetMetaData(const FName& Key, FString&& InValue);
	void RemoveMetaData(const TCHAR* Key);
	const TMap<FName, FString>* GetMetaDataMap() const
	{
		return &MetaData;
	}
#endif
	/** The DisplayName metadata, or the name made readable ("bEnableThing" reads "Enable Thing"). */
	FText GetDisplayNameText() const;
	FText GetToolTipText(bool bShortTooltip = false) const;

protected:
	FFieldVariant Owner;
	FName NamePrivate;
	EObjectFlags FlagsPrivate;
#if WITH_EDITORONLY_DATA
	TMap<FName, FString> MetaData;
#endif
};

/** The field as a FieldType, or null. */
template<typename FieldType>
FORCEINLINE FieldType* CastField(FField* Src)
{
	return Src && Src->IsA(FieldType::StaticClass()) ? static_cast<FieldType*>(Src) : nullptr;
}

template<typename FieldType>
FORCEINLINE const FieldType* CastField(const FField* Src)
{
	return Src && Src->IsA(FieldType::StaticClass()) ? static_cast<const FieldType*>(Src) : nullptr;
}

template<typename FieldType>
FORCEINLINE FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = CastField<FieldType>(Src);
	check(Result);
	return Result;
}

template<typename FieldType>
FORCEINLINE const FieldType* CastFieldChecked(const FField* Src)
{
	const FieldType* Result = CastField<FieldType>(Src);
	check(Result);
	return Result;
}

template<typename FieldType>
FORCEINLINE FieldType* ExactCastField(FField* Src)
{
	return Src && Src->GetClass() == FieldType::StaticClass() ? static_cast<FieldType*>(Src) : nullptr;
}

/** Turns "bEnableThing" into "Enable Thing", as the editor shows property names. */
COREUOBJECT_API FString NameToDisplayString(const FString& InDisplayName, const bool bIsBool);
