#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
	struct FNameEqualityCase
	{
		const TCHAR* A;
		const TCHAR* B;
		bool bEqual;
	};

	class NameEqualityTest : public ::testing::TestWithParam<FNameEqualityCase>
	{
	};
}

TEST_P(NameEqualityTest, ComparesWithoutLetterCaseAndWithNumberSuffix)
{
	const FNameEqualityCase& Case = GetParam();
	EXPECT_EQ(FName(Case.A) == FName(Case.B), Case.bEqual) << FString(Case.A).GetStdString().size();
	if (Case.bEqual)
	{
		EXPECT_EQ(GetTypeHash(FName(Case.A)), GetTypeHash(FName(Case.B)));
	}
}

INSTANTIATE_TEST_SUITE_P(Names, NameEqualityTest,
	::testing::Values(
		FNameEqualityCase{ TEXT("spine_01"), TEXT("Spine_01"), true },
		FNameEqualityCase{ TEXT("spine_01"), TEXT("spine_1"), false },
		FNameEqualityCase{ TEXT("spine_1"), TEXT("SPINE_1"), true },
		FNameEqualityCase{ TEXT("spine_1"), TEXT("spine_2"), false },
		FNameEqualityCase{ TEXT("LeftHand"), TEXT("lefthand"), true },
		FNameEqualityCase{ TEXT("LeftHand"), TEXT("LeftHand "), false },
		FNameEqualityCase{ TEXT(""), TEXT("None"), true },
		FNameEqualityCase{ TEXT("none"), TEXT(""), true },
		FNameEqualityCase{ TEXT("bone_0"), TEXT("bone_00"), false },
		FNameEqualityCase{ TEXT("Hips"), TEXT("Hips_0"), false }));

TEST(NameTests, NumberSuffixIsParsedAsTheEngineDoes)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Plain;
		int32 Number;
	};
	const FCase Cases[] = {
		{ TEXT("spine_01"), TEXT("spine_01"), NAME_NO_NUMBER_INTERNAL },
		{ TEXT("spine_1"), TEXT("spine"), NAME_EXTERNAL_TO_INTERNAL(1) },
		{ TEXT("bone_0"), TEXT("bone"), NAME_EXTERNAL_TO_INTERNAL(0) },
		{ TEXT("thumb_03_l"), TEXT("thumb_03_l"), NAME_NO_NUMBER_INTERNAL },
		{ TEXT("Spine1"), TEXT("Spine1"), NAME_NO_NUMBER_INTERNAL },
		{ TEXT("_5"), TEXT("_5"), NAME_NO_NUMBER_INTERNAL },
		{ TEXT("x_2147483647"), TEXT("x_2147483647"), NAME_NO_NUMBER_INTERNAL },
		{ TEXT("x_2147483646"), TEXT("x"), NAME_EXTERNAL_TO_INTERNAL(2147483646) },
		{ TEXT("x_12345678901"), TEXT("x_12345678901"), NAME_NO_NUMBER_INTERNAL },
	};
	for (const FCase& Case : Cases)
	{
		const FName Name(Case.Text);
		EXPECT_EQ(Name.GetPlainNameString(), FString(Case.Plain)) << FTCHARToUTF8(Case.Text).Get();
		EXPECT_EQ(Name.GetNumber(), Case.Number) << FTCHARToUTF8(Case.Text).Get();
		EXPECT_TRUE(Name.ToString().Equals(FString(Case.Text), ESearchCase::CaseSensitive)) << FTCHARToUTF8(Case.Text).Get();
	}
}

TEST(NameTests, KeepsItsOwnLetterCaseForDisplay)
{
	const FName Lower(TEXT("pelvis_display"));
	const FName Upper(TEXT("Pelvis_Display"));
	EXPECT_EQ(Lower, Upper);
	EXPECT_TRUE(Lower.ToString().Equals(TEXT("pelvis_display"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Upper.ToString().Equals(TEXT("Pelvis_Display"), ESearchCase::CaseSensitive));
}

TEST(NameTests, NoneNameFromEmptyString)
{
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	EXPECT_TRUE(FName().IsNone());
	EXPECT_EQ(FName(TEXT("")), FName(NAME_None));
	EXPECT_EQ(FName(NAME_None).ToString(), FString(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("Hips")).IsNone());
}

TEST(NameTests, FindDoesNotAdd)
{
	EXPECT_TRUE(FName(TEXT("NeverAddedBeforeThisTest"), FNAME_Find).IsNone());
	const FName Added(TEXT("NeverAddedBeforeThisTest"));
	EXPECT_EQ(FName(TEXT("neveraddedbeforethistest"), FNAME_Find), Added);
}

TEST(NameTests, OverlongNameIsReplacedRatherThanTruncatedSilently)
{
	const FString Long = FString::ChrN(NAME_SIZE + 10, TEXT('a'));
	EXPECT_EQ(FName(*Long).ToString(), FString(TEXT("ERROR_NAME_SIZE_EXCEEDED")));
	const FString Longest = FString::ChrN(NAME_SIZE - 1, TEXT('b'));
	EXPECT_EQ(FName(*Longest).ToString(), Longest);
}
