// Localizable text. A text made by LOCTEXT or NSLOCTEXT keeps its namespace, key and source string;
// this host shows the source string (no translations are loaded).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/NameTypes.h"

#include <memory>

class FFormatArgumentValue;
typedef TArray<FFormatArgumentValue> FFormatOrderedArguments;

namespace ETextFlag
{
	enum Type
	{
		Transient = (1 << 0),
		CultureInvariant = (1 << 1),
		ConvertedProperty = (1 << 2),
		Immutable = (1 << 3),
		InitializedFromString = (1 << 4),
	};
}

class CORE_API FText
{
public:
	FText();
	FText(const FText&) = default;
	FText(FText&&) = default;
	FText& operator=(const FText&) = default;
	FText& operator=(FText&&) = default;

	static const FText& GetEmpty();
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Val);
	static FText AsCultureInvariant(const FString& String);
	static FText AsNumber(int32 Val);
	static FText AsNumber(float Val);
	static bool FindText(const FString& Namespace, const FString& Key, FText& OutText, const FString* const SourceString = nullptr);

	/**
	 * Replaces each "{N}" of the pattern with argument N. A backtick escapes the brace after it;
	 * named or missing arguments stay as written.
	 */
	static FText Format(const FText& Fmt, const FFormatOrderedArguments& InArguments);
	template<typename... ArgTypes>
	static FText Format(const FText& Fmt, ArgTypes... Args);

	const FString& ToString() const;
	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsCultureInvariant() const;
	bool IsFromStringTable() const { return false; }
	bool IsTransient() const;
	bool ShouldGatherForLocalization() const;

	/** Compares the displayed strings. */
	bool EqualTo(const FText& Other) const;
	bool EqualToCaseIgnored(const FText& Other) const;
	/** True when both texts share the same data (a copy of the same text). */
	bool IdenticalTo(const FText& Other) const;
	int32 CompareTo(const FText& Other) const;

	FText ToLower() const;
	FText ToUpper() const;

private:
	friend class FTextInspector;
	friend class FInternationalization;

	struct FTextData
	{
		FString DisplayString;
		FString Namespace;
		FString Key;
		bool bLocalized = false;
	};

	FText(std::shared_ptr<const FTextData> InData, uint32 InFlags)
		: Data(MoveTemp(InData))
		, Flags(InFlags)
	{
	}

	std::shared_ptr<const FTextData> Data;
	uint32 Flags;
};

/** One argument of a format pattern: a text, or a number shown as FText::AsNumber shows it. */
class CORE_API FFormatArgumentValue
{
public:
	FFormatArgumentValue(const FText& InValue)
		: Value(InValue)
	{
	}
	FFormatArgumentValue(int32 InValue)
		: Value(FText::AsNumber(InValue))
	{
	}

	const FText& GetTextValue() const { return Value; }

private:
	FText Value;
};

template<typename... ArgTypes>
FText FText::Format(const FText& Fmt, ArgTypes... Args)
{
	return Format(Fmt, FFormatOrderedArguments{ FFormatArgumentValue(Args)... });
}

/** Reads the localization data of a text. */
class CORE_API FTextInspector
{
public:
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text);
	static uint32 GetFlags(const FText& Text);
};

class CORE_API FInternationalization
{
public:
	/** Used by LOCTEXT and NSLOCTEXT; not to be called directly. */
	static FText ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral, const TCHAR* InNamespace, const TCHAR* InKey);
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(InNamespace), TEXT(InKey))
#define LOCTEXT(InKey, InTextLiteral) FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(TEXT(InTextLiteral), TEXT(LOCTEXT_NAMESPACE), TEXT(InKey))
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(TEXT(InTextLiteral))
