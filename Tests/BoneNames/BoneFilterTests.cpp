#include "BoneNames/BoneNameLists.h"
#include "BoneNames/ReferenceBoneFilter.h"
#include "BoneNames/SkeletonNames.h"
#include "VexorBoneNames.h"

#include <gtest/gtest.h>

namespace
{
	using Names = std::vector<std::string>;

	const Names AllDefaultNames = { "pelvis", "spine_01", "spine_02", "spine_03", "neck_01", "head", "clavicle_l", "clavicle_r",
		"upperarm_l", "upperarm_r", "lowerarm_l", "lowerarm_r", "hand_l", "hand_r", "thigh_l", "thigh_r", "calf_l", "calf_r",
		"foot_l", "foot_r", "ball_l", "ball_r", "thumb_01_l", "thumb_02_l", "thumb_03_l", "index_01_l", "index_02_l",
		"index_03_l", "middle_01_l", "middle_02_l", "middle_03_l", "ring_01_l", "ring_02_l", "ring_03_l", "pinky_01_l",
		"pinky_02_l", "pinky_03_l", "thumb_01_r", "thumb_02_r", "thumb_03_r", "index_01_r", "index_02_r", "index_03_r",
		"middle_01_r", "middle_02_r", "middle_03_r", "ring_01_r", "ring_02_r", "ring_03_r", "pinky_01_r", "pinky_02_r",
		"pinky_03_r" };

	Names Filter(const TArray<TSharedPtr<FName>>* Skeleton, const std::string& FilterText)
	{
		// Whatever the list held before must not leak into the result.
		TArray<TSharedPtr<FName>> Out = BoneNameLists::Make({ "stale" });
		FilterBoneNames(Skeleton, BoneNameLists::Text(FilterText), Out);
		return BoneNameLists::ToStrings(Out);
	}

	Names Filter(const Names& Skeleton, const std::string& FilterText)
	{
		const TArray<TSharedPtr<FName>> List = BoneNameLists::Make(Skeleton);
		return Filter(&List, FilterText);
	}

	struct FFilterCase
	{
		const char* What;
		Names Skeleton;
		std::string FilterText;
		Names Expected;
	};

	const FFilterCase FilterCases[] = {
		{ "an empty filter passes a skeleton whole, in its order", { "root", "Spine", "pelvis", "Head" }, "", { "root", "Spine", "pelvis", "Head" } },
		{ "a given skeleton is used alone", { "Hips", "Spine1", "LeftArm" }, "spine", { "Spine1" } },
		{ "a given skeleton with no match gives nothing, not the defaults", { "Hips", "Tail" }, "spine", {} },
		{ "upper case typed by the user", {}, "Spine", { "spine_01", "spine_02", "spine_03" } },
		{ "upper case in the names", { "Bip01_L_UpperArm", "SPINE_02", "neck" }, "upperarm|spine", { "Bip01_L_UpperArm", "SPINE_02" } },
		{ "searched, not matched whole", {}, "arm", { "upperarm_l", "upperarm_r", "lowerarm_l", "lowerarm_r" } },
		{ "anchored patterns still anchor", { "spine_01", "upper_spine", "spine" }, "^spine$", { "spine" } },
		{ "the hand pattern skips the finger bones named after the hand",
			{ "hand_r", "RightHand", "hand_index", "RightHandThumb1", "RightHandIndex1", "handle", "LeftHandMiddle1", "HandRing", "HandPinky", "ik_hand_gun" },
			"hand([^timrp]|$)", { "hand_r", "RightHand", "hand_index", "handle", "ik_hand_gun" } },
		{ "a duplicate name is kept twice", { "spine_01", "head", "spine_01" }, "spine", { "spine_01", "spine_01" } },
		{ "no sorting", { "spine_03", "spine_01", "spine_02" }, "spine", { "spine_03", "spine_01", "spine_02" } },
		{ "a number suffix is part of what is searched", { "spine_1", "spine_01", "neck" }, "_1", { "spine_1" } },
		{ "an empty alternative passes everything", { "spine_01", "head" }, "spine|", { "spine_01", "head" } },
		{ "pattern syntax in the middle of words", { "spine_01", "spine_02", "spine01" }, "spine_0[2-9]", { "spine_02" } },
		{ "characters that are literal outside classes", { "bone-1 #a", "bone 1" }, "bone-1 #", { "bone-1 #a" } },
	};

	const char* const InvalidFilters[] = { "(", ")", "[", "hand(", "a{2", "*", "+spine", "\\" };
}

TEST(BoneFilter, NarrowsTheCandidatesAsTheUserExpects)
{
	for (const FFilterCase& Case : FilterCases)
	{
		SCOPED_TRACE(Case.What);
		EXPECT_EQ(Filter(Case.Skeleton, Case.FilterText), Case.Expected);
	}
}

