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

namespace
{
	FORCEINLINE bool IsWhitespaceChar(TCHAR Char)
	{
		return Char == TEXT(' ') || Char == TEXT('\t') || Char == TEXT('\r') || Char == TEXT('\n');
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (IsWhitespaceChar(*Buffer))
		{
			++Buffer;
		}
		return Buffer;
	}

	/** Reads a double-quoted string with backslash escapes; null when it is not closed. */
	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& Out)
	{
		int32 NumCharsRead = 0;
		return FParse::QuotedString(Buffer, Out, &NumCharsRead) ? Buffer + NumCharsRead : nullptr;
	}

	bool IsTokenChar(TCHAR Char, bool bDottedNames)
	{
		return FChar::IsAlnum(Char) || Char == TEXT('_') || Char == TEXT('-') || Char == TEXT('+') || Char >= 0x80 || (bDottedNames && (Char == TEXT('.') || Char == TEXT(':') || Char == TEXT('/')));
	}

	/** A quoted string, or a run of name characters. */
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDottedNames = false)
	{
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		while (IsTokenChar(*Buffer, bDottedNames))
		{
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}

	FString QuoteString(const FString& Value)
	{
		return FString(TEXT("\"")) + Value.ReplaceCharWithEscapedChar() + TEXT("\"");
	}

	/** Skips one value of any kind up to the ',' or ')' that ends it, minding quotes and parentheses. */
	const TCHAR* SkipValue(const TCHAR* Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			if (*Buffer == TEXT('"'))
			{
				FString Ignored;
				Buffer = ReadQuotedString(Buffer, Ignored);
				if (!Buffer)
				{
					return nullptr;
				}
				continue;
			}
			if (*Buffer == TEXT('('))
			{
				++Depth;
			}
			else if (*Buffer == TEXT(')'))
			{
				if (Depth == 0)
				{
					return Buffer;
				}
				--Depth;
			}
			else if (*Buffer == TEXT(',') && Depth == 0)
			{
				return Buffer;
			}
			++Buffer;
		}
		return Depth == 0 ? Buffer : nullptr;
	}

	/** A value of a property's type in memory of its own, destroyed with this. */
	class FScopedValue
	{
	public:
		explicit FScopedValue(const FProperty* InProperty)
			: Property(InProperty)
			, Alignment(std::max<int32>(InProperty->GetMinAlignment(), (int32)alignof(std::max_align_t)))
			, Data(::operator new((size_t)std::max(InProperty->GetElementSize(), 1), std::align_val_t((size_t)Alignment)))
		{
			Property->InitializeValue(Data);
		}
		~FScopedValue()
		{
			Property->DestroyValue(Data);
			::operator delete(Data, std::align_val_t((size_t)Alignment));
		}
		FScopedValue(const FScopedValue&) = delete;
		FScopedValue& operator=(const FScopedValue&) = delete;
		void* Get() const { return Data; }

	private:
		const FProperty* Property;
		int32 Alignment;
		void* Data;
	};

	std::string ToNarrow(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	/** The shortest decimal form that reads back as the same value, with a fraction or exponent. */
	template<typename T>
	FString FloatToString(T Value)
	{
		if (std::isnan(Value))
		{
			return FString(TEXT("NaN"));
		}
		if (std::isinf(Value))
		{
			return FString(Value < 0 ? TEXT("-Inf") : TEXT("Inf"));
		}
		char Buffer[64];
		const int32 MaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
		int32 Digits = 1;
		for (; Digits < MaxDigits; ++Digits)
		{
			std::snprintf(Buffer, sizeof(Buffer), "%.*g", Digits, (double)Value);
			if ((T)std::strtod(Buffer, nullptr) == Value)
			{
				break;
			}
		}
		std::snprintf(Buffer, sizeof(Buffer), "%.*g", Digits, (double)Value);
		std::string Text(Buffer);
		const size_t Exponent = Text.find('e');
		if (Exponent != std::string::npos)
		{
			// Plain decimals where they stay short, as the engine writes floats.
			const int32 Power = std::atoi(Text.c_str() + Exponent + 1);
			if (Power >= -6 && Power < 16)
			{
				std::snprintf(Buffer, sizeof(Buffer), "%.*f", std::max(0, Digits - 1 - Power), (double)Value);
				Text = Buffer;
			}
		}
		if (Text.find_first_of(".e") == std::string::npos)
		{
			Text += ".0";
		}
		return FString(Text.c_str());
	}

	/** Reads the characters a number may have. */
	const TCHAR* ReadNumberText(const TCHAR* Buffer, bool bFloat, FString& Out)
	{
		const TCHAR* Start = Buffer;
		if (*Buffer == TEXT('-') || *Buffer == TEXT('+'))
		{
			++Buffer;
		}
		if (!bFloat && Buffer[0] == TEXT('0') && (Buffer[1] == TEXT('x') || Buffer[1] == TEXT('X')))
		{
			Buffer += 2;
			while (FChar::IsHexDigit(*Buffer))
			{
				++Buffer;
			}
		}
		else if (bFloat && (!FCString::Strnicmp(Buffer, TEXT("Inf"), 3) || !FCString::Strnicmp(Buffer, TEXT("NaN"), 3)))
		{
			Buffer += 3;
		}
		else
		{
			while (FChar::IsDigit(*Buffer) || (bFloat && (*Buffer == TEXT('.'))))
			{
				++Buffer;
			}
			if (bFloat && (*Buffer == TEXT('e') || *Buffer == TEXT('E')))
			{
				++Buffer;
				if (*Buffer == TEXT('-') || *Buffer == TEXT('+'))
				{
					++Buffer;
				}
				while (FChar::IsDigit(*Buffer))
				{
					++Buffer;
				}
			}
		}
		Out = FString((int32)(Buffer - Start), Start);
		if (bFloat && *Buffer == TEXT('f'))
		{
			++Buffer;
		}
		return Buffer;
	}
}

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
