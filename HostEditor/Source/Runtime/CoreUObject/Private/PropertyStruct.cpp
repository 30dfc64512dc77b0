#include "UObject/UnrealType.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "PropertyText.h"

using namespace PropertyText;

// --- Structs ---

FStructProperty::FStructProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, InStruct->GetPropertiesSize(), InStruct->GetMinAlignment())
	, Struct(InStruct)
{
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Struct->GetStructCPPName();
}

void FStructProperty::InitializeValue(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}

void FStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}

void FStructProperty::CopySingleValue(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src);
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	if (B)
	{
		return Struct->CompareScriptStruct(A, B, PortFlags);
	}
	FScopedValue Default(this);
	return Struct->CompareScriptStruct(A, Default.Get(), PortFlags);
}

void FStructProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return Struct->ImportText(Buffer, Data, OwnerObject, PortFlags, ErrorText, GetName());
}

void UStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!bFirst)
		{
			ValueStr += TEXT(",");
		}
		bFirst = false;
		ValueStr += It->GetName() + TEXT("=");
		It->ExportText_Internal(ValueStr, It->ContainerPtrToValuePtr<void>(Value), nullptr, OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* UStruct::ImportText(const TCHAR* InBuffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName) const
{
	const TCHAR* Buffer = SkipWhitespace(InBuffer);
	if (*Buffer != TEXT('('))
	{
		FProperty::ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing '(' in struct value: %s"), *StructName, InBuffer));
		return nullptr;
	}
	Buffer = SkipWhitespace(Buffer + 1);
	while (*Buffer != TEXT(')'))
	{
		FString MemberName;
		while (FChar::IsAlnum(*Buffer) || *Buffer == TEXT('_'))
		{
			MemberName.AppendChar(*Buffer++);
		}
		Buffer = SkipWhitespace(Buffer);
		if (MemberName.IsEmpty() || *Buffer != TEXT('='))
		{
			FProperty::ReportImportError(ErrorText, FString::Printf(TEXT("%s: expected Member=Value in struct value: %s"), *StructName, InBuffer));
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer + 1);
		FProperty* Property = FindPropertyByName(FName(*MemberName, FNAME_Find));
		if (!Property)
		{
			// As the engine does, an unknown member is reported and its value skipped.
			FProperty::ReportImportError(ErrorText, FString::Printf(TEXT("%s: unknown member %s"), *StructName, *MemberName));
			Buffer = SkipValue(Buffer);
		}
		else
		{
			Buffer = Property->ImportText_Internal(Buffer, Property->ContainerPtrToValuePtr<void>(Value), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		}
		if (!Buffer)
		{
			return nullptr;
		}
		Buffer = SkipWhitespace(Buffer);
		if (*Buffer == TEXT(','))
		{
			Buffer = SkipWhitespace(Buffer + 1);
		}
		else if (*Buffer != TEXT(')'))
		{
			FProperty::ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing ')' in struct value: %s"), *StructName, InBuffer));
			return nullptr;
		}
	}
	return Buffer + 1;
}

bool UStruct::CompareProperties(const void* A, const void* B, uint32 PortFlags) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!It->Identical(It->ContainerPtrToValuePtr<void>(A), It->ContainerPtrToValuePtr<void>(B), PortFlags))
		{
			return false;
		}
	}
	return true;
}