TEST(BoneFilter, WithoutASkeletonOffersTheDefaultNames)
{
	const TArray<TSharedPtr<FName>> Empty;
	const TArray<TSharedPtr<FName>>* NoSkeletons[] = { nullptr, &Empty };
	for (const TArray<TSharedPtr<FName>>* Skeleton : NoSkeletons)
	{
		SCOPED_TRACE(Skeleton ? "empty list" : "null list");
		EXPECT_EQ(Filter(Skeleton, ""), AllDefaultNames);
		EXPECT_EQ(Filter(Skeleton, "neck"), Names({ "neck_01" }));
	}
}

TEST(BoneFilter, AFilterThatIsNotAPatternPassesNothing)
{
	for (const char* Invalid : InvalidFilters)
	{
		SCOPED_TRACE(Invalid);
		EXPECT_EQ(Filter(nullptr, Invalid), Names());
		EXPECT_EQ(Filter(Names({ "hand(", "a{2" }), Invalid), Names());
	}
}

TEST(BoneFilter, HandsOutNewSharedNamesThatKeepTheirLetterCase)
{
	const TArray<TSharedPtr<FName>> Skeleton = BoneNameLists::Make({ "RightHand", "spine_01" });
	TArray<TSharedPtr<FName>> First;
	TArray<TSharedPtr<FName>> Second;
	FilterBoneNames(&Skeleton, FText::GetEmpty(), First);
	FilterBoneNames(&Skeleton, FText::GetEmpty(), Second);
	ASSERT_EQ(First.Num(), 2);
	ASSERT_EQ(Second.Num(), 2);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		EXPECT_NE(First[Index].Get(), Skeleton[Index].Get());
		EXPECT_NE(First[Index].Get(), Second[Index].Get());
		EXPECT_EQ(*First[Index], *Skeleton[Index]);
	}
	EXPECT_EQ(BoneNameLists::ToStrings(First), Names({ "RightHand", "spine_01" }));
}

TEST(BoneFilter, FollowsAListThatChangesBetweenKeystrokes)
{
	// A picker filters one list on every keystroke, and the list it is given may change in between:
	// a name swapped for another, a name added, the same array refilled, another skeleton's list, or
	// no skeleton at all.
	TArray<TSharedPtr<FName>> Skeleton = BoneNameLists::Make({ "spine_01", "head", "hand_l" });
	EXPECT_EQ(Filter(&Skeleton, "spine|hand"), Names({ "spine_01", "hand_l" }));

	Skeleton[1] = MakeShared<FName>(TEXT("Spine_02"));
	EXPECT_EQ(Filter(&Skeleton, "spine|hand"), Names({ "spine_01", "Spine_02", "hand_l" }));

	Skeleton.Add(MakeShared<FName>(TEXT("handle")));
	EXPECT_EQ(Filter(&Skeleton, "hand"), Names({ "hand_l", "handle" }));
	EXPECT_EQ(Filter(&Skeleton, ""), Names({ "spine_01", "Spine_02", "hand_l", "handle" }));

	Skeleton = BoneNameLists::Make({ "HAND_R" });
	EXPECT_EQ(Filter(&Skeleton, "hand"), Names({ "HAND_R" }));

	const TArray<TSharedPtr<FName>> Other = BoneNameLists::Make({ "pelvis", "hand_x" });
	EXPECT_EQ(Filter(&Other, "hand"), Names({ "hand_x" }));
	EXPECT_EQ(Filter(nullptr, "^hand"), Names({ "hand_l", "hand_r" }));
	EXPECT_EQ(Filter(&Skeleton, "hand"), Names({ "HAND_R" }));
}

TEST(BoneFilter, PathologicalPatternPassesNothingInsteadOfFreezing)
{
	// Names the patterns would match quickly stand before and after the one that sends the search
	// into catastrophic backtracking; a partial list would hide the names after it.
	const std::string Trap = std::string(1000, 'a') + "!";
	const char* const Patterns[] = { "(a+)+$", "(.*)*x", "(a|aa)+$" };
	for (const char* Pattern : Patterns)
	{
		SCOPED_TRACE(Pattern);
		const Names Quick = { "pelvis_a", "index_x", "spine_aa" };
		ASSERT_FALSE(Filter(Quick, Pattern).empty());
		EXPECT_EQ(Filter(Names({ "pelvis_a", "index_x", Trap, "spine_aa", "index_x" }), Pattern), Names());

		// The same over a skeleton long enough to be searched in several runs, the trap near its end.
		TArray<TSharedPtr<FName>> Long = SkeletonNames::Make(2000);
		Long.Insert(MakeShared<FName>(TEXT("pelvis_a")), 0);
		Long.Insert(MakeShared<FName>(TEXT("index_x")), 1);
		Long.Add(MakeShared<FName>(UTF8_TO_TCHAR(Trap.c_str())));
		Long.Add(MakeShared<FName>(TEXT("spine_aa")));
		EXPECT_EQ(Filter(&Long, Pattern), Names());

		// The next sensible filter over the same names works as before.
		TArray<TSharedPtr<FName>> Reference;
		ReferenceFilterBoneNames(&Long, BoneNameLists::Text("spine_aa|(pelvis|index)_[ax]"), Reference);
		EXPECT_EQ(Filter(&Long, "spine_aa|(pelvis|index)_[ax]"), BoneNameLists::ToStrings(Reference));
		EXPECT_GE(Reference.Num(), 3);
	}
}

