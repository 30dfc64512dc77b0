#include "UObject/UnrealType.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"
#include "PropertyText.h"

using namespace PropertyText;

// --- Maps ---

FMapProperty::FMapProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, const FScriptMapOps* InOps)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, InElementSize, InAlignment)
	, KeyProp(nullptr)
	, ValueProp(nullptr)
	, Ops(InOps)
{
}

FMapProperty::~FMapProperty()
{
	delete KeyProp;
	delete ValueProp;
}

void FMapProperty::AddCppProperty(FProperty* Property)
{
	check(Property && !ValueProp);
	(KeyProp ? ValueProp : KeyProp) = Property;
}

FString FMapProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (ExtendedTypeText)
	{
		FString KeyExtended;
		FString ValueExtended;
		const FString KeyType = KeyProp->GetCPPType(&KeyExtended, CPPExportFlags) + KeyExtended;
		const FString ValueType = ValueProp->GetCPPType(&ValueExtended, CPPExportFlags) + ValueExtended;
		*ExtendedTypeText = FString::Printf(TEXT("<%s,%s%s>"), *KeyType, *ValueType, ValueType.EndsWith(TEXT(">")) ? TEXT(" ") : TEXT(""));
	}
	return FString(TEXT("TMap"));
}

void FMapProperty::CopySingleValue(void* Dest, const void* Src) const
{
	if (Dest != Src)
	{
		Ops->Copy(Dest, Src);
	}
}

bool FMapProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const int32 NumA = Ops->Num(A);
	if (!B)
	{
		return NumA == 0;
	}
	if (NumA != Ops->Num(B))
	{
		return false;
	}
	struct FCompare
	{
		const FMapProperty* Property;
		void* Other;
		uint32 PortFlags;
		bool bEqual;
		static bool Visit(void* Context, const void* Key, void* Value)
		{
			FCompare& Self = *static_cast<FCompare*>(Context);
			const void* OtherValue = Self.Property->GetOps().Find(Self.Other, Key);
			Self.bEqual = OtherValue && Self.Property->ValueProp->Identical(Value, OtherValue, Self.PortFlags);
			return Self.bEqual;
		}
	};
	FCompare Compare = { this, const_cast<void*>(B), PortFlags, true };
	Ops->ForEach(const_cast<void*>(A), &Compare, &FCompare::Visit);
	return Compare.bEqual;
}

void FMapProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	struct FExport
	{
		const FMapProperty* Property;
		FString* ValueStr;
		UObject* Parent;
		int32 PortFlags;
		UObject* ExportRootScope;
		bool bFirst;
		static bool Visit(void* Context, const void* Key, void* Value)
		{
			FExport& Self = *static_cast<FExport*>(Context);
			*Self.ValueStr += Self.bFirst ? TEXT("(") : TEXT(",(");
			Self.bFirst = false;
			Self.Property->KeyProp->ExportText_Internal(*Self.ValueStr, Key, nullptr, Self.Parent, Self.PortFlags | PPF_Delimited, Self.ExportRootScope);
			*Self.ValueStr += TEXT(",");
			Self.Property->ValueProp->ExportText_Internal(*Self.ValueStr, Value, nullptr, Self.Parent, Self.PortFlags | PPF_Delimited, Self.ExportRootScope);
			*Self.ValueStr += TEXT(")");
			return true;
		}
	};
	ValueStr += TEXT("(");
	FExport Export = { this, &ValueStr, Parent, PortFlags, ExportRootScope, true };
	Ops->ForEach(const_cast<void*>(PropertyValue), &Export, &FExport::Visit);
	ValueStr += TEXT(")");
}

const TCHAR* FMapProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (*Cursor != TEXT('('))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing '(' in map value: %s"), *GetName(), Buffer));
		return nullptr;
	}
	Ops->Empty(Data);
	Cursor = SkipWhitespace(Cursor + 1);
	while (*Cursor != TEXT(')'))
	{
		if (*Cursor != TEXT('('))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: expected (Key,Value) in map value: %s"), *GetName(), Buffer));
			return nullptr;
		}
		FScopedValue Key(KeyProp);
		FScopedValue Value(ValueProp);
		Cursor = KeyProp->ImportText_Internal(SkipWhitespace(Cursor + 1), Key.Get(), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor != TEXT(','))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: expected ',' between key and value in map value: %s"), *GetName(), Buffer));
			return nullptr;
		}
		Cursor = ValueProp->ImportText_Internal(SkipWhitespace(Cursor + 1), Value.Get(), PortFlags | PPF_Delimited, OwnerObject, ErrorText);
		if (!Cursor)
		{
			return nullptr;
		}
		Cursor = SkipWhitespace(Cursor);
		if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing ')' after a map value: %s"), *GetName(), Buffer));
			return nullptr;
		}
		// A repeated key replaces the earlier value, so the map never holds it twice.
		Ops->Add(Data, Key.Get(), Value.Get());
		Cursor = SkipWhitespace(Cursor + 1);
		if (*Cursor == TEXT(','))
		{
			Cursor = SkipWhitespace(Cursor + 1);
		}
		else if (*Cursor != TEXT(')'))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: missing ')' in map value: %s"), *GetName(), Buffer));
			return nullptr;
		}
	}
	return Cursor + 1;
}
