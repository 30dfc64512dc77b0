// The engine's string: UTF-16 TCHARs, case-insensitive operator==, and the operations of FString.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/CString.h"

#include <string>

namespace ESearchCase
{
	enum Type
	{
		CaseSensitive,
		IgnoreCase,
	};
}

namespace ESearchDir
{
	enum Type
	{
		FromStart,
		FromEnd,
	};
}

class CORE_API FString
{
public:
	typedef TCHAR ElementType;

	FString() = default;
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;
	FString(const TCHAR* Str);
	/** Widens an ANSI or UTF-8 string. */
	FString(const ANSICHAR* Str);
	FString(int32 Len, const TCHAR* Str);
	explicit FString(const std::u16string& Str)
		: Data(Str)
	{
	}
	explicit FString(std::u16string&& Str)
		: Data(MoveTemp(Str))
	{
	}
	FString& operator=(const TCHAR* Str);

	/** Null-terminated characters; never null. */
	FORCEINLINE const TCHAR* operator*() const { return Data.c_str(); }
	FORCEINLINE int32 Len() const { return (int32)Data.size(); }
	FORCEINLINE bool IsEmpty() const { return Data.empty(); }
	FORCEINLINE bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	FORCEINLINE TCHAR& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}
	FORCEINLINE const TCHAR& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return Data[Index];
	}
	void Empty(int32 Slack = 0);
	void Reset(int32 NewReservedSize = 0);
	void Reserve(int32 CharacterCount) { Data.reserve(CharacterCount); }

	FString& Append(const TCHAR* Text, int32 Count);
	FString& Append(const FString& Text);
	FString& AppendChar(TCHAR InChar);
	FString& operator+=(const FString& Str) { return Append(Str); }
	FString& operator+=(const TCHAR* Str);
	FString& operator+=(TCHAR Char) { return AppendChar(Char); }
	FString& operator/=(const FString& Str);

	friend CORE_API FString operator+(const FString& Lhs, const FString& Rhs);
	friend CORE_API FString operator+(const FString& Lhs, const TCHAR* Rhs);
	friend CORE_API FString operator+(const TCHAR* Lhs, const FString& Rhs);
	friend CORE_API FString operator/(const FString& Lhs, const FString& Rhs);

	/** Case-insensitive, as the engine's FString comparison operators are. */
	friend CORE_API bool operator==(const FString& Lhs, const FString& Rhs);
	friend CORE_API bool operator==(const FString& Lhs, const TCHAR* Rhs);
	friend CORE_API bool operator==(const TCHAR* Lhs, const FString& Rhs);
	friend FORCEINLINE bool operator!=(const FString& Lhs, const FString& Rhs) { return !(Lhs == Rhs); }
	friend FORCEINLINE bool operator!=(const FString& Lhs, const TCHAR* Rhs) { return !(Lhs == Rhs); }
	friend FORCEINLINE bool operator!=(const TCHAR* Lhs, const FString& Rhs) { return !(Lhs == Rhs); }
	friend CORE_API bool operator<(const FString& Lhs, const FString& Rhs);

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	FString ToLower() const&;
	FString ToLower() &&;
	void ToLowerInline();
	FString ToUpper() const&;
	void ToUpperInline();
	FString TrimStartAndEnd() const&;
	void TrimStartAndEndInline();
	FString TrimStart() const&;
	void TrimStartInline();
	FString TrimEnd() const&;
	void TrimEndInline();
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;

	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	FString Mid(int32 Start, int32 Count = MAX_int32) const;

	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(*SubStr, SearchCase, SearchDir, StartPosition);
	}
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return Find(SubStr, SearchCase) != INDEX_NONE; }
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return Find(*SubStr, SearchCase) != INDEX_NONE; }
	bool FindChar(TCHAR InChar, int32& Index) const;
	bool FindLastChar(TCHAR InChar, int32& Index) const;
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delim, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	FString ReplaceCharWithEscapedChar() const;
	bool IsNumeric() const;
	bool ToBool() const;

	/** printf-style formatting; %s takes a TCHAR string. */
	static FString Printf(const TCHAR* Fmt, ...);
	static FString FromInt(int32 Num);
	static FString SanitizeFloat(double InFloat, int32 InMinFractionalDigits = 1);
	static FString Join(const TArray<FString>& Parts, const TCHAR* Separator);
	static FString ChrN(int32 NumCharacters, TCHAR Char);

	/** Host-side access to the characters, for I/O and conversions. */
	FORCEINLINE const std::u16string& GetStdString() const { return Data; }

	typedef std::u16string::iterator RangedForIteratorType;
	typedef std::u16string::const_iterator RangedForConstIteratorType;
	FORCEINLINE RangedForIteratorType begin() { return Data.begin(); }
	FORCEINLINE RangedForIteratorType end() { return Data.end(); }
	FORCEINLINE RangedForConstIteratorType begin() const { return Data.begin(); }
	FORCEINLINE RangedForConstIteratorType end() const { return Data.end(); }

private:
	std::u16string Data;
};

/** Case-insensitive, as the engine hashes strings for its containers. */
CORE_API uint32 GetTypeHash(const FString& S);

CORE_API FString LexToString(int32 Value);
CORE_API FString LexToString(bool Value);
CORE_API FString LexToString(float Value);
CORE_API FString LexToString(const FString& Value);
CORE_API void LexFromString(int32& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(float& OutValue, const TCHAR* Buffer);
CORE_API void LexFromString(bool& OutValue, const TCHAR* Buffer);

/** UTF-8 and UTF-16 conversions; invalid sequences become U+FFFD. */
class CORE_API FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Source);
	FTCHARToUTF8(const TCHAR* Source, int32 SourceLen);
	const ANSICHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return (int32)Converted.size(); }

private:
	std::string Converted;
};

class CORE_API FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Source);
	FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLen);
	const TCHAR* Get() const { return Converted.c_str(); }
	int32 Length() const { return (int32)Converted.size(); }

private:
	std::u16string Converted;
};

#define TCHAR_TO_UTF8(Str) (FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) (FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) TCHAR_TO_UTF8(Str)
#define ANSI_TO_TCHAR(Str) UTF8_TO_TCHAR(Str)
