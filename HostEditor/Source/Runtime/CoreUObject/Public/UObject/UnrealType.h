// Properties: where a reflected member lives in its container, how its value is constructed,
// copied and compared, and how it is written and read as text in the engine's text form.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Field.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/SoftObjectPtr.h"

#include <limits>
#include <new>
#include <type_traits>

class FOutputDevice;

DECLARE_LOG_CATEGORY_EXTERN(LogProperty, Warning, All);

/** The base of every property. Text export writes values in the engine's text form (bools True and
 * False, numbers, quoted and escaped strings when delimited, (a,b) arrays, ((k,v),...) maps and
 * (A=..,B=..) structs); text import reads that form and returns null, leaving the value as it was,
 * when the text cannot be read. */
class COREUOBJECT_API FProperty : public FField
{
	DECLARE_FIELD(FProperty, FField, CASTCLASS_FProperty)

public:
	FProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment);

	int32 ArrayDim;
	int32 ElementSize;
	EPropertyFlags PropertyFlags;

	FORCEINLINE int32 GetOffset_ForInternal() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForDebug() const { return Offset_Internal; }
	FORCEINLINE int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	FORCEINLINE int32 GetSize() const { return ArrayDim * ElementSize; }
	FORCEINLINE int32 GetElementSize() const { return ElementSize; }
	FORCEINLINE int32 GetMinAlignment() const { return Alignment; }
	FORCEINLINE EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	FORCEINLINE bool HasAnyPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	FORCEINLINE bool HasAllPropertyFlags(uint64 FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
	FORCEINLINE void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }
	FORCEINLINE void ClearPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags &= ~NewFlags; }
	bool IsEditorOnlyProperty() const { return HasAnyPropertyFlags(CPF_EditorOnly); }

	template<typename ValueType>
	FORCEINLINE ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		check(ContainerPtr);
		return (ValueType*)((uint8*)ContainerPtr + Offset_Internal + ElementSize * ArrayIndex);
	}
	template<typename ValueType>
	FORCEINLINE const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		check(ContainerPtr);
		return (const ValueType*)((const uint8*)ContainerPtr + Offset_Internal + ElementSize * ArrayIndex);
	}
	template<typename ValueType>
	FORCEINLINE ValueType* ContainerPtrToValuePtrForDefaults(UStruct* ContainerClass, void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return ContainerPtrToValuePtr<ValueType>(ContainerPtr, ArrayIndex);
	}

	/** The C++ type as the engine names it: "FString", "TArray" (with "<FName>" in ExtendedTypeText), ... */
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;
	virtual FString GetCPPMacroType(FString& ExtendedTypeText) const;

	/** Constructs, destroys, copies and compares values in place. */
	virtual void InitializeValue(void* Dest) const = 0;
	virtual void DestroyValue(void* Dest) const = 0;
	virtual void CopySingleValue(void* Dest, const void* Src) const = 0;
	virtual void ClearValue(void* Data) const;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	void CopyCompleteValue(void* Dest, const void* Src) const { CopySingleValue(Dest, Src); }
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const { CopySingleValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src)); }
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const
	{
		return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), B ? ContainerPtrToValuePtr<void>(B, ArrayIndex) : nullptr, PortFlags);
	}

	/** Appends the value at PropertyValue as text. */
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	void ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;

	/** Reads text into the value; returns the text after what was read, or null (value unchanged) on
	 * text that cannot be read. Errors go to ErrorText, or to the log when it is null. */
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;

	/** Text form and reading of one value, for container properties that hold this one. */
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const = 0;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;

	/** The next property in the owner's list. */
	FProperty* PropertyLinkNext;

	/** Reports text that cannot be read to ErrorText, or to the log when it is null. */
	static void ReportImportError(FOutputDevice* ErrorText, const FString& Message);

protected:
	int32 Offset_Internal;
	int32 Alignment;
};

