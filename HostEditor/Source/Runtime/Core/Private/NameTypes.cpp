#include "UObject/NameTypes.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
	/** Names longer than the table takes become this one, as in the engine. */
	const TCHAR* const LongNameReplacement = TEXT("ERROR_NAME_SIZE_EXCEEDED");

	struct FNameTable
	{
		std::mutex Mutex;
		/** Display strings by index; index 0 is "None". */
		std::vector<std::u16string> Entries;
		/** Exact string to display index. */
		std::unordered_map<std::u16string, int32> DisplayLookup;
		/** Lower-case string to comparison index (the first display index made for it). */
		std::unordered_map<std::u16string, int32> ComparisonLookup;
		/** Display index to comparison index. */
		std::vector<int32> ComparisonOf;

		FNameTable()
		{
			Entries.push_back(u"None");
			DisplayLookup.emplace(u"None", 0);
			ComparisonLookup.emplace(u"none", 0);
			ComparisonOf.push_back(0);
		}

		static FNameTable& Get()
		{
			// Never destroyed: names may be made and printed during static destruction.
			static FNameTable* Table = new FNameTable();
			return *Table;
		}
	};

	std::u16string ToLowerString(const TCHAR* Name, int32 Len)
	{
		std::u16string Lower(Name, Len);
		for (char16_t& Char : Lower)
		{
			Char = FChar::ToLower(Char);
		}
		return Lower;
	}

	/** Splits a trailing "_<digits>" off as the number, by the engine's rules. */
	int32 ParseNumber(const TCHAR* Name, int32& InOutLen)
	{
		const int32 Len = InOutLen;
		int32 Digits = 0;
		for (int32 i = Len - 1; i >= 0 && Name[i] >= TEXT('0') && Name[i] <= TEXT('9'); --i)
		{
			++Digits;
		}
		const int32 FirstDigit = Len - Digits;
		static const int32 MaxDigitsInt32 = 10;
		// A base of its own must remain ("_5" is a name, not an empty name with a number).
		if (Digits > 0 && FirstDigit >= 2 && Name[FirstDigit - 1] == TEXT('_') && Digits <= MaxDigitsInt32)
		{
			// "Rocket_04" cannot be split: the number would lose its leading zero.
			if (Digits == 1 || Name[FirstDigit] != TEXT('0'))
			{
				int64 Value = 0;
				for (int32 i = FirstDigit; i < Len; ++i)
				{
					Value = Value * 10 + (Name[i] - TEXT('0'));
				}
				if (Value < MAX_int32)
				{
					InOutLen -= 1 + Digits;
					return int32(NAME_EXTERNAL_TO_INTERNAL(Value));
				}
			}
		}
		return NAME_NO_NUMBER_INTERNAL;
	}
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
	Init(Name, Name ? FCString::Strlen(Name) : 0, NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
	const FString Wide(Name);
	Init(*Wide, Wide.Len(), NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(int32 Len, const TCHAR* Name, EFindName FindType)
{
	Init(Name, Len, NAME_NO_NUMBER_INTERNAL, FindType, true);
}

FName::FName(const TCHAR* Name, int32 InNumber)
{
	Init(Name, Name ? FCString::Strlen(Name) : 0, InNumber, FNAME_Add, false);
}

void FName::Init(const TCHAR* Name, int32 Len, int32 InNumber, EFindName FindType, bool bSplitNumber)
{
	ComparisonIndex = 0;
	DisplayIndex = 0;
	Number = NAME_NO_NUMBER_INTERNAL;
	if (!Name || Len <= 0)
	{
		return;
	}
	if (Len >= NAME_SIZE)
	{
		Name = LongNameReplacement;
		Len = FCString::Strlen(LongNameReplacement);
	}
	int32 PlainLen = Len;
	const int32 ParsedNumber = bSplitNumber ? ParseNumber(Name, PlainLen) : InNumber;

	FNameTable& Table = FNameTable::Get();
	std::u16string Plain(Name, PlainLen);
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	auto Display = Table.DisplayLookup.find(Plain);
	if (Display == Table.DisplayLookup.end())
	{
		std::u16string Lower = ToLowerString(Name, PlainLen);
		auto Comparison = Table.ComparisonLookup.find(Lower);
		if (FindType == FNAME_Find && Comparison == Table.ComparisonLookup.end())
		{
			return;
		}
		const int32 NewIndex = int32(Table.Entries.size());
		const int32 NewComparison = Comparison == Table.ComparisonLookup.end() ? NewIndex : Comparison->second;
		if (Comparison == Table.ComparisonLookup.end())
		{
			Table.ComparisonLookup.emplace(MoveTemp(Lower), NewIndex);
		}
		Table.Entries.push_back(Plain);
		Table.ComparisonOf.push_back(NewComparison);
		Display = Table.DisplayLookup.emplace(MoveTemp(Plain), NewIndex).first;
	}
	DisplayIndex = Display->second;
	ComparisonIndex = Table.ComparisonOf[DisplayIndex];
	Number = ParsedNumber;
}

FString FName::GetPlainNameString() const
{
	FNameTable& Table = FNameTable::Get();
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	return FString(Table.Entries[DisplayIndex]);
}

FString FName::ToString() const
{
	FString Out;
	AppendString(Out);
	return Out;
}

void FName::ToString(FString& Out) const
{
	Out.Reset();
	AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
	Out += GetPlainNameString();
	if (Number != NAME_NO_NUMBER_INTERNAL)
	{
		Out.AppendChar(TEXT('_'));
		Out += FString(std::to_string(NAME_INTERNAL_TO_EXTERNAL(Number)).c_str());
	}
}

bool FName::operator==(const TCHAR* Other) const
{
	return FCString::Stricmp(*ToString(), Other ? Other : TEXT("")) == 0 || (IsNone() && (!Other || !*Other));
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (ComparisonIndex == Other.ComparisonIndex)
	{
		return GetNumber() - Other.GetNumber();
	}
	const int32 Plain = GetPlainNameString().Compare(Other.GetPlainNameString(), ESearchCase::IgnoreCase);
	return Plain != 0 ? Plain : GetNumber() - Other.GetNumber();
}

int32 FName::GetNameTableSize()
{
	FNameTable& Table = FNameTable::Get();
	std::lock_guard<std::mutex> Lock(Table.Mutex);
	return int32(Table.Entries.size());
}
