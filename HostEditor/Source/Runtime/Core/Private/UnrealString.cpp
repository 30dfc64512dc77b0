#include "Containers/UnrealString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "StringConversion.h"

using StringConversion::Utf8ToUtf16;

namespace
{
	int32 CompareRange(const TCHAR* A, int32 LenA, const TCHAR* B, int32 LenB, ESearchCase::Type SearchCase)
	{
		const int32 Common = LenA < LenB ? LenA : LenB;
		for (int32 i = 0; i < Common; ++i)
		{
			TCHAR CA = A[i];
			TCHAR CB = B[i];
			if (SearchCase == ESearchCase::IgnoreCase)
			{
				CA = FChar::ToLower(CA);
				CB = FChar::ToLower(CB);
			}
			if (CA != CB)
			{
				return int32(CA) - int32(CB);
			}
		}
		return LenA - LenB;
	}
}

FString::FString(const TCHAR* Str)
	: Data(Str ? Str : TEXT(""))
{
}

FString::FString(const ANSICHAR* Str)
	: Data(Str ? Utf8ToUtf16(Str, std::strlen(Str)) : std::u16string())
{
}

FString::FString(int32 Len, const TCHAR* Str)
	: Data(Str, Len)
{
}

FString& FString::operator=(const TCHAR* Str)
{
	Data = Str ? Str : TEXT("");
	return *this;
}

void FString::Empty(int32 Slack)
{
	Data.clear();
	Data.shrink_to_fit();
	Data.reserve(Slack);
}

void FString::Reset(int32 NewReservedSize)
{
	Data.clear();
	Data.reserve(NewReservedSize);
}

FString& FString::Append(const TCHAR* Text, int32 Count)
{
	Data.append(Text, Count);
	return *this;
}

FString& FString::Append(const FString& Text)
{
	Data.append(Text.Data);
	return *this;
}

FString& FString::AppendChar(TCHAR InChar)
{
	Data.push_back(InChar);
	return *this;
}

FString& FString::operator+=(const TCHAR* Str)
{
	Data.append(Str);
	return *this;
}

FString& FString::operator/=(const FString& Str)
{
	if (!Data.empty() && Data.back() != TEXT('/') && !(Str.Len() > 0 && Str[0] == TEXT('/')))
	{
		Data.push_back(TEXT('/'));
	}
	Data.append(Str.Data);
	return *this;
}

FString operator+(const FString& Lhs, const FString& Rhs)
{
	return FString(Lhs.Data + Rhs.Data);
}

FString operator+(const FString& Lhs, const TCHAR* Rhs)
{
	return FString(Lhs.Data + Rhs);
}

FString operator+(const TCHAR* Lhs, const FString& Rhs)
{
	return FString(Lhs + Rhs.Data);
}

FString operator/(const FString& Lhs, const FString& Rhs)
{
	FString Result(Lhs);
	Result /= Rhs;
	return Result;
}

bool operator==(const FString& Lhs, const FString& Rhs)
{
	return Lhs.Equals(Rhs, ESearchCase::IgnoreCase);
}

bool operator==(const FString& Lhs, const TCHAR* Rhs)
{
	return FCString::Stricmp(*Lhs, Rhs) == 0;
}

bool operator==(const TCHAR* Lhs, const FString& Rhs)
{
	return FCString::Stricmp(Lhs, *Rhs) == 0;
}

bool operator<(const FString& Lhs, const FString& Rhs)
{
	return Lhs.Compare(Rhs, ESearchCase::IgnoreCase) < 0;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	return Len() == Other.Len() && CompareRange(Data.data(), Len(), Other.Data.data(), Other.Len(), SearchCase) == 0;
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	return CompareRange(Data.data(), Len(), Other.Data.data(), Other.Len(), SearchCase);
}

FString FString::ToLower() const&
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

FString FString::ToLower() &&
{
	ToLowerInline();
	return MoveTemp(*this);
}

void FString::ToLowerInline()
{
	for (TCHAR& Char : Data)
	{
		Char = FChar::ToLower(Char);
	}
}

FString FString::ToUpper() const&
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

void FString::ToUpperInline()
{
	for (TCHAR& Char : Data)
	{
		Char = FChar::ToUpper(Char);
	}
}

FString FString::TrimStartAndEnd() const&
{
	FString Result(*this);
	Result.TrimStartAndEndInline();
	return Result;
}