/** Value access and in-place value operations for a property of C++ type InTCppType. */
template<typename InTCppType, class TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	typedef InTCppType TCppType;
	typedef TInPropertyBaseClass Super;

	TProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)
		: TInPropertyBaseClass(InOwner, InName, InObjectFlags, InOffset, InFlags, (int32)sizeof(TCppType), (int32)alignof(TCppType))
	{
	}

	static FORCEINLINE const TCppType* GetPropertyValuePtr(const void* A) { return (const TCppType*)A; }
	static FORCEINLINE TCppType* GetPropertyValuePtr(void* A) { return (TCppType*)A; }
	static FORCEINLINE const TCppType& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static FORCEINLINE TCppType GetDefaultPropertyValue() { return TCppType(); }
	static FORCEINLINE TCppType GetOptionalPropertyValue(const void* B) { return B ? GetPropertyValue(B) : GetDefaultPropertyValue(); }
	static FORCEINLINE void SetPropertyValue(void* A, const TCppType& Value) { *GetPropertyValuePtr(A) = Value; }

	FORCEINLINE const TCppType* GetPropertyValuePtr_InContainer(const void* A, int32 ArrayIndex = 0) const { return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	FORCEINLINE TCppType* GetPropertyValuePtr_InContainer(void* A, int32 ArrayIndex = 0) const { return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(A, ArrayIndex)); }
	FORCEINLINE const TCppType& GetPropertyValue_InContainer(const void* A, int32 ArrayIndex = 0) const { return *GetPropertyValuePtr_InContainer(A, ArrayIndex); }
	FORCEINLINE void SetPropertyValue_InContainer(void* A, const TCppType& Value, int32 ArrayIndex = 0) const { *GetPropertyValuePtr_InContainer(A, ArrayIndex) = Value; }

	virtual void InitializeValue(void* Dest) const override { new (Dest) TCppType(); }
	virtual void DestroyValue(void* Dest) const override { GetPropertyValuePtr(Dest)->~TCppType(); }
	virtual void CopySingleValue(void* Dest, const void* Src) const override
	{
		if (Dest != Src)
		{
			*GetPropertyValuePtr(Dest) = GetPropertyValue(Src);
		}
	}
	virtual void ClearValue(void* Data) const override { *GetPropertyValuePtr(Data) = TCppType(); }
};

template<typename InTCppType, class TInPropertyBaseClass>
class TProperty_WithEqualityAndSerializer : public TProperty<InTCppType, TInPropertyBaseClass>
{
public:
	typedef TProperty<InTCppType, TInPropertyBaseClass> Super;
	using Super::Super;

	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		return Super::GetPropertyValue(A) == Super::GetOptionalPropertyValue(B);
	}
};

/** Whole and floating-point numbers. */
class COREUOBJECT_API FNumericProperty : public FProperty
{
	DECLARE_FIELD(FNumericProperty, FProperty, CASTCLASS_FNumericProperty)

public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const = 0;
	virtual bool IsSigned() const = 0;
	/** The enum an integer property stands for (a TEnumAsByte), or null. */
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }

	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	/** Whether Value fits this property's type without being cut. */
	virtual bool CanHoldValue(int64 Value) const = 0;
	virtual bool CanHoldUnsignedValue(uint64 Value) const = 0;
	FString GetNumericPropertyValueToString(const void* Data) const;
	/** Sets the value from decimal text; false, value unchanged, when the text is no number of this type. */
	bool SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const;

	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

template<typename InTCppType>
class TProperty_Numeric : public TProperty_WithEqualityAndSerializer<InTCppType, FNumericProperty>
{
public:
	typedef TProperty_WithEqualityAndSerializer<InTCppType, FNumericProperty> Super;
	typedef InTCppType TCppType;
	using Super::Super;

	virtual bool IsFloatingPoint() const override { return std::is_floating_point<TCppType>::value; }
	virtual bool IsInteger() const override { return std::is_integral<TCppType>::value; }
	virtual bool IsSigned() const override { return std::is_signed<TCppType>::value; }
	virtual int64 GetSignedIntPropertyValue(const void* Data) const override { return (int64)Super::GetPropertyValue(Data); }
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const override { return (uint64)Super::GetPropertyValue(Data); }
	virtual double GetFloatingPointPropertyValue(const void* Data) const override { return (double)Super::GetPropertyValue(Data); }
	virtual void SetIntPropertyValue(void* Data, int64 Value) const override { Super::SetPropertyValue(Data, (TCppType)Value); }
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const override { Super::SetPropertyValue(Data, (TCppType)Value); }
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const override { Super::SetPropertyValue(Data, (TCppType)Value); }
	virtual bool CanHoldValue(int64 Value) const override
	{
		if (std::is_floating_point<TCppType>::value)
		{
			return true;
		}
		if (std::is_signed<TCppType>::value)
		{
			return Value >= (int64)std::numeric_limits<TCppType>::lowest() && Value <= (int64)std::numeric_limits<TCppType>::max();
		}
		return Value >= 0 && (uint64)Value <= (uint64)std::numeric_limits<TCppType>::max();
	}
	virtual bool CanHoldUnsignedValue(uint64 Value) const override
	{
		if (std::is_floating_point<TCppType>::value)
		{
			return true;
		}
		return Value <= (uint64)std::numeric_limits<TCppType>::max();
	}
};

