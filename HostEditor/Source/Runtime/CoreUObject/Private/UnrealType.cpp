#include "UObject/UnrealType.h"
#include "UObject/Package.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

DEFINE_LOG_CATEGORY(LogProperty);

#define HOST_IMPLEMENT_FIELD(TClass, TName)                                                     \
	FFieldClass* TClass::StaticClass()                                                          \
	{                                                                                           \
		static FFieldClass* Class = new FFieldClass(TEXT(TName), TClass::Super::StaticClass()); \
		return Class;                                                                           \
	}

HOST_IMPLEMENT_FIELD(FProperty, "Property")
HOST_IMPLEMENT_FIELD(FNumericProperty, "NumericProperty")
HOST_IMPLEMENT_FIELD(FInt8Property, "Int8Property")
HOST_IMPLEMENT_FIELD(FInt16Property, "Int16Property")
HOST_IMPLEMENT_FIELD(FIntProperty, "IntProperty")
HOST_IMPLEMENT_FIELD(FInt64Property, "Int64Property")
HOST_IMPLEMENT_FIELD(FByteProperty, "ByteProperty")
HOST_IMPLEMENT_FIELD(FUInt16Property, "UInt16Property")
HOST_IMPLEMENT_FIELD(FUInt32Property, "UInt32Property")
HOST_IMPLEMENT_FIELD(FUInt64Property, "UInt64Property")
HOST_IMPLEMENT_FIELD(FFloatProperty, "FloatProperty")
HOST_IMPLEMENT_FIELD(FDoubleProperty, "DoubleProperty")
HOST_IMPLEMENT_FIELD(FBoolProperty, "BoolProperty")
HOST_IMPLEMENT_FIELD(FStrProperty, "StrProperty")
HOST_IMPLEMENT_FIELD(FNameProperty, "NameProperty")
HOST_IMPLEMENT_FIELD(FTextProperty, "TextProperty")
HOST_IMPLEMENT_FIELD(FEnumProperty, "EnumProperty")
HOST_IMPLEMENT_FIELD(FObjectPropertyBase, "ObjectPropertyBase")
HOST_IMPLEMENT_FIELD(FObjectProperty, "ObjectProperty")
HOST_IMPLEMENT_FIELD(FClassProperty, "ClassProperty")
HOST_IMPLEMENT_FIELD(FWeakObjectProperty, "WeakObjectProperty")
HOST_IMPLEMENT_FIELD(FSoftObjectProperty, "SoftObjectProperty")
HOST_IMPLEMENT_FIELD(FStructProperty, "StructProperty")
HOST_IMPLEMENT_FIELD(FArrayProperty, "ArrayProperty")
HOST_IMPLEMENT_FIELD(FMapProperty, "MapProperty")
#undef HOST_IMPLEMENT_FIELD

#include "PropertyText.h"

using namespace PropertyText;

// --- FProperty ---

FProperty::FProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment)
	: FField(InOwner, InName, InObjectFlags)
	, ArrayDim(1)
	, ElementSize(InElementSize)
	, PropertyFlags(InFlags)
	, PropertyLinkNext(nullptr)
	, Offset_Internal(InOffset)
	, Alignment(InAlignment)
{
}

FString FProperty::GetCPPMacroType(FString& ExtendedTypeText) const
{
	ExtendedTypeText.Empty();
	return GetCPPType(&ExtendedTypeText);
}

void FProperty::ClearValue(void* Data) const
{
	DestroyValue(Data);
	InitializeValue(Data);
}

void FProperty::ReportImportError(FOutputDevice* ErrorText, const FString& Message)
{
	if (ErrorText)
	{
		ErrorText->Log(FName(TEXT("LogProperty")), ELogVerbosity::Warning, Message);
	}
	else
	{
		UE_LOG(LogProperty, Warning, TEXT("%s"), *Message);
	}
}

void FProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

void FProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

void FProperty::ExportTextItem_InContainer(FString& ValueStr, const void* Container, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ExportText_Internal(ValueStr, ContainerPtrToValuePtr<void>(Container), DefaultValue ? ContainerPtrToValuePtr<void>(DefaultValue) : nullptr, Parent, PortFlags, ExportRootScope);
}

bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (!Data)
	{
		return false;
	}
	ExportText_Internal(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
	return true;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (!Data)
	{
		return false;
	}
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index), Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FProperty::ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return ImportText_Direct(Buffer, Data, OwnerObject, PortFlags, ErrorText);
}

const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	if (!Buffer || !PropertyPtr)
	{
		return nullptr;
	}
	// Read into a copy first, so that text that cannot be read leaves the value as it was.
	FScopedValue Scratch(this);
	CopySingleValue(Scratch.Get(), PropertyPtr);
	const TCHAR* Result = ImportText_Internal(Buffer, Scratch.Get(), PortFlags, OwnerObject, ErrorText);
	if (Result)
	{
		CopySingleValue(PropertyPtr, Scratch.Get());
	}
	return Result;
}

const TCHAR* FProperty::ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	return Container ? ImportText_Direct(Buffer, ContainerPtrToValuePtr<void>(Container), OwnerObject, PortFlags, ErrorText) : nullptr;
}

// --- Numbers ---

FString FNumericProperty::GetNumericPropertyValueToString(const void* Data) const
{
	if (IsFloatingPoint())
	{
		return ElementSize == (int32)sizeof(float) ? FloatToString((float)GetFloatingPointPropertyValue(Data)) : FloatToString(GetFloatingPointPropertyValue(Data));
	}
	const std::string Text = IsSigned() ? std::to_string((long long)GetSignedIntPropertyValue(Data)) : std::to_string((unsigned long long)GetUnsignedIntPropertyValue(Data));
	return FString(Text.c_str());
}

bool FNumericProperty::SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const
{
	const std::string Text = ToNarrow(FString(Value));
	if (Text.empty())
	{
		return false;
	}
	char* End = nullptr;
	errno = 0;
	if (IsFloatingPoint())
	{
		const double Parsed = std::strtod(Text.c_str(), &End);
		if (*End || (errno == ERANGE && std::isinf(Parsed)))
		{
			return false;
		}
		SetFloatingPointPropertyValue(Data, Parsed);
		return true;
	}
	const bool bNegative = Text[0] == '-';
	const size_t Digits = (Text[0] == '-' || Text[0] == '+') ? 1 : 0;
	// Decimal unless written 0x..., never octal.
	const int Base = Text.compare(Digits, 2, "0x") == 0 || Text.compare(Digits, 2, "0X") == 0 ? 16 : 10;
	if (IsSigned() || bNegative)
	{
		const long long Parsed = std::strtoll(Text.c_str(), &End, Base);
		if (*End || errno == ERANGE || !CanHoldValue((int64)Parsed))
		{
			return false;
		}
		SetIntPropertyValue(Data, (int64)Parsed);
		return true;
	}
	const unsigned long long Parsed = std::strtoull(Text.c_str(), &End, Base);
	if (*End || errno == ERANGE || !CanHoldUnsignedValue((uint64)Parsed))
	{
		return false;
	}
	SetIntPropertyValue(Data, (uint64)Parsed);
	return true;
}

void FNumericProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetNumericPropertyValueToString(PropertyValue);
}

const TCHAR* FNumericProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Number;
	const TCHAR* End = ReadNumberText(Buffer, IsFloatingPoint(), Number);
	if (Number.IsEmpty() || !SetNumericPropertyValueFromString(Data, *Number))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: '%s' is no value of type %s"), *GetName(), Buffer, *GetCPPType()));
		return nullptr;
	}
	return End;
}

namespace
{
	/** Writes an enum value by entry name, or by number when it has no entry. */
	void ExportEnumValue(FString& ValueStr, const UEnum* Enum, int64 Value, const FNumericProperty* Numeric, const void* Data)
	{
		const int32 Index = Enum ? Enum->GetIndexByValue(Value) : INDEX_NONE;
		ValueStr += Index != INDEX_NONE ? Enum->GetNameStringByIndex(Index) : Numeric->GetNumericPropertyValueToString(Data);
	}

