// Regular expressions in ICU syntax, as each engine line declares them. A pattern that does not
// compile matches nothing. Like the engine's, a search has no time or stack bound of its own: a
// caller that searches with a user's pattern must bound the work itself.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"
#include "Runtime/Launch/Resources/Version.h"

class FRegexPatternImplementation;
class FRegexMatcherImplementation;

#if ENGINE_MAJOR_VERSION >= 5
#include "Misc/EnumClassFlags.h"

enum class ERegexPatternFlags
{
	None = 0,
	CaseInsensitive = (1 << 0),
};
ENUM_CLASS_FLAGS(ERegexPatternFlags);
#endif

class CORE_API FRegexPattern
{
	friend class FRegexMatcher;

public:
#if ENGINE_MAJOR_VERSION >= 5
	explicit FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags = ERegexPatternFlags::None);

	FRegexPattern(const FRegexPattern&) = default;
	FRegexPattern& operator=(const FRegexPattern&) = default;
	FRegexPattern(FRegexPattern&&) = default;
	FRegexPattern& operator=(FRegexPattern&&) = default;
#else
	FRegexPattern(const FString& SourceString);
#endif

private:
	TSharedRef<FRegexPatternImplementation> Implementation;
};

class CORE_API FRegexMatcher
{
public:
	FRegexMatcher(const FRegexPattern& SourcePattern, const FString& Input);
#if ENGINE_MAJOR_VERSION >= 5
	FRegexMatcher(FRegexPattern&& SourcePattern, const FString& Input);

	FRegexMatcher(const FRegexMatcher&) = delete;
	FRegexMatcher& operator=(const FRegexMatcher&) = delete;
	FRegexMatcher(FRegexMatcher&&) = default;
	FRegexMatcher& operator=(FRegexMatcher&&) = default;
#endif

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