#define HOST_DECLARE_NUMERIC_PROPERTY(TClass, TCpp, CppName)                                                                                \
	class COREUOBJECT_API TClass : public TProperty_Numeric<TCpp>                                                                           \
	{                                                                                                                                       \
		DECLARE_FIELD(TClass, TProperty_Numeric<TCpp>, CASTCLASS_##TClass)                                                                  \
                                                                                                                                            \
	public:                                                                                                                                 \
		TClass(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)              \
			: TProperty_Numeric<TCpp>(InOwner, InName, InObjectFlags, InOffset, InFlags)                                                    \
		{                                                                                                                                   \
		}                                                                                                                                   \
		virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT(CppName); } \
	};

HOST_DECLARE_NUMERIC_PROPERTY(FInt8Property, int8, "int8")
HOST_DECLARE_NUMERIC_PROPERTY(FInt16Property, int16, "int16")
HOST_DECLARE_NUMERIC_PROPERTY(FIntProperty, int32, "int32")
HOST_DECLARE_NUMERIC_PROPERTY(FInt64Property, int64, "int64")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt16Property, uint16, "uint16")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt32Property, uint32, "uint32")
HOST_DECLARE_NUMERIC_PROPERTY(FUInt64Property, uint64, "uint64")
HOST_DECLARE_NUMERIC_PROPERTY(FFloatProperty, float, "float")
HOST_DECLARE_NUMERIC_PROPERTY(FDoubleProperty, double, "double")
#undef HOST_DECLARE_NUMERIC_PROPERTY

/** A uint8, or a TEnumAsByte<> when Enum is set: then written and read by entry name. */
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	DECLARE_FIELD(FByteProperty, TProperty_Numeric<uint8>, CASTCLASS_FByteProperty)

public:
	FByteProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UEnum* InEnum = nullptr)
		: TProperty_Numeric<uint8>(InOwner, InName, InObjectFlags, InOffset, InFlags)
		, Enum(InEnum)
	{
	}

	UEnum* Enum;

	virtual UEnum* GetIntPropertyEnum() const override { return Enum; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** A native bool, written as True and False. */
class COREUOBJECT_API FBoolProperty : public TProperty_WithEqualityAndSerializer<bool, FProperty>
{
	DECLARE_FIELD(FBoolProperty, FProperty, CASTCLASS_FBoolProperty)

public:
	FBoolProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags)
		: TProperty_WithEqualityAndSerializer<bool, FProperty>(InOwner, InName, InObjectFlags, InOffset, InFlags)
	{
	}

	FORCEINLINE bool IsNativeBool() const { return true; }
	FORCEINLINE uint8 GetFieldMask() const { return 0xff; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("bool"); }
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** An FString; quoted and escaped when delimited. Compared with letter case. */
class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
	DECLARE_FIELD(FStrProperty, FProperty, CASTCLASS_FStrProperty)

public:
	using TProperty<FString, FProperty>::TProperty;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FString"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** An FName; quoted when delimited. */
class COREUOBJECT_API FNameProperty : public TProperty_WithEqualityAndSerializer<FName, FProperty>
{
	DECLARE_FIELD(FNameProperty, FProperty, CASTCLASS_FNameProperty)

public:
	using TProperty_WithEqualityAndSerializer<FName, FProperty>::TProperty_WithEqualityAndSerializer;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FName"); }
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** An FText, written as NSLOCTEXT("Namespace", "Key", "Source") or INVTEXT("Source"). */
class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
	DECLARE_FIELD(FTextProperty, FProperty, CASTCLASS_FTextProperty)

public:
	using TProperty<FText, FProperty>::TProperty;
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FText"); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** An enum class value, held in UnderlyingProp's type; written and read by entry name. */
class COREUOBJECT_API FEnumProperty : public FProperty
{
	DECLARE_FIELD(FEnumProperty, FProperty, CASTCLASS_FEnumProperty)

public:
	FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, UEnum* InEnum);
	virtual ~FEnumProperty() override;

	/** Sets the property of the underlying integer type, which this one then owns. */
	void AddCppProperty(FNumericProperty* Inner);

	FORCEINLINE FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	FORCEINLINE UEnum* GetEnum() const { return Enum; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void InitializeValue(void* Dest) const override { UnderlyingProp->InitializeValue(Dest); }
	virtual void DestroyValue(void* Dest) const override { UnderlyingProp->DestroyValue(Dest); }
	virtual void CopySingleValue(void* Dest, const void* Src) const override { UnderlyingProp->CopySingleValue(Dest, Src); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return UnderlyingProp->Identical(A, B, PortFlags); }
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	UEnum* Enum;
	FNumericProperty* UnderlyingProp;
};

/** A reference to an object of PropertyClass or a subclass. */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	DECLARE_FIELD(FObjectPropertyBase, FProperty, CASTCLASS_FObjectPropertyBase)

public:
	FObjectPropertyBase(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, UClass* InClass = nullptr);

	UClass* PropertyClass;

	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const { return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex)); }
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const { SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value); }

	/** The text an object reference is written as: None, or Class'/Path/To.Object'. */
	static FString GetExportPath(const UObject* Object);
	/** Finds the object named by text in the form GetExportPath writes (or a bare path), loading it if the host can. */
	UObject* FindImportedObject(const FString& Text, FOutputDevice* ErrorText, bool& bOutIsNone) const;
};