TEST(BoneFilter, EachNameIsSearchedOnItsOwn)
{
	// Halves of a surrogate pair at the end of one name and the start of the next must not join up
	// into one character, and no match may reach from one name into another.
	const TCHAR EndsInHighHalf[] = { TEXT('a'), TCHAR(0xD83D), 0 };
	const TCHAR StartsWithLowHalf[] = { TCHAR(0xDE00), TEXT('b'), 0 };
	TArray<TSharedPtr<FName>> Skeleton;
	Skeleton.Add(MakeShared<FName>(EndsInHighHalf));
	Skeleton.Add(MakeShared<FName>(StartsWithLowHalf));
	Skeleton.Add(MakeShared<FName>(TEXT("spine_01")));
	Skeleton.Add(MakeShared<FName>(TEXT("head")));
	const char* const Filters[] = { "\\x{1f600}", "a..", "..b", "1h", "01.", ".h", "\\x{d83d}$", "^\\x{de00}" };
	const Names Expected[] = { {}, {}, {}, {}, {}, {}, { "a\xef\xbf\xbd" }, { "\xef\xbf\xbd"
																			  "b" } };
	for (int32 Index = 0; Index < int32(std::size(Filters)); ++Index)
	{
		SCOPED_TRACE(Filters[Index]);
		TArray<TSharedPtr<FName>> Reference;
		ReferenceFilterBoneNames(&Skeleton, BoneNameLists::Text(Filters[Index]), Reference);
		EXPECT_EQ(Filter(&Skeleton, Filters[Index]), BoneNameLists::ToStrings(Reference));
		EXPECT_EQ(Filter(&Skeleton, Filters[Index]), Expected[Index]);
	}
}

TEST(BoneFilter, HandsOutTheNamesThatReadingTheirStringsGives)
{
	// Names whose string does and does not read back as the same name; every path must hand out
	// exactly what the string reads as, letter case and number included.
	const TCHAR WithNull[] = { TEXT('a'), 0, TEXT('b') };
	TArray<TSharedPtr<FName>> Skeleton;
	Skeleton.Add(MakeShared<FName>(TEXT("righthand")));
	Skeleton.Add(MakeShared<FName>(TEXT("RightHand")));
	Skeleton.Add(MakeShared<FName>(TEXT("Spine_7")));
	Skeleton.Add(MakeShared<FName>(TEXT("spine_01")));
	Skeleton.Add(MakeShared<FName>(TEXT("a_5"), NAME_NO_NUMBER_INTERNAL));
	Skeleton.Add(MakeShared<FName>(TEXT("arm_007"), NAME_NO_NUMBER_INTERNAL));
	Skeleton.Add(MakeShared<FName>(TEXT("arm_0"), NAME_NO_NUMBER_INTERNAL));
	Skeleton.Add(MakeShared<FName>(TEXT("spine"), 3));
	Skeleton.Add(MakeShared<FName>(FName(TEXT("a_x")), -4));
	Skeleton.Add(MakeShared<FName>(TEXT("a"), MAX_int32));
	Skeleton.Add(MakeShared<FName>(3, WithNull));
	Skeleton.Add(MakeShared<FName>(TEXT("123")));
	Skeleton.Add(MakeShared<FName>(TEXT("_5")));
	Skeleton.Add(MakeShared<FName>(FName(*FString::ChrN(NAME_SIZE - 2, TEXT('a'))), 12346));
	const char* const Filters[] = { "", "a|h|s|1|_", "." };
	for (const char* FilterText : Filters)
	{
		SCOPED_TRACE(FilterText);
		TArray<TSharedPtr<FName>> Expected;
		TArray<TSharedPtr<FName>> Actual;
		ReferenceFilterBoneNames(&Skeleton, BoneNameLists::Text(FilterText), Expected);
		FilterBoneNames(&Skeleton, BoneNameLists::Text(FilterText), Actual);
		ASSERT_EQ(Actual.Num(), Expected.Num());
		ASSERT_EQ(Actual.Num(), Skeleton.Num());
		for (int32 Index = 0; Index < Actual.Num(); ++Index)
		{
			SCOPED_TRACE(Index);
			EXPECT_EQ(*Actual[Index], *Expected[Index]);
			EXPECT_EQ(Actual[Index]->GetDisplayIndex(), Expected[Index]->GetDisplayIndex());
			EXPECT_EQ(Actual[Index]->GetNumber(), Expected[Index]->GetNumber());
			EXPECT_EQ(BoneNameLists::ToStrings({ Actual[Index] }), BoneNameLists::ToStrings({ Expected[Index] }));
		}
	}
}
