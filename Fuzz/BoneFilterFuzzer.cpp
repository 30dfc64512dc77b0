// The bone picker's filter over any filter text and any bone names, against the plain rule: every
// candidate whose lower-cased name holds a match of the lower-cased filter passes, in source order.
// The plain rule is run on ICU itself with a small time limit, so that a search long enough to bring
// the editor's filter near its own bound is seen as such: the editor's filter may then pass nothing,
// and its answer is not compared.
#include "FuzzInput.h"
#include "HAL/PlatformTime.h"
#include "VexorBoneNames.h"

#include <memory>
#include <unicode/regex.h>

namespace
{
	// A few milliseconds of matching for one name, far inside the editor's bound for the whole call.
	const int32_t MatchTimeLimit = 2;
	// The filter's bound on one call, as its header gives it.
	const double FilterTimeBoundSeconds = 0.2;
	const int32_t MatchStackLimit = 1024 * 1024;

	icu::UnicodeString ToUnicode(const FString& Text)
	{
		return icu::UnicodeString(reinterpret_cast<const UChar*>(*Text), Text.Len());
	}

	/** The names that pass by the plain rule; false when a search ran past the limits above. */
	bool PlainFilter(const TArray<FString>& Candidates, const FString& Filter, TArray<FString>& OutPassing)
	{
		if (Filter.IsEmpty())
		{
			OutPassing = Candidates;
			return true;
		}
		UErrorCode Status = U_ZERO_ERROR;
		UParseError ParseError;
		std::unique_ptr<icu::RegexPattern> Pattern(icu::RegexPattern::compile(ToUnicode(Filter.ToLower()), 0, ParseError, Status));
		if (U_FAILURE(Status))
		{
			return true;
		}
		for (const FString& Candidate : Candidates)
		{
			const icu::UnicodeString Input = ToUnicode(Candidate.ToLower());
			std::unique_ptr<icu::RegexMatcher> Matcher(Pattern->matcher(Input, Status));
			Matcher->setTimeLimit(MatchTimeLimit, Status);
			Matcher->setStackLimit(MatchStackLimit, Status);
			const bool bFound = Matcher->find(Status);
			if (Status == U_REGEX_TIME_OUT || Status == U_REGEX_STACK_OVERFLOW)
			{
				return false;
			}
			if (U_SUCCESS(Status) && bFound)
			{
				OutPassing.Add(Candidate);
			}
			Status = U_ZERO_ERROR;
		}
		return true;
	}

	FString Describe(const FString& Filter, const TArray<FString>& Candidates, const TArray<FString>& Expected, const TArray<FString>& Actual)
	{
		auto List = [](const TArray<FString>& Names)
		{
			TArray<FString> Escaped;
			for (const FString& Name : Names)
			{
				Escaped.Add(FFuzzInput::Escape(Name));
			}
			return TEXT("[") + FString::Join(Escaped, TEXT(", ")) + TEXT("]");
		};
		return TEXT("filter \"") + FFuzzInput::Escape(Filter) + TEXT("\" over ") + List(Candidates) + TEXT(": expected ") + List(Expected) + TEXT(", got ") + List(Actual);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFuzzInput Input(Data, Size);
	const bool bGiveEmptyList = Input.ConsumeBool();
	const FString Filter = Input.ConsumeLine(64);
	TArray<TSharedPtr<FName>> SkeletonBoneNames;
	while (!Input.IsEmpty() && SkeletonBoneNames.Num() < 64)
	{
		const FString Text = Input.ConsumeLine(64);
		SkeletonBoneNames.Add(MakeShared<FName>(Text.Len(), *Text));
	}
	const bool bUseSkeleton = SkeletonBoneNames.Num() > 0;

	TArray<FString> Candidates;
	if (bUseSkeleton)
	{
		for (const TSharedPtr<FName>& Name : SkeletonBoneNames)
		{
			Candidates.Add(Name->ToString());
		}
	}
	else
	{
		for (const FName& Name : DefaultTargetBoneNames)
		{
			Candidates.Add(Name.ToString());
		}
	}

	TArray<TSharedPtr<FName>> Filtered;
	const double Start = FPlatformTime::Seconds();
	FilterBoneNames(bUseSkeleton || bGiveEmptyList ? &SkeletonBoneNames : nullptr, FText::FromString(Filter), Filtered);
	// The filter gives up on a call that runs past its time bound; on a machine slowed by the
	// sanitizers and other work a call the plain rule finishes can get there too.
	const bool bMayHaveGivenUp = Filtered.Num() == 0 && FPlatformTime::Seconds() - Start >= FilterTimeBoundSeconds;

	TArray<FString> Actual;
	for (const TSharedPtr<FName>& Name : Filtered)
	{
		if (!Name.IsValid())
		{
			FFuzzInput::Fail("every result is a name", Filter);
		}
		if (SkeletonBoneNames.Contains(Name))
		{
			FFuzzInput::Fail("results are shared names of their own", Name->ToString());
		}
		Actual.Add(Name->ToString());
	}

	TArray<FString> Expected;
	if (PlainFilter(Candidates, Filter, Expected) && !bMayHaveGivenUp)
	{
		// A passing name is handed out as the name its string reads as.
		for (FString& Name : Expected)
		{
			Name = FName(*Name).ToString();
		}
		bool bSame = Expected.Num() == Actual.Num();
		for (int32 Index = 0; bSame && Index < Expected.Num(); ++Index)
		{
			bSame = Expected[Index].Equals(Actual[Index], ESearchCase::CaseSensitive);
		}
		if (!bSame)
		{
			FFuzzInput::Fail("the filter passes what the plain rule passes", Describe(Filter, Candidates, Expected, Actual));
		}
	}
	else
	{
		// Past a limit: whatever passes must still be candidates, in their order.
		int32 Next = 0;
		for (const FString& Name : Actual)
		{
			while (Next < Candidates.Num() && !FName(*Candidates[Next]).ToString().Equals(Name, ESearchCase::CaseSensitive))
			{
				++Next;
			}
			if (Next++ >= Candidates.Num())
			{
				FFuzzInput::Fail("results are candidates in source order", Describe(Filter, Candidates, Expected, Actual));
			}
		}
	}
	return 0;
}