void FString::TrimStartAndEndInline()
{
	TrimEndInline();
	TrimStartInline();
}

FString FString::TrimStart() const&
{
	FString Result(*this);
	Result.TrimStartInline();
	return Result;
}

void FString::TrimStartInline()
{
	size_t Pos = 0;
	while (Pos < Data.size() && FChar::IsWhitespace(Data[Pos]))
	{
		++Pos;
	}
	Data.erase(0, Pos);
}

FString FString::TrimEnd() const&
{
	FString Result(*this);
	Result.TrimEndInline();
	return Result;
}

void FString::TrimEndInline()
{
	size_t End = Data.size();
	while (End > 0 && FChar::IsWhitespace(Data[End - 1]))
	{
		--End;
	}
	Data.erase(End);
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	const bool bQuoted = Len() >= 2 && Data.front() == TEXT('"') && Data.back() == TEXT('"');
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bQuoted;
	}
	return bQuoted ? Mid(1, Len() - 2) : *this;
}

FString FString::Left(int32 Count) const
{
	return FString(Data.substr(0, Count < 0 ? 0 : (size_t)Count));
}

FString FString::LeftChop(int32 Count) const
{
	return Left(Len() - (Count < 0 ? 0 : Count));
}

FString FString::Right(int32 Count) const
{
	Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(Data.substr(Len() - Count));
}

FString FString::RightChop(int32 Count) const
{
	Count = Count < 0 ? 0 : (Count > Len() ? Len() : Count);
	return FString(Data.substr(Count));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	if (Count < 0 || Start >= Len())
	{
		return FString();
	}
	Start = Start < 0 ? 0 : Start;
	return FString(Data.substr(Start, Count));
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
	const int32 SubLen = SubStr ? FCString::Strlen(SubStr) : 0;
	if (SubLen == 0)
	{
		return INDEX_NONE;
	}
	if (SearchDir == ESearchDir::FromStart)
	{
		const int32 First = StartPosition == INDEX_NONE ? 0 : (StartPosition < 0 ? 0 : StartPosition);
		for (int32 i = First; i + SubLen <= Len(); ++i)
		{
			if (CompareRange(Data.data() + i, SubLen, SubStr, SubLen, SearchCase) == 0)
			{
				return i;
			}
		}
	}
	else
	{
		int32 Last = Len() - SubLen;
		if (StartPosition != INDEX_NONE && StartPosition - SubLen < Last)
		{
			Last = StartPosition - SubLen;
		}
		for (int32 i = Last; i >= 0; --i)
		{
			if (CompareRange(Data.data() + i, SubLen, SubStr, SubLen, SearchCase) == 0)
			{
				return i;
			}
		}
	}
	return INDEX_NONE;
}