	const TCHAR* ImportEnumValue(const TCHAR* Buffer, void* Data, const UEnum* Enum, const FNumericProperty* Numeric, const FProperty* Property, FOutputDevice* ErrorText, void (*Report)(FOutputDevice*, const FString&))
	{
		if (FChar::IsDigit(*Buffer) || *Buffer == TEXT('-') || *Buffer == TEXT('+'))
		{
			return Numeric->ImportText_Internal(Buffer, Data, 0, nullptr, ErrorText);
		}
		FString Token;
		const TCHAR* End = ReadToken(Buffer, Token, true);
		const int32 Index = End && Enum ? Enum->GetIndexByNameString(Token) : INDEX_NONE;
		if (Index == INDEX_NONE)
		{
			Report(ErrorText, FString::Printf(TEXT("%s: '%s' is no entry of %s"), *Property->GetName(), *Token, Enum ? *Enum->GetName() : TEXT("the enum")));
			return nullptr;
		}
		Numeric->SetIntPropertyValue(Data, Enum->GetValueByIndex(Index));
		return End;
	}
}

FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (Enum)
	{
		return Enum->GetCppForm() == UEnum::ECppForm::EnumClass ? Enum->CppType : FString::Printf(TEXT("TEnumAsByte<%s>"), *Enum->CppType);
	}
	return FString(TEXT("uint8"));
}

void FByteProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (Enum)
	{
		ExportEnumValue(ValueStr, Enum, GetPropertyValue(PropertyValue), this, PropertyValue);
		return;
	}
	FNumericProperty::ExportText_Internal(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (Enum)
	{
		return ImportEnumValue(Buffer, Data, Enum, this, this, ErrorText, &FProperty::ReportImportError);
	}
	return FNumericProperty::ImportText_Internal(Buffer, Data, PortFlags, OwnerObject, ErrorText);
}

// --- Bool ---

void FBoolProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Token;
	const TCHAR* End = ReadToken(Buffer, Token);
	if (End && (Token == TEXT("1") || Token == TEXT("True") || Token == TEXT("Yes")))
	{
		SetPropertyValue(Data, true);
		return End;
	}
	if (End && (Token == TEXT("0") || Token == TEXT("False") || Token == TEXT("No")))
	{
		SetPropertyValue(Data, false);
		return End;
	}
	ReportImportError(ErrorText, FString::Printf(TEXT("%s: '%s' is no bool value"), *GetName(), Buffer));
	return nullptr;
}

// --- Strings, names and texts ---

bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A).Equals(GetOptionalPropertyValue(B), ESearchCase::CaseSensitive);
}

void FStrProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString& Value = GetPropertyValue(PropertyValue);
	ValueStr += (PortFlags & PPF_Delimited) ? QuoteString(Value) : Value;
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	if (!(PortFlags & PPF_Delimited))
	{
		SetPropertyValue(Data, FString(Buffer));
		return Buffer + FCString::Strlen(Buffer);
	}
	if (*Buffer != TEXT('"'))
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("Missing opening '\"' in string property value: %s"), Buffer));
		return nullptr;
	}
	FString Value;
	const TCHAR* End = ReadQuotedString(Buffer, Value);
	if (!End)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("Missing terminating '\"' in string property value: %s"), Buffer));
		return nullptr;
	}
	SetPropertyValue(Data, Value);
	return End;
}

void FNameProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Value = GetPropertyValue(PropertyValue).ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? QuoteString(Value) : Value;
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* End;
	if (!(PortFlags & PPF_Delimited))
	{
		Value = FString(Buffer);
		End = Buffer + Value.Len();
	}
	else
	{
		End = ReadToken(Buffer, Value, true);
		if (!End)
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("Missing terminating '\"' in name property value: %s"), Buffer));
			return nullptr;
		}
	}
	if (Value.Len() >= NAME_SIZE)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: a name may have at most %d characters"), *GetName(), NAME_SIZE - 1));
		return nullptr;
	}
	SetPropertyValue(Data, FName(*Value));
	return End;
}

bool FTextProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	const FText& TextA = GetPropertyValue(A);
	const FText TextB = GetOptionalPropertyValue(B);
	if (TextA.IdenticalTo(TextB))
	{
		return true;
	}
	return TextA.IsCultureInvariant() == TextB.IsCultureInvariant() && FTextInspector::GetNamespace(TextA) == FTextInspector::GetNamespace(TextB) && FTextInspector::GetKey(TextA) == FTextInspector::GetKey(TextB) && FTextInspector::GetDisplayString(TextA).Equals(FTextInspector::GetDisplayString(TextB), ESearchCase::CaseSensitive);
}

void FTextProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FText& Value = GetPropertyValue(PropertyValue);
	const TOptional<FString> Namespace = FTextInspector::GetNamespace(Value);
	const TOptional<FString> Key = FTextInspector::GetKey(Value);
	const FString* Source = FTextInspector::GetSourceString(Value);
	if (Key.IsSet() && !Key.GetValue().IsEmpty())
	{
		ValueStr += FString(TEXT("NSLOCTEXT(")) + QuoteString(Namespace.Get(FString())) + TEXT(", ") + QuoteString(Key.GetValue()) + TEXT(", ") + QuoteString(Source ? *Source : Value.ToString()) + TEXT(")");
	}
	else if (Value.IsCultureInvariant())
	{
		ValueStr += FString(TEXT("INVTEXT(")) + QuoteString(Value.ToString()) + TEXT(")");
	}
	else
	{
		ValueStr += (PortFlags & PPF_Delimited) ? QuoteString(Value.ToString()) : Value.ToString();
	}
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	// Reads the quoted arguments of a text macro up to its closing parenthesis.
	auto ReadArguments = [](const TCHAR* Cursor, TArray<FString>& Arguments) -> const TCHAR*
	{
		for (;;)
		{
			Cursor = SkipWhitespace(Cursor);
			FString Argument;
			Cursor = ReadQuotedString(Cursor, Argument);
			if (!Cursor)
			{
				return nullptr;
			}
			Arguments.Add(Argument);
			Cursor = SkipWhitespace(Cursor);
			if (*Cursor == TEXT(')'))
			{
				return Cursor + 1;
			}
			if (*Cursor != TEXT(','))
			{
				return nullptr;
			}
			++Cursor;
		}
	};
	const TCHAR* Cursor = SkipWhitespace(Buffer);
	if (!FCString::Strncmp(Cursor, TEXT("NSLOCTEXT("), 10) || !FCString::Strncmp(Cursor, TEXT("INVTEXT("), 8))
	{
		const bool bLocalized = Cursor[0] == TEXT('N');
		TArray<FString> Arguments;
		const TCHAR* End = ReadArguments(Cursor + (bLocalized ? 10 : 8), Arguments);
		if (!End || Arguments.Num() != (bLocalized ? 3 : 1))
		{
			ReportImportError(ErrorText, FString::Printf(TEXT("%s: malformed text value: %s"), *GetName(), Buffer));
			return nullptr;
		}
		SetPropertyValue(Data, bLocalized ? FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(*Arguments[2], *Arguments[0], *Arguments[1]) : FText::AsCultureInvariant(Arguments[0]));
		return End;
	}
	if (!(PortFlags & PPF_Delimited))
	{
		SetPropertyValue(Data, FText::FromString(FString(Buffer)));
		return Buffer + FCString::Strlen(Buffer);
	}
	FString Value;
	const TCHAR* End = ReadQuotedString(Cursor, Value);
	if (!End)
	{
		ReportImportError(ErrorText, FString::Printf(TEXT("%s: malformed text value: %s"), *GetName(), Buffer));
		return nullptr;
	}
	SetPropertyValue(Data, FText::FromString(Value));
	return End;
}

// --- Enums ---

FEnumProperty::FEnumProperty(FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags, int32 InOffset, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment, UEnum* InEnum)
	: FProperty(InOwner, InName, InObjectFlags, InOffset, InFlags, InElementSize, InAlignment)
	, Enum(InEnum)
	, UnderlyingProp(nullptr)
{
}

FEnumProperty::~FEnumProperty()
{
	delete UnderlyingProp;
}

void FEnumProperty::AddCppProperty(FNumericProperty* Inner)
{
	check(!UnderlyingProp && Inner);
	UnderlyingProp = Inner;
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Enum ? Enum->CppType : FString(TEXT("uint8"));
}

void FEnumProperty::ExportText_Internal(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const int64 Value = UnderlyingProp->IsSigned() ? UnderlyingProp->GetSignedIntPropertyValue(PropertyValue) : (int64)UnderlyingProp->GetUnsignedIntPropertyValue(PropertyValue);
	ExportEnumValue(ValueStr, Enum, Value, UnderlyingProp, PropertyValue);
}

const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const
{
	return ImportEnumValue(Buffer, Data, Enum, UnderlyingProp, this, ErrorText, &FProperty::ReportImportError);
}
