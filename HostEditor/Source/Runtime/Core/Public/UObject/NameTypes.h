// The engine's name: an index into a global name table plus a number suffix. Names compare without
// regard to letter case; each name keeps the letter case it was made with for display, as editor
// builds of the engine do.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

enum EName
{
	NAME_None = 0,
};

enum EFindName
{
	/** Find a name; return NAME_None if it does not exist. */
	FNAME_Find,
	/** Find a name or add it if it does not exist. */
	FNAME_Add,
};

/** The longest name the table takes, terminator included. */
#define NAME_SIZE 1024
#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x)-1)
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)

class CORE_API FName
{
public:
	FName()
		: ComparisonIndex(0)
		, DisplayIndex(0)
		, Number(NAME_NO_NUMBER_INTERNAL)
	{
	}
	FName(EName N)
		: ComparisonIndex(int32(N))
		, DisplayIndex(int32(N))
		, Number(NAME_NO_NUMBER_INTERNAL)
	{
	}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	/** A name with an explicit internal number, as the engine's FName(Name, Number) takes it. */
	FName(const TCHAR* Name, int32 InNumber);
	FName(const FName& Other, int32 InNumber)
		: ComparisonIndex(Other.ComparisonIndex)
		, DisplayIndex(Other.DisplayIndex)
		, Number(InNumber)
	{
	}

	FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	FString GetPlainNameString() const;
	FORCEINLINE int32 GetNumber() const { return Number; }
	FORCEINLINE void SetNumber(int32 NewNumber) { Number = NewNumber; }
	FORCEINLINE int32 GetComparisonIndex() const { return ComparisonIndex; }
	FORCEINLINE int32 GetDisplayIndex() const { return DisplayIndex; }
	FORCEINLINE bool IsNone() const { return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL; }
	FORCEINLINE bool IsValid() const { return true; }

	FORCEINLINE bool operator==(const FName& Other) const { return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number; }
	FORCEINLINE bool operator!=(const FName& Other) const { return !(*this == Other); }
	FORCEINLINE bool operator==(EName Other) const { return *this == FName(Other); }
	FORCEINLINE bool operator!=(EName Other) const { return !(*this == Other); }
	/** Compares with a string without regard to letter case, number suffix included. */
	bool operator==(const TCHAR* Other) const;
	bool operator!=(const TCHAR* Other) const { return !(*this == Other); }

	/** Orders alphabetically, ignoring case. */
	bool LexicalLess(const FName& Other) const;
	/** Orders by index: fast, stable within a run, not alphabetical. */
	FORCEINLINE bool FastLess(const FName& Other) const
	{
		return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number;
	}
	int32 Compare(const FName& Other) const;
	bool operator<(const FName& Other) const { return LexicalLess(Other); }

	/** Number of distinct display strings in the name table. */
	static int32 GetNameTableSize();

private:
	void Init(const TCHAR* Name, int32 Len, int32 InNumber, EFindName FindType, bool bSplitNumber);

	int32 ComparisonIndex;
	int32 DisplayIndex;
	int32 Number;
};

FORCEINLINE uint32 GetTypeHash(const FName& Name)
{
	return uint32(Name.GetComparisonIndex()) * 0x9E3779B1u + uint32(Name.GetNumber());
}

FORCEINLINE FString LexToString(const FName& Name)
{
	return Name.ToString();
}

FORCEINLINE void LexFromString(FName& OutValue, const TCHAR* Buffer)
{
	OutValue = FName(Buffer);
}

/** Ordering helpers for sorting names. */
struct FNameLexicalLess
{
	FORCEINLINE bool operator()(const FName& A, const FName& B) const { return A.LexicalLess(B); }
};
struct FNameFastLess
{
	FORCEINLINE bool operator()(const FName& A, const FName& B) const { return A.FastLess(B); }
};
