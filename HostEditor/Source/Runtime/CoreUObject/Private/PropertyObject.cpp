#include "UObject/UnrealType.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "PropertyText.h"

using namespace PropertyText;
#include "UObject/Package.h"

// --- Object references ---

FObjectPropertyBase::FObjectPropertyBase(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, UClass* InClass)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, InElementSize, InAlignment)
	, PropertyClass(InClass)
{
}

FString FObjectPropertyBase::GetExportPath(const UObject* Object)
{
	if (!Object)
	{
		return FString(TEXT("None"));
	}
#if ENGINE_MAJOR_VERSION >= 5
	const FString ClassText = Object->GetClass()->GetPathName();
#else
	const FString ClassText = Object->GetClass()->GetName();
#endif
	return ClassText + TEXT("'") + Object->GetPathName() + TEXT("'");
}

UObject* FObjectPropertyBase::FindImportedObject(const FString& Text, FOutputDevice* ErrorText, bool& bOutIsNone) const
{
	const FString Trimmed = Text.TrimStartAndEnd();
	bOutIsNone = Trimmed.IsEmpty() || Trimmed == TEXT("None");
	if (bOutIsNone)
	{
		return nullptr;
	}
	UClass* WantedClass = PropertyClass ? PropertyClass : UObject::StaticClass();
	UObject* Found = StaticFindObject(WantedClass, nullptr, *Trimmed);
	if (!Found)
	{
		Found = StaticLoadObject(WantedClass, nullptr, *Trimmed, nullptr, LOAD_NoWarn);
	}
	if (!Found)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: no object of class %s at '%s'"), *GetName(), *WantedClass->GetName(), *Trimmed));
	}
	return Found;
}

namespace
{
	/** Reads an object reference: a quoted string, or text up to the ',' or ')' that ends it. */
	const TCHAR* ReadObjectText(const TCHAR* Buffer, int32 PortFlags, FString& Out)
	{
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		if (!(PortFlags & PPF_Delimited))
		{
			Out = FString(Buffer);
			return Buffer + Out.Len();
		}
		bool bInQuote = false;
		while (*Buffer && (bInQuote || (*Buffer != TEXT(',') && *Buffer != TEXT(')'))))
		{
			bInQuote ^= *Buffer == TEXT('\'');
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}
}

FObjectProperty::FObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass, bool bInObjectPtr)
	: TProperty<UObject*, FObjectPropertyBase>(InOwner, InName, InObjectFlags, InOffset, InFlags)
	, bObjectPtr(bInObjectPtr)
{
	PropertyClass = InClass;
}

FString FObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	const FString ClassName = PropertyClass ? PropertyClass->GetPrefixCPP() + PropertyClass->GetName() : FString(TEXT("UObject"));
	return bObjectPtr ? FString::Printf(TEXT("TObjectPtr<%s>"), *ClassName) : ClassName + TEXT("*");
}

void FObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const UObject* Object = GetPropertyValue(PropertyValue);
	const FString Path = GetExportPath(Object);
	ValueStr += (PortFlags & PPF_Delimited) && Object ? QuoteString(Path) : Path;
}

const TCHAR* FObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadObjectText(Buffer, PortFlags, Text);
	if (!End)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: malformed object reference: %s"), *GetName(), Buffer));
		return nullptr;
	}
	bool bIsNone = false;
	UObject* Object = FindImportedObject(Text, ErrorText, bIsNone);
	if (!Object && !bIsNone)
	{
		return nullptr;
	}
	SetPropertyValue(Data, Object);
	return End;
}

FClassProperty::FClassProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InMetaClass, bool bInSubclassOf)
	: FObjectProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, UClass::StaticClass())
	, MetaClass(InMetaClass)
	, bSubclassOf(bInSubclassOf)
{
	if (bSubclassOf)
	{
		PropertyFlags |= CPF_UObjectWrapper;
	}
}

FString FClassProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (bSubclassOf && MetaClass)
	{
		return FString::Printf(TEXT("TSubclassOf<%s%s>"), *MetaClass->GetPrefixCPP(), *MetaClass->GetName());
	}
	return FString(TEXT("UClass*"));
}

const TCHAR* FClassProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FScopedValue Scratch(this);
	const TCHAR* End = FObjectProperty::ImportText_Internal(Buffer, Scratch.Get(), PortFlags, OwnerObject, ErrorText);
	if (!End)
	{
		return nullptr;
	}
	UClass* Class = static_cast<UClass*>(GetPropertyValue(Scratch.Get()));
	if (Class && MetaClass && !Class->IsChildOf(MetaClass))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: %s is not a child class of %s"), *GetName(), *Class->GetName(), *MetaClass->GetName()));
		return nullptr;
	}
	SetPropertyValue(Data, Class);
	return End;
}

FWeakObjectProperty::FWeakObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
	: TProperty<FWeakObjectPtr, FObjectPropertyBase>(InOwner, InName, InObjectFlags, InOffset, InFlags)
{
	PropertyClass = InClass;
}

FString FWeakObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TWeakObjectPtr<%s%s>"), PropertyClass ? *PropertyClass->GetPrefixCPP() : TEXT("U"), PropertyClass ? *PropertyClass->GetName() : TEXT("Object"));
}

bool FWeakObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetObjectPropertyValue(A) == (B ? GetObjectPropertyValue(B) : nullptr);
}

void FWeakObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const UObject* Object = GetObjectPropertyValue(PropertyValue);
	const FString Path = GetExportPath(Object);
	ValueStr += (PortFlags & PPF_Delimited) && Object ? QuoteString(Path) : Path;
}

const TCHAR* FWeakObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadObjectText(Buffer, PortFlags, Text);
	if (!End)
	{
		return nullptr;
	}
	bool bIsNone = false;
	UObject* Object = FindImportedObject(Text, ErrorText, bIsNone);
	if (!Object && !bIsNone)
	{
		return nullptr;
	}
	SetObjectPropertyValue(Data, Object);
	return End;
}

FSoftObjectProperty::FSoftObjectProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UClass* InClass)
	: TProperty<FSoftObjectPtr, FObjectPropertyBase>(InOwner, InName, InObjectFlags, InOffset, InFlags)
{
	PropertyClass = InClass;
}

FString FSoftObjectProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return FString::Printf(TEXT("TSoftObjectPtr<%s%s>"), PropertyClass ? *PropertyClass->GetPrefixCPP() : TEXT("U"), PropertyClass ? *PropertyClass->GetName() : TEXT("Object"));
}

bool FSoftObjectProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A) == (B ? GetPropertyValue(B) : FSoftObjectPtr());
}

void FSoftObjectProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Path = GetPropertyValue(PropertyValue).ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? QuoteString(Path) : Path;
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Text;
	const TCHAR* End = ReadObjectText(Buffer, PortFlags, Text);
	if (!End)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: malformed soft object path: %s"), *GetName(), Buffer));
		return nullptr;
	}
	SetPropertyValue(Data, FSoftObjectPtr(FSoftObjectPath(Text)));
	return End;
}
