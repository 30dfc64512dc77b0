#include "CoreMinimal.h"
#include "Async/Async.h"
#include "HAL/PlatformProcess.h"
#include "Internationalization/Regex.h"

#include <gtest/gtest.h>

namespace
{
	bool Finds(const TCHAR* Pattern, const TCHAR* Input)
	{
		FRegexMatcher Matcher(FRegexPattern(Pattern), Input);
		return Matcher.FindNext();
	}
}

TEST(RegexTests, SearchesWithIcuSyntax)
{
	const struct
	{
		const TCHAR* Pattern;
		const TCHAR* Input;
		bool bFound;
	} Cases[] = {
		{ TEXT("hips|pelvis"), TEXT("pelvis"), true },
		{ TEXT("hips|pelvis"), TEXT("spine"), false },
		{ TEXT("arm"), TEXT("lowerarm_l"), true },
		{ TEXT("hand([^timrp]|$)"), TEXT("hand_r"), true },
		{ TEXT("hand([^timrp]|$)"), TEXT("righthand"), true },
		{ TEXT("hand([^timrp]|$)"), TEXT("righthandthumb1"), false },
		{ TEXT("^spine$"), TEXT("spine_01"), false },
		{ TEXT("Spine"), TEXT("spine"), false },
		{ TEXT("("), TEXT("("), false },
		{ TEXT("[unclosed"), TEXT("[unclosed"), false },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Finds(Case.Pattern, Case.Input), Case.bFound) << TCHAR_TO_UTF8(Case.Pattern) << " on " << TCHAR_TO_UTF8(Case.Input);
	}
#if ENGINE_MAJOR_VERSION >= 5
	EXPECT_TRUE(FRegexMatcher(FRegexPattern(TEXT("SPINE"), ERegexPatternFlags::CaseInsensitive), TEXT("spine_01")).FindNext());
#endif
}

TEST(RegexTests, ReportsPositionsAndFindsSuccessiveMatches)
{
	FRegexMatcher Matcher(FRegexPattern(TEXT("_(\\d+)")), TEXT("thumb_01_l_2"));
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetMatchBeginning(), 5);
	EXPECT_EQ(Matcher.GetCaptureGroup(1), FString(TEXT("01")));
	ASSERT_TRUE(Matcher.FindNext());
	EXPECT_EQ(Matcher.GetCaptureGroup(1), FString(TEXT("2")));
	EXPECT_FALSE(Matcher.FindNext());
}

TEST(TaskTests, MainThreadTasksWaitForThePump)
{
	int32 Runs = 0;
	Async(EAsyncExecution::TaskGraphMainThread, [&Runs]() { ++Runs; });
	EXPECT_EQ(Runs, 0);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_EQ(Runs, 1);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_EQ(Runs, 1);
}
