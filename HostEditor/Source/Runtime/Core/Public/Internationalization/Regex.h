// Regular expressions in ICU syntax. A pattern that does not compile matches nothing. Matching is
// bounded in time: a match that runs past its budget reports no match, and a pattern that ran out of
// time once reports no match for every later search, so a pathological user pattern cannot freeze
// the editor.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

enum class ERegexPatternFlags
{
	None = 0,
	CaseInsensitive = (1 << 0),
};

class FRegexPatternImplementation;
class FRegexMatcherImplementation;

class CORE_API FRegexPattern
{
	friend class FRegexMatcher;

public:
	explicit FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags = ERegexPatternFlags::None);
	FRegexPattern(const FRegexPattern&) = default;
	FRegexPattern(FRegexPattern&&) = default;
	FRegexPattern& operator=(const FRegexPattern&) = default;
	FRegexPattern& operator=(FRegexPattern&&) = default;

private:
	TSharedRef<FRegexPatternImplementation> Implementation;
};

class CORE_API FRegexMatcher
{
public:
	FRegexMatcher(const FRegexPattern& SourcePattern, const FString& Input);
	FRegexMatcher(const FRegexPattern& SourcePattern, FString&& Input);

	/** Searches for the next match from the current position. */
	bool FindNext();
	int32 GetMatchBeginning();
	int32 GetMatchEnding();
	int32 GetCaptureGroupBeginning(const int32 Index);
	int32 GetCaptureGroupEnding(const int32 Index);
	FString GetCaptureGroup(const int32 Index);
	int32 GetBeginLimit();
	int32 GetEndLimit();
	void SetLimits(const int32 BeginIndex, const int32 EndIndex);

private:
	FRegexPattern Pattern;
	TSharedRef<FRegexMatcherImplementation> Implementation;
};
