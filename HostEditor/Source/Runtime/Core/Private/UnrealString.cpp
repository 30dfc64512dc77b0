#include "Containers/UnrealString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
	void AppendUtf16FromCodePoint(std::u16string& Out, uint32 CodePoint)
	{
		if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
		{
			CodePoint = 0xFFFD;
		}
		if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Out.push_back(char16_t(0xD800 + (CodePoint >> 10)));
			Out.push_back(char16_t(0xDC00 + (CodePoint & 0x3FF)));
		}
		else
		{
			Out.push_back(char16_t(CodePoint));
		}
	}

	void AppendUtf8FromCodePoint(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out.push_back(char(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Out.push_back(char(0xC0 | (CodePoint >> 6)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Out.push_back(char(0xE0 | (CodePoint >> 12)));
			Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.push_back(char(0xF0 | (CodePoint >> 18)));
			Out.push_back(char(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
	}

	std::u16string Utf8ToUtf16(const char* Source, size_t Len)
	{
		std::u16string Out;
		Out.reserve(Len);
		const unsigned char* S = reinterpret_cast<const unsigned char*>(Source);
		size_t i = 0;
		while (i < Len)
		{
			const unsigned char Lead = S[i];
			uint32 CodePoint = 0;
			int32 Extra = 0;
			uint32 Min = 0;
			if (Lead < 0x80)
			{
				CodePoint = Lead;
			}
			else if ((Lead & 0xE0) == 0xC0)
			{
				CodePoint = Lead & 0x1F;
				Extra = 1;
				Min = 0x80;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				CodePoint = Lead & 0x0F;
				Extra = 2;
				Min = 0x800;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				CodePoint = Lead & 0x07;
				Extra = 3;
				Min = 0x10000;
			}
			else
			{
				Out.push_back(char16_t(0xFFFD));
				++i;
				continue;
			}
			bool bValid = i + Extra < Len;
			for (int32 k = 1; bValid && k <= Extra; ++k)
			{
				if ((S[i + k] & 0xC0) != 0x80)
				{
					bValid = false;
				}
				else
				{
					CodePoint = (CodePoint << 6) | (S[i + k] & 0x3F);
				}
			}
			if (!bValid || CodePoint < Min)
			{
				Out.push_back(char16_t(0xFFFD));
				++i;
				continue;
			}
			AppendUtf16FromCodePoint(Out, CodePoint);
			i += Extra + 1;
		}
		return Out;
	}

	std::string Utf16ToUtf8(const char16_t* Source, size_t Len)
	{
		std::string Out;
		Out.reserve(Len);
		for (size_t i = 0; i < Len; ++i)
		{
			uint32 CodePoint = Source[i];
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && i + 1 < Len && Source[i + 1] >= 0xDC00 && Source[i + 1] <= 0xDFFF)
			{
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Source[i + 1] - 0xDC00);
				++i;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				CodePoint = 0xFFFD;
			}
			AppendUtf8FromCodePoint(Out, CodePoint);
		}
		return Out;
	}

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

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source)
	: Converted(Source ? Utf16ToUtf8(Source, FCString::Strlen(Source)) : std::string())
{
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source, int32 SourceLen)
	: Converted(Utf16ToUtf8(Source, SourceLen))
{
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source)
	: Converted(Source ? Utf8ToUtf16(Source, std::strlen(Source)) : std::u16string())
{
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLen)
	: Converted(Utf8ToUtf16(Source, SourceLen))
{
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
			case TEXT('\\'): Result += TEXT("\\\\"); break;
			case TEXT('\n'): Result += TEXT("\\n"); break;
			case TEXT('\r'): Result += TEXT("\\r"); break;
			case TEXT('\t'): Result += TEXT("\\t"); break;
			case TEXT('"'): Result += TEXT("\\\""); break;
			case TEXT('\''): Result += TEXT("\\'"); break;
			default: Result.AppendChar(Char); break;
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

FString FString::Printf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	FString Result;
	for (const TCHAR* P = Fmt; *P; ++P)
	{
		if (*P != TEXT('%'))
		{
			Result.AppendChar(*P);
			continue;
		}
		++P;
		if (*P == TEXT('%'))
		{
			Result.AppendChar(TEXT('%'));
			continue;
		}
		// Flags, width, precision and length, passed on to the C formatter for numbers.
		std::string CFormat = "%";
		int32 Width = 0;
		bool bLeftAlign = false;
		while (*P == TEXT('-') || *P == TEXT('+') || *P == TEXT(' ') || *P == TEXT('0') || *P == TEXT('#'))
		{
			bLeftAlign |= *P == TEXT('-');
			CFormat.push_back(char(*P++));
		}
		if (*P == TEXT('*'))
		{
			Width = va_arg(Args, int);
			CFormat += std::to_string(Width);
			++P;
		}
		while (FChar::IsDigit(*P))
		{
			Width = Width * 10 + (*P - TEXT('0'));
			CFormat.push_back(char(*P++));
		}
		if (*P == TEXT('.'))
		{
			CFormat.push_back(char(*P++));
			if (*P == TEXT('*'))
			{
				CFormat += std::to_string(va_arg(Args, int));
				++P;
			}
			while (FChar::IsDigit(*P))
			{
				CFormat.push_back(char(*P++));
			}
		}
		int32 LongCount = 0;
		bool bSizeT = false;
		while (*P == TEXT('l') || *P == TEXT('h') || *P == TEXT('z') || *P == TEXT('j') || *P == TEXT('I'))
		{
			if (*P == TEXT('l'))
			{
				++LongCount;
			}
			else if (*P == TEXT('z'))
			{
				bSizeT = true;
			}
			else if (*P == TEXT('I') && P[1] == TEXT('6') && P[2] == TEXT('4'))
			{
				LongCount = 2;
				P += 2;
			}
			++P;
		}
		char Buffer[128];
		const TCHAR Conversion = *P;
		switch (Conversion)
		{
			case TEXT('d'):
			case TEXT('i'):
			{
				CFormat += "lld";
				const long long Value = LongCount >= 2 ? va_arg(Args, long long) : (LongCount == 1 || bSizeT) ? (long long)va_arg(Args, long) : (long long)va_arg(Args, int);
				std::snprintf(Buffer, sizeof(Buffer), CFormat.c_str(), Value);
				Result += Buffer;
				break;
			}
			case TEXT('u'):
			case TEXT('x'):
			case TEXT('X'):
			case TEXT('o'):
			{
				CFormat += "ll";
				CFormat.push_back(char(Conversion));
				const unsigned long long Value = LongCount >= 2 ? va_arg(Args, unsigned long long) : (LongCount == 1 || bSizeT) ? (unsigned long long)va_arg(Args, unsigned long) : (unsigned long long)va_arg(Args, unsigned int);
				std::snprintf(Buffer, sizeof(Buffer), CFormat.c_str(), Value);
				Result += Buffer;
				break;
			}
			case TEXT('f'):
			case TEXT('F'):
			case TEXT('e'):
			case TEXT('E'):
			case TEXT('g'):
			case TEXT('G'):
			{
				CFormat.push_back(char(Conversion));
				const double Value = va_arg(Args, double);
				std::vector<char> Big(std::snprintf(nullptr, 0, CFormat.c_str(), Value) + 1);
				std::snprintf(Big.data(), Big.size(), CFormat.c_str(), Value);
				Result += Big.data();
				break;
			}
			case TEXT('p'):
			{
				std::snprintf(Buffer, sizeof(Buffer), "%p", va_arg(Args, void*));
				Result += Buffer;
				break;
			}
			case TEXT('c'):
			{
				const TCHAR Char = TCHAR(va_arg(Args, int));
				const int32 Pad = Width > 1 ? Width - 1 : 0;
				if (!bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				Result.AppendChar(Char);
				if (bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				break;
			}
			case TEXT('s'):
			{
				const TCHAR* Str = va_arg(Args, const TCHAR*);
				const FString Value(Str ? Str : TEXT("(null)"));
				const int32 Pad = Width > Value.Len() ? Width - Value.Len() : 0;
				if (!bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				Result += Value;
				if (bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				break;
			}
			default:
				// An unknown conversion is copied as written, as the engine's formatter does.
				Result.AppendChar(TEXT('%'));
				if (Conversion)
				{
					Result.AppendChar(Conversion);
				}
				break;
		}
		if (!*P)
		{
			break;
		}
	}
	va_end(Args);
	return Result;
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
