#include "UObject/UnrealType.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "PropertyText.h"

using namespace PropertyText;

// --- Arrays ---

FArrayProperty::FArrayProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, const FScriptArrayOps* InOps)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, InElementSize, InAlignment)
	, Inner(nullptr)
	, Ops(InOps)
{
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

void FArrayProperty::AddCppProperty(FProperty* Property)
{
	check(!Inner && Property);
	Inner = Property;
}

FString FArrayProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (ExtendedTypeText)
	{
		FString InnerExtended;
		FString InnerType = Inner->GetCPPType(&InnerExtended, CPPExportFlags) + InnerExtended;
		*ExtendedTypeText = FString::Printf(TEXT("<%s%s>"), *InnerType, InnerType.EndsWith(TEXT(">")) ? TEXT(" ") : TEXT(""));
	}
	return FString(TEXT("TArray"));
}

void FArrayProperty::CopySingleValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		Ops->Copy(Dest, Src);
	}
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	FScriptArrayHelper HelperA(this, A);
	const int32 NumA = HelperA.Num();
	if (!B)
	{
		return NumA == 0;
	}
	FScriptArrayHelper HelperB(this, B);
	if (NumA != HelperB.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < NumA; ++Index)
	{
		if (!Inner->Identical(HelperA.GetRawPtr(Index), HelperB.GetRawPtr(Index), PortFlags))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	FScriptArrayHelper Helper(this, PropertyValue);
	ValueStr += TEXT("(");
	for (int32 Index = 0; Index < Helper.Num(); ++Index)
	{
		if (Index > 0)
		{
			ValueStr += TEXT(",");
		}
		Inner->ExportText_Internal(ValueStr, Helper.GetRawPtr(Index), nullptr, Parent, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing '(' in array value: %s"), *GetName(), Buffer));
		return nullptr;
	}
	FScriptArrayHelper Helper(this, Data);
	Helper.EmptyValues();
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TEXT(')'))
	{
		const int32 Index = Helper.AddValue();
		Cursor = Inner->ImportText_Internal(Cursor, Helper.GetRawPtr(Index), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor == TEXT(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing ')' in array value: %s"), *GetName(), Buffer));
			return nullptr;
		}
	}
	return Cursor + 1;
}