/** A raw UObject pointer, or a TObjectPtr<> on engine line 5. */
class COREUOBJECT_API FObjectProperty : public TProperty<UObject*, FObjectPropertyBase>
{
	DECLARE_FIELD(FObjectProperty, FObjectPropertyBase, CASTCLASS_FObjectProperty)

public:
	FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass, bool bInObjectPtr = false);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return GetPropertyValue(PropertyValueAddress); }
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { SetPropertyValue(PropertyValueAddress, Value); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetPropertyValue(A) == GetOptionalPropertyValue(B); }
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

protected:
	bool bObjectPtr;
};

/** A UClass reference limited to MetaClass and its subclasses (TSubclassOf<>). */
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	DECLARE_FIELD(FClassProperty, FObjectProperty, CASTCLASS_FClassProperty)

public:
	FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass, bool bInSubclassOf);

	UClass* MetaClass;

	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	bool bSubclassOf;
};

/** A TWeakObjectPtr<>. */
class COREUOBJECT_API FWeakObjectProperty : public TProperty<FWeakObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FWeakObjectProperty, FObjectPropertyBase, CASTCLASS_FWeakObjectProperty)

public:
	FWeakObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return GetPropertyValue(PropertyValueAddress).Get(); }
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { SetPropertyValue(PropertyValueAddress, FWeakObjectPtr(Value)); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** A TSoftObjectPtr<>: a path that resolves to the object once it is loaded. */
class COREUOBJECT_API FSoftObjectProperty : public TProperty<FSoftObjectPtr, FObjectPropertyBase>
{
	DECLARE_FIELD(FSoftObjectProperty, FObjectPropertyBase, CASTCLASS_FSoftObjectProperty)

public:
	FSoftObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass);

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const override { return GetPropertyValue(PropertyValueAddress).Get(); }
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const override { SetPropertyValue(PropertyValueAddress, FSoftObjectPtr(Value)); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** A reflected struct held by value. */
class COREUOBJECT_API FStructProperty : public FProperty
{
	DECLARE_FIELD(FStructProperty, FProperty, CASTCLASS_FStructProperty)

public:
	FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct);

	UScriptStruct* Struct;

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void InitializeValue(void* Dest) const override;
	virtual void DestroyValue(void* Dest) const override;
	virtual void CopySingleValue(void* Dest, const void* Src) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;
};

/** How a container property reaches the C++ TArray it describes. */
struct FScriptArrayOps
{
	void (*Construct)(void* Array);
	void (*Destruct)(void* Array);
	void (*Copy)(void* Dest, const void* Src);
	int32 (*Num)(const void* Array);
	uint8* (*GetData)(void* Array);
	void (*Resize)(void* Array, int32 NewNum);
	void (*InsertDefaulted)(void* Array, int32 Index, int32 Count);
	void (*Remove)(void* Array, int32 Index, int32 Count);
};

/** How a container property reaches the C++ TMap it describes. */
struct FScriptMapOps
{
	void (*Construct)(void* Map);
	void (*Destruct)(void* Map);
	void (*Copy)(void* Dest, const void* Src);
	int32 (*Num)(const void* Map);
	/** Calls Visitor for each pair in order until it returns false. */
	void (*ForEach)(void* Map, void* Context, bool (*Visitor)(void* Context, const void* Key, void* Value));
	void* (*Find)(void* Map, const void* Key);
	/** Adds the pair, or replaces the value of an existing key; returns the stored value. */
	void* (*Add)(void* Map, const void* Key, const void* Value);
	bool (*Remove)(void* Map, const void* Key);
	void (*Empty)(void* Map);
};

/** A TArray<Inner>. */
class COREUOBJECT_API FArrayProperty : public FProperty
{
	DECLARE_FIELD(FArrayProperty, FProperty, CASTCLASS_FArrayProperty)

public:
	FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, const FScriptArrayOps* InOps);
	virtual ~FArrayProperty() override;

	FProperty* Inner;
	/** Sets the element property, which this one then owns. */
	void AddCppProperty(FProperty* Property);
	FORCEINLINE const FScriptArrayOps& GetOps() const { return *Ops; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void InitializeValue(void* Dest) const override { Ops->Construct(Dest); }
	virtual void DestroyValue(void* Dest) const override { Ops->Destruct(Dest); }
	virtual void CopySingleValue(void* Dest, const void* Src) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	const FScriptArrayOps* Ops;
};

/** A TMap<Key, Value>. */
class COREUOBJECT_API FMapProperty : public FProperty
{
	DECLARE_FIELD(FMapProperty, FProperty, CASTCLASS_FMapProperty)

public:
	FMapProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, const FScriptMapOps* InOps);
	virtual ~FMapProperty() override;

	FProperty* KeyProp;
	FProperty* ValueProp;
	/** The first call sets the key property, the second the value property; this one then owns both. */
	void AddCppProperty(FProperty* Property);
	FORCEINLINE const FScriptMapOps& GetOps() const { return *Ops; }

	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	virtual void InitializeValue(void* Dest) const override { Ops->Construct(Dest); }
	virtual void DestroyValue(void* Dest) const override { Ops->Destruct(Dest); }
	virtual void CopySingleValue(void* Dest, const void* Src) const override;
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	virtual void ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override;
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override;

private:
	const FScriptMapOps* Ops;
};

