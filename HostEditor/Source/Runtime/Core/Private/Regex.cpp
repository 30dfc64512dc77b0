#include "Internationalization/Regex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace
{
	icu::UnicodeString ToUnicodeString(const FString& Source)
	{
		return icu::UnicodeString(reinterpret_cast<const UChar*>(*Source), Source.Len());
	}
}

class FRegexPatternImplementation
{
public:
	std::unique_ptr<icu::RegexPattern> ICUPattern;
};

class FRegexMatcherImplementation
{
public:
	std::unique_ptr<icu::RegexMatcher> ICUMatcher;
	icu::UnicodeString Input;
	int32 BeginLimit = 0;
	int32 EndLimit = 0;
};

#if ENGINE_MAJOR_VERSION >= 5
FRegexPattern::FRegexPattern(const FString& SourceString, ERegexPatternFlags Flags)
#else
FRegexPattern::FRegexPattern(const FString& SourceString)
#endif
	: Implementation(MakeShared<FRegexPatternImplementation>())
{
	UErrorCode Status = U_ZERO_ERROR;
	UParseError ParseError;
#if ENGINE_MAJOR_VERSION >= 5
	const uint32_t ICUFlags = EnumHasAnyFlags(Flags, ERegexPatternFlags::CaseInsensitive) ? UREGEX_CASE_INSENSITIVE : 0;
#else
	const uint32_t ICUFlags = 0;
#endif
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
			Implementation->ICUMatcher = std::move(Matcher);
		}
	}
}

#if ENGINE_MAJOR_VERSION >= 5
FRegexMatcher::FRegexMatcher(FRegexPattern&& SourcePattern, const FString& Input)
	: FRegexMatcher(static_cast<const FRegexPattern&>(SourcePattern), Input)
{
}
#endif

bool FRegexMatcher::FindNext()
{
	icu::RegexMatcher* Matcher = Implementation->ICUMatcher.get();
	if (!Matcher)
	{
		return false;
	}
	UErrorCode Status = U_ZERO_ERROR;
	const bool bFound = Matcher->find(Status);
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
