#include "Internationalization/Text.h"

#include <string>

FText::FText()
	: Flags(0)
{
	static const std::shared_ptr<const FTextData> Empty = std::make_shared<FTextData>();
	Data = Empty;
}

const FText& FText::GetEmpty()
{
	static const FText* Empty = new FText();
	return *Empty;
}

FText FText::FromString(const FString& String)
{
	FTextData NewData;
	NewData.DisplayString = String;
	return FText(std::make_shared<FTextData>(MoveTemp(NewData)), ETextFlag::InitializedFromString);
}

FText FText::FromString(FString&& String)
{
	FTextData NewData;
	NewData.DisplayString = MoveTemp(String);
	return FText(std::make_shared<FTextData>(MoveTemp(NewData)), ETextFlag::InitializedFromString);
}

FText FText::FromName(const FName& Val)
{
	return FromString(Val.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	FTextData NewData;
	NewData.DisplayString = String;
	return FText(std::make_shared<FTextData>(MoveTemp(NewData)), ETextFlag::CultureInvariant);
}

FText FText::AsNumber(int32 Val)
{
	// The invariant culture's grouping: a comma every three digits.
	std::string Digits = std::to_string(Val < 0 ? -(int64)Val : (int64)Val);
	std::string Grouped;
	for (size_t i = 0; i < Digits.size(); ++i)
	{
		if (i > 0 && (Digits.size() - i) % 3 == 0)
		{
			Grouped.push_back(',');
		}
		Grouped.push_back(Digits[i]);
	}
	if (Val < 0)
	{
		Grouped.insert(Grouped.begin(), '-');
	}
	FText Result = FromString(FString(Grouped.c_str()));
	Result.Flags = ETextFlag::Transient;
	return Result;
}

FText FText::AsNumber(float Val)
{
	FText Result = FromString(FString::SanitizeFloat(Val, 0));
	Result.Flags = ETextFlag::Transient;
	return Result;
}

bool FText::FindText(const FString& Namespace, const FString& Key, FText& OutText, const FString* const SourceString)
{
	if (!SourceString)
	{
		return false;
	}
	OutText = FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(**SourceString, *Namespace, *Key);
	return true;
}

FText FText::Format(const FText& Fmt, const FFormatOrderedArguments& InArguments)
{
	const FString& Pattern = Fmt.ToString();
	FString Result;
	for (int32 Index = 0; Index < Pattern.Len(); ++Index)
	{
		const TCHAR Char = Pattern[Index];
		if (Char == TEXT('`') && Index + 1 < Pattern.Len() && (Pattern[Index + 1] == TEXT('{') || Pattern[Index + 1] == TEXT('}')))
		{
			Result.AppendChar(Pattern[++Index]);
			continue;
		}
		if (Char == TEXT('{'))
		{
			int32 Close = Index + 1;
			int32 ArgumentIndex = 0;
			while (Close < Pattern.Len() && Pattern[Close] >= TEXT('0') && Pattern[Close] <= TEXT('9') && Close - Index <= 9)
			{
				ArgumentIndex = ArgumentIndex * 10 + (Pattern[Close] - TEXT('0'));
				++Close;
			}
			if (Close > Index + 1 && Close < Pattern.Len() && Pattern[Close] == TEXT('}') && InArguments.IsValidIndex(ArgumentIndex))
			{
				Result += InArguments[ArgumentIndex].GetTextValue().ToString();
				Index = Close;
				continue;
			}
		}
		Result.AppendChar(Char);
	}
	return FromString(MoveTemp(Result));
}

const FString& FText::ToString() const
{
	return Data->DisplayString;
}

bool FText::IsEmpty() const
{
	return Data->DisplayString.IsEmpty();
}

bool FText::IsEmptyOrWhitespace() const
{
	return Data->DisplayString.TrimStartAndEnd().IsEmpty();
}

bool FText::IsCultureInvariant() const
{
	return (Flags & ETextFlag::CultureInvariant) != 0;
}

bool FText::IsTransient() const
{
	return (Flags & ETextFlag::Transient) != 0;
}

bool FText::ShouldGatherForLocalization() const
{
	return Data->bLocalized;
}

bool FText::EqualTo(const FText& Other) const
{
	return Data->DisplayString.Equals(Other.Data->DisplayString, ESearchCase::CaseSensitive);
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return Data->DisplayString.Equals(Other.Data->DisplayString, ESearchCase::IgnoreCase);
}

bool FText::IdenticalTo(const FText& Other) const
{
	return Data == Other.Data;
}

int32 FText::CompareTo(const FText& Other) const
{
	return Data->DisplayString.Compare(Other.Data->DisplayString, ESearchCase::CaseSensitive);
}

FText FText::ToLower() const
{
	return FromString(Data->DisplayString.ToLower());
}

FText FText::ToUpper() const
{
	return FromString(Data->DisplayString.ToUpper());
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	return Text.Data->bLocalized ? TOptional<FString>(Text.Data->Namespace) : TOptional<FString>();
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	return Text.Data->bLocalized ? TOptional<FString>(Text.Data->Key) : TOptional<FString>();
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	return &Text.Data->DisplayString;
}

const FString& FTextInspector::GetDisplayString(const FText& Text)
{
	return Text.Data->DisplayString;
}

uint32 FTextInspector::GetFlags(const FText& Text)
{
	return Text.Flags;
}

FText FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral, const TCHAR* InNamespace, const TCHAR* InKey)
{
	FText::FTextData NewData;
	NewData.DisplayString = InTextLiteral;
	NewData.Namespace = InNamespace;
	NewData.Key = InKey;
	NewData.bLocalized = true;
	return FText(std::make_shared<FText::FTextData>(MoveTemp(NewData)), 0);
}