/** Element access to an array value through its property. */
class FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Ops(InProperty->GetOps())
		, Inner(InProperty->Inner)
		, Array(const_cast<void*>(InArray))
	{
	}
	template<typename T>
	static FScriptArrayHelper CreateHelperFormInnerProperty(const FArrayProperty* InProperty, T* InArray)
	{
		return FScriptArrayHelper(InProperty, InArray);
	}

	FORCEINLINE int32 Num() const { return Ops.Num(Array); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	FORCEINLINE uint8* GetRawPtr(int32 Index = 0) const
	{
		check(Index == 0 || IsValidIndex(Index));
		return Ops.GetData(Array) + (SIZE_T)Index * Inner->ElementSize;
	}
	int32 AddValue() { return AddValues(1); }
	int32 AddValues(int32 Count)
	{
		const int32 OldNum = Num();
		Ops.Resize(Array, OldNum + Count);
		return OldNum;
	}
	void InsertValues(int32 Index, int32 Count = 1) { Ops.InsertDefaulted(Array, Index, Count); }
	void RemoveValues(int32 Index, int32 Count = 1) { Ops.Remove(Array, Index, Count); }
	void EmptyValues(int32 Slack = 0) { Ops.Resize(Array, 0); }
	void Resize(int32 NewNum) { Ops.Resize(Array, NewNum); }

private:
	const FScriptArrayOps& Ops;
	const FProperty* Inner;
	void* Array;
};