bool FString::FindChar(TCHAR InChar, int32& Index) const
{
	const size_t Pos = Data.find(InChar);
	Index = Pos == std::u16string::npos ? INDEX_NONE : (int32)Pos;
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR InChar, int32& Index) const
{
	const size_t Pos = Data.rfind(InChar);
	Index = Pos == std::u16string::npos ? INDEX_NONE : (int32)Pos;
	return Index != INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return Prefix.Len() <= Len() && CompareRange(Data.data(), Prefix.Len(), Prefix.Data.data(), Prefix.Len(), SearchCase) == 0;
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	return Suffix.Len() <= Len() && CompareRange(Data.data() + Len() - Suffix.Len(), Suffix.Len(), Suffix.Data.data(), Suffix.Len(), SearchCase) == 0;
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
	const int32 Pos = Find(*InS, SearchCase, SearchDir);
	if (Pos == INDEX_NONE)
	{
		return false;
	}
	if (LeftS)
	{
		*LeftS = Left(Pos);
	}
	if (RightS)
	{
		*RightS = Mid(Pos + InS.Len());
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::u16string Delimiter(Delim);
	if (Delimiter.empty())
	{
		if (!bCullEmpty || !IsEmpty())
		{
			OutArray.Add(*this);
		}
		return OutArray.Num();
	}
	size_t Start = 0;
	for (;;)
	{
		const size_t Pos = Data.find(Delimiter, Start);
		const size_t End = Pos == std::u16string::npos ? Data.size() : Pos;
		if (!bCullEmpty || End > Start)
		{
			OutArray.Add(FString(Data.substr(Start, End - Start)));
		}
		if (Pos == std::u16string::npos)
		{
			break;
		}
		Start = Pos + Delimiter.size();
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	FString Normalized = Replace(TEXT("\r\n"), TEXT("\n"), ESearchCase::CaseSensitive);
	Normalized.ReplaceInline(TEXT("\r"), TEXT("\n"), ESearchCase::CaseSensitive);
	return Normalized.ParseIntoArray(OutArray, TEXT("\n"), bCullEmpty);
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const int32 FromLen = FCString::Strlen(From);
	if (FromLen == 0 || IsEmpty())
	{
		return 0;
	}
	std::u16string Out;
	int32 Count = 0;
	int32 i = 0;
	while (i < Len())
	{
		if (i + FromLen <= Len() && CompareRange(Data.data() + i, FromLen, From, FromLen, SearchCase) == 0)
		{
			Out.append(To);
			i += FromLen;
			++Count;
		}
		else
		{
			Out.push_back(Data[i++]);
		}
	}
	Data = MoveTemp(Out);
	return Count;
}

FString FString::ReplaceCharWithEscapedChar() const
{
	FString Result;
	for (TCHAR Char : Data)
	{
		switch (Char)
		{
			case TEXT('\\'):
				Result += TEXT("\\\\");
				break;
			case TEXT('\n'):
				Result += TEXT("\\n");
				break;
			case TEXT('\r'):
				Result += TEXT("\\r");
				break;
			case TEXT('\t'):
				Result += TEXT("\\t");
				break;
			case TEXT('"'):
				Result += TEXT("\\\"");
				break;
			case TEXT('\''):
				Result += TEXT("\\'");
				break;
			default:
				Result.AppendChar(Char);
				break;
		}
	}
	return Result;
}

bool FString::IsNumeric() const
{
	return !IsEmpty() && FCString::IsNumeric(**this);
}

bool FString::ToBool() const
{
	bool bValue = false;
	LexFromString(bValue, **this);
	return bValue;
}

FString FString::FromInt(int32 Num)
{
	return FString(std::to_string(Num).c_str());
}

FString FString::SanitizeFloat(double InFloat, int32 InMinFractionalDigits)
{
	char Buffer[64];
	std::snprintf(Buffer, sizeof(Buffer), "%.6f", InFloat);
	std::string Text(Buffer);
	const size_t Dot = Text.find('.');
	if (Dot != std::string::npos)
	{
		size_t Keep = Text.size();
		while (Keep > Dot + 1 + (size_t)InMinFractionalDigits && Text[Keep - 1] == '0')
		{
			--Keep;
		}
		if (InMinFractionalDigits == 0 && Keep == Dot + 1)
		{
			--Keep;
		}
		Text.resize(Keep);
	}
	return FString(Text.c_str());
}

FString FString::Join(const TArray<FString>& Parts, const TCHAR* Separator)
{
	FString Result;
	for (int32 i = 0; i < Parts.Num(); ++i)
	{
		if (i > 0)
		{
			Result += Separator;
		}
		Result += Parts[i];
	}
	return Result;
}

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
	return FString(std::u16string(NumCharacters > 0 ? NumCharacters : 0, Char));
}

uint32 GetTypeHash(const FString& S)
{
	// FNV-1a over lower-cased characters, so that equal strings (ignoring case) hash alike.
	uint32 Hash = 2166136261u;
	for (TCHAR Char : S)
	{
		Hash = (Hash ^ uint32(FChar::ToLower(Char))) * 16777619u;
	}
	return Hash;
}

FString LexToString(int32 Value)
{
	return FString::FromInt(Value);
}

FString LexToString(bool Value)
{
	return Value ? FString(TEXT("true")) : FString(TEXT("false"));
}

FString LexToString(float Value)
{
	return FString::SanitizeFloat(Value);
}

FString LexToString(const FString& Value)
{
	return Value;
}

void LexFromString(int32& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atoi(Buffer);
}

void LexFromString(float& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Atof(Buffer);
}

void LexFromString(bool& OutValue, const TCHAR* Buffer)
{
	OutValue = FCString::Stricmp(Buffer, TEXT("true")) == 0 || FCString::Stricmp(Buffer, TEXT("yes")) == 0 || FCString::Stricmp(Buffer, TEXT("on")) == 0 || FCString::Atoi(Buffer) != 0;
}
