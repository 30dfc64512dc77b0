#include "Internationalization/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <atomic>
#include <memory>

namespace
{
	/**
	 * Work budget of one search, in ICU's time-limit units (each roughly a few milliseconds of
	 * matching). Real bone-name patterns finish in a tiny fraction of one unit.
	 */
	const int32_t MatchTimeLimit = 2;
	/** Backtracking stack of one search; past it the search fails instead of growing further. */
	const int32_t MatchStackLimit = 1024 * 1024;

	icu::UnicodeString ToUnicodeString(const FString& Source)
	{
		return icu::UnicodeString(reinterpret_cast<const UChar*>(*Source), Source.Len());
	}
}

class FRegexPatternImplementation
{
public:
	std::unique_ptr<icu::RegexPattern> ICUPattern;
	/** Set once a search of this pattern ran out of time; every later search then reports no match. */
	std::atomic<bool> bExhausted{ false };
};

class FRegexMatcherImplementation
{
public:
	std::unique_ptr<icu::RegexMatcher> ICUMatcher;
	icu::UnicodeString Input;
	int32 BeginLimit = 0;
	int32 EndLimit = 0;
};

FRegexPattern::FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags)
	: Implementation(MakeShared<FRegexPatternImplementation>())
{
	UErrorCode Status = U_ZERO_ERROR;
	UParseError ParseError;
	const uint32_t ICUFlags = (int32(Flags) & int32(ERegexPatternFlags::CaseInsensitive)) ? UREGEX_CASE_INSENSITIVE : 0;
	std::unique_ptr<icu::RegexPattern> Compiled(icu::RegexPattern::compile(ToUnicodeString(SourceString), ICUFlags, ParseError, Status));
	if (U_SUCCESS(Status))
	{
		Implementation->ICUPattern = std::move(Compiled);
	}
}

FRegexMatcher::FRegexMatcher(const FRegexPattern& SourcePattern, const FString& Input)
	: Pattern(SourcePattern)
	, Implementation(MakeShared<FRegexMatcherImplementation>())
{
	Implementation->Input = ToUnicodeString(Input);
	Implementation->EndLimit = Input.Len();
	if (Pattern.Implementation->ICUPattern)
	{
		UErrorCode Status = U_ZERO_ERROR;
		std::unique_ptr<icu::RegexMatcher> Matcher(Pattern.Implementation->ICUPattern->matcher(Implementation->Input, Status));
		if (U_SUCCESS(Status))
		{
			Matcher->setTimeLimit(MatchTimeLimit, Status);
			Matcher->setStackLimit(MatchStackLimit, Status);
			Implementation->ICUMatcher = std::move(Matcher);
		}
	}
}

FRegexMatcher::FRegexMatcher(const FRegexPattern& SourcePattern, FString&& Input)
	: FRegexMatcher(SourcePattern, static_cast<const FString&>(Input))
{
}

bool FRegexMatcher::FindNext()
{
	icu::RegexMatcher* Matcher = Implementation->ICUMatcher.get();
	if (!Matcher || Pattern.Implementation->bExhausted.load(std::memory_order_relaxed))
	{
		return false;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const bool bFound = Matcher->find(Status);
	if (Status == U_REGEX_TIME_OUT || Status == U_REGEX_STACK_OVERFLOW)
	{
		Pattern.Implementation->bExhausted.store(true, std::memory_order_relaxed);
		return false;
	}
	return U_SUCCESS(Status) && bFound;
}

int32 FRegexMatcher::GetMatchBeginning()
{
	return GetCaptureGroupBeginning(0);
}

int32 FRegexMatcher::GetMatchEnding()
{
	return GetCaptureGroupEnding(0);
}

int32 FRegexMatcher::GetCaptureGroupBeginning(const int32 Index)
{
	if (!Implementation->ICUMatcher)
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Result = Implementation->ICUMatcher->start(Index, Status);
	return U_SUCCESS(Status) ? Result : INDEX_NONE;
}

int32 FRegexMatcher::GetCaptureGroupEnding(const int32 Index)
{
	if (!Implementation->ICUMatcher)
	{
		return INDEX_NONE;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const int32 Result = Implementation->ICUMatcher->end(Index, Status);
	return U_SUCCESS(Status) ? Result : INDEX_NONE;
}

FString FRegexMatcher::GetCaptureGroup(const int32 Index)
{
	const int32 Begin = GetCaptureGroupBeginning(Index);
	const int32 End = GetCaptureGroupEnding(Index);
	if (Begin == INDEX_NONE || End == INDEX_NONE || End < Begin)
	{
		return FString();
	}
	const icu::UnicodeString Group(Implementation->Input, Begin, End - Begin);
	return FString(Group.length(), reinterpret_cast<const TCHAR*>(Group.getBuffer()));
}

int32 FRegexMatcher::GetBeginLimit()
{
	return Implementation->BeginLimit;
}

int32 FRegexMatcher::GetEndLimit()
{
	return Implementation->EndLimit;
}

void FRegexMatcher::SetLimits(const int32 BeginIndex, const int32 EndIndex)
{
	Implementation->BeginLimit = BeginIndex;
	Implementation->EndLimit = EndIndex;
	if (Implementation->ICUMatcher)
	{
		UErrorCode Status = U_ZERO_ERROR;
		Implementation->ICUMatcher->region(BeginIndex, EndIndex, Status);
	}
}