/** Pair access to a map value through its property. Indices count pairs in iteration order. */
class FScriptMapHelper
{
public:
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap)
		: Property(InProperty)
		, Ops(InProperty->GetOps())
		, Map(const_cast<void*>(InMap))
	{
	}

	FORCEINLINE int32 Num() const { return Ops.Num(Map); }
	FORCEINLINE int32 GetMaxIndex() const { return Num(); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetKeyPtr(int32 Index) const { return (uint8*)FindPair(Index).Key; }
	uint8* GetValuePtr(int32 Index) const { return (uint8*)FindPair(Index).Value; }
	uint8* FindValueFromHash(const void* KeyPtr) const { return (uint8*)Ops.Find(Map, KeyPtr); }
	int32 FindMapIndexWithKey(const void* KeyPtr) const;
	void AddPair(const void* KeyPtr, const void* ValuePtr) { Ops.Add(Map, KeyPtr, ValuePtr); }
	bool RemovePair(const void* KeyPtr) { return Ops.Remove(Map, KeyPtr); }
	void EmptyValues(int32 Slack = 0) { Ops.Empty(Map); }

private:
	struct FPairPtrs
	{
		const void* Key;
		void* Value;
	};
	FPairPtrs FindPair(int32 Index) const
	{
		struct FVisit
		{
			int32 Remaining;
			FPairPtrs Found;
			static bool Visit(void* Context, const void* Key, void* Value)
			{
				FVisit& Self = *(FVisit*)Context;
				if (Self.Remaining-- == 0)
				{
					Self.Found.Key = Key;
					Self.Found.Value = Value;
					return false;
				}
				return true;
			}
		};
		check(IsValidIndex(Index));
		FVisit Visit = { Index, { nullptr, nullptr } };
		Ops.ForEach(Map, &Visit, &FVisit::Visit);
		return Visit.Found;
	}

	const FMapProperty* Property;
	const FScriptMapOps& Ops;
	void* Map;
};

inline int32 FScriptMapHelper::FindMapIndexWithKey(const void* KeyPtr) const
{
	for (int32 Index = 0; Index < Num(); ++Index)
	{
		if (Property->KeyProp->Identical(GetKeyPtr(Index), KeyPtr))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
	enum DeprecatedPropertyFlags
	{
		ExcludeDeprecated = 0,
		IncludeDeprecated
	};
	enum InterfaceClassFlags
	{
		ExcludeInterfaces = 0,
		IncludeInterfaces
	};
}

enum class EFieldIterationFlags : uint8
{
	None = 0,
	IncludeSuper = 1 << 0,
	IncludeDeprecated = 1 << 1,
	IncludeInterfaces = 1 << 2,
	IncludeAll = IncludeSuper | IncludeDeprecated | IncludeInterfaces,
	Default = IncludeSuper | IncludeDeprecated,
};
ENUM_CLASS_FLAGS(EFieldIterationFlags)

namespace FieldIteratorInternal
{
	FORCEINLINE FField* GetFirst(const UStruct* Struct, FField*)
	{
		return Struct->ChildProperties;
	}
	FORCEINLINE UField* GetFirst(const UStruct* Struct, UField*)
	{
		return Struct->Children;
	}
}

/** Walks a struct's fields of type T: its own in declaration order, then, unless excluded, those of
 * each super struct in turn, as the engine's iterator does. */
template<class T>
class TFieldIterator
{
	typedef typename std::conditional<std::is_base_of<FField, T>::value, FField, UField>::type BaseFieldClass;

public:
	TFieldIterator(const UStruct* InStruct, EFieldIterationFlags InIterationFlags = EFieldIterationFlags::Default)
		: Struct(InStruct)
		, Field(InStruct ? FieldIteratorInternal::GetFirst(InStruct, (BaseFieldClass*)nullptr) : nullptr)
		, bIncludeSuper(!!(InIterationFlags & EFieldIterationFlags::IncludeSuper))
		, bIncludeDeprecated(!!(InIterationFlags & EFieldIterationFlags::IncludeDeprecated))
	{
		IterateToNext();
	}
	TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags, EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated, EFieldIteratorFlags::InterfaceClassFlags InInterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: Struct(InStruct)
		, Field(InStruct ? FieldIteratorInternal::GetFirst(InStruct, (BaseFieldClass*)nullptr) : nullptr)
		, bIncludeSuper(InSuperClassFlags == EFieldIteratorFlags::IncludeSuper)
		, bIncludeDeprecated(InDeprecatedFieldFlags == EFieldIteratorFlags::IncludeDeprecated)
	{
		IterateToNext();
	}

	FORCEINLINE explicit operator bool() const { return Field != nullptr; }
	FORCEINLINE bool operator!() const { return !(bool)*this; }
	FORCEINLINE bool operator==(const TFieldIterator& Rhs) const { return Field == Rhs.Field; }
	FORCEINLINE bool operator!=(const TFieldIterator& Rhs) const { return Field != Rhs.Field; }
	FORCEINLINE void operator++()
	{
		check(Field);
		Field = Field->Next;
		IterateToNext();
	}
	FORCEINLINE T* operator*() const { return (T*)Field; }
	FORCEINLINE T* operator->() const { return (T*)Field; }
	FORCEINLINE const UStruct* GetStruct() const { return Struct; }

private:
	void IterateToNext()
	{
		while (Struct)
		{
			for (; Field; Field = Field->Next)
			{
				if (Field->IsA(T::StaticClass()) && (bIncludeDeprecated || !IsDeprecated(Field)))
				{
					return;
				}
			}
			if (!bIncludeSuper)
			{
				break;
			}
			Struct = Struct->GetInheritanceSuper();
			Field = Struct ? FieldIteratorInternal::GetFirst(Struct, (BaseFieldClass*)nullptr) : nullptr;
		}
		Struct = nullptr;
		Field = nullptr;
	}
	static bool IsDeprecated(FField* InField)
	{
		FProperty* Property = CastField<FProperty>(InField);
		return Property && Property->HasAnyPropertyFlags(CPF_Deprecated);
	}
	static bool IsDeprecated(UField*) { return false; }

	const UStruct* Struct;
	BaseFieldClass* Field;
	bool bIncludeSuper;
	bool bIncludeDeprecated;
};

template<class T>
struct TFieldRange
{
	TFieldRange(const UStruct* InStruct, EFieldIterationFlags InIterationFlags = EFieldIterationFlags::Default)
		: Begin(InStruct, InIterationFlags)
	{
	}
	TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags InSuperClassFlags, EFieldIteratorFlags::DeprecatedPropertyFlags InDeprecatedFieldFlags = EFieldIteratorFlags::IncludeDeprecated, EFieldIteratorFlags::InterfaceClassFlags InInterfaceFieldFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: Begin(InStruct, InSuperClassFlags, InDeprecatedFieldFlags, InInterfaceFieldFlags)
	{
	}

	friend TFieldIterator<T> begin(const TFieldRange& Range) { return Range.Begin; }
	friend TFieldIterator<T> end(const TFieldRange&) { return TFieldIterator<T>(nullptr); }

	TFieldIterator<T> Begin;
};

/** The property of that name and type in the struct or its supers, or null. */
template<typename FieldType>
FieldType* FindFProperty(const UStruct* Owner, FName FieldName)
{
	return Owner ? CastField<FieldType>(Owner->FindPropertyByName(FieldName)) : nullptr;
}

namespace EPropertyChangeType
{
	typedef uint32 Type;
	const Type Unspecified = 1 << 0;
	const Type ArrayAdd = 1 << 1;
	const Type ArrayRemove = 1 << 2;
	const Type ArrayClear = 1 << 3;
	const Type ValueSet = 1 << 4;
	const Type Duplicate = 1 << 5;
	const Type Interactive = 1 << 6;
	const Type Redirected = 1 << 7;
	const Type ArrayMove = 1 << 8;
}

/** What an edit in the editor changed, passed to PostEditChangeProperty. */
struct FPropertyChangedEvent
{
	explicit FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty)
		, MemberProperty(InProperty)
		, ChangeType(InChangeType)
		, ObjectIteratorIndex(INDEX_NONE)
	{
	}

	FName GetPropertyName() const { return Property ? Property->GetFName() : NAME_None; }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : NAME_None; }
	void SetActiveMemberProperty(FProperty* InActiveMemberProperty) { MemberProperty = InActiveMemberProperty; }

	FProperty* Property;
	FProperty* MemberProperty;
	EPropertyChangeType::Type ChangeType;
	int32 ObjectIteratorIndex;
};
