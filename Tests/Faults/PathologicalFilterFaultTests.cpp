// Filters a user may type into a row's picker over a skeleton of 10,000 bones, among them a name that
// sends a backtracking search into exponential work: each list comes out empty rather than partial,
// the picker stays usable, and the next sensible filter lists what it should.
#include "BoneMapping/BoneMappingTest.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

namespace
{
	const int32 BoneCount = 10000;

	TArray<FName> LargeSkeletonBones()
	{
		TArray<FName> Bones;
		Bones.Add(TEXT("root"));
		for (int32 Index = 1; Index < BoneCount / 2; ++Index)
		{
			Bones.Add(*FString::Printf(TEXT("bone_%05d"), Index));
		}
		// The trap stands in the middle: names before and after it match quickly.
		Bones.Add(*(FString::ChrN(1000, TEXT('a')) + TEXT("!")));
		for (int32 Index = BoneCount / 2; Index < BoneCount - 1; ++Index)
		{
			Bones.Add(*FString::Printf(TEXT("bone_%05d_x"), Index));
		}
		return Bones;
	}
}

TEST_F(FMappedPanelTest, PathologicalFiltersOverTenThousandBonesListNothingAndLeaveThePickerUsable)
{
	const TArray<FName> Bones = LargeSkeletonBones();
	ASSERT_EQ(Bones.Num(), BoneCount);
	USkeleton* Skeleton = CreateSkeleton(TEXT("Large"), Bones);
	ASSERT_TRUE(PickSkeleton(Skeleton->GetName()));
	const FMappingRow Row = GetMappingRow(TEXT("Hips"));
	const FString TargetBefore = TargetOf(TEXT("Hips"));
	ClearDirty();

	// Catastrophic backtracking on the trap, and texts that are no pattern at all. Typed one character
	// at a time, each text on its way lists at most the trap, so no list of thousands is laid out.
	const TCHAR* const Filters[] = {
		TEXT("(a+)+$"),
		TEXT("(a|aa)+$"),
		TEXT("(aa|a)+b"),
		TEXT("(?:a+){2,}$"),
		TEXT("(a+)+[^a!]"),
		TEXT("("),
		TEXT("[a-"),
		TEXT("a{2,1}"),
		TEXT("(?<n"),
		TEXT("*"),
		TEXT("\\"),
		TEXT("(?<=a+)b"),
	};
	for (const TCHAR* Filter : Filters)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Filter));
		const FOpenPicker Picker = OpenPicker(Row);
		ASSERT_TRUE(Picker.SearchBox.IsValid() && Picker.List.IsValid());
		// The row's pattern waits selected: typing replaces it.
		Input.Type(Filter);
		Input.Tick();
		EXPECT_EQ(Picker.SearchBox->GetText().ToString(), Filter);
		EXPECT_EQ(GetListedNames(Picker), TArray<FString>());
		ClosePicker(Row);
		ASSERT_FALSE(Row.PickerButton->IsOpen());
	}

	EXPECT_EQ(TargetOf(TEXT("Hips")), TargetBefore);
	EXPECT_FALSE(IsAssetMarkedDirty());

	// A sensible filter afterwards (a pattern only once its group closes) finds names on both sides of the trap.
	const FOpenPicker Picker = OpenPicker(Row);
	Input.Type(TEXT("(?:bone_0000[1-3]$|bone_0500[0-1]_x)"));
	Input.Tick();
	EXPECT_EQ(GetListedNames(Picker), (TArray<FString>{ TEXT("bone_00001"), TEXT("bone_00002"), TEXT("bone_00003"), TEXT("bone_05000_x"), TEXT("bone_05001_x") }));
	EXPECT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), TEXT("bone_05001_x")));
	EXPECT_EQ(TargetOf(TEXT("Hips")), TEXT("bone_05001_x"));
}

TEST_F(FMappedPanelTest, ALookBehindInTheFilterSeesNothingOfTheNameListedBefore)
{
	// Found by fuzzing: the names used to be searched as regions of one text, and a look-behind saw
	// the end of the name before.
	USkeleton* Skeleton = CreateSkeleton(TEXT("Legs"), { TEXT("legll_l"), TEXT("eg"), TEXT("leftleg"), TEXT("l"), TEXT("eg_r") });
	ASSERT_TRUE(PickSkeleton(Skeleton->GetName()));
	const FMappingRow Row = GetMappingRow(TEXT("LeftLeg"));
	struct FCase
	{
		const TCHAR* Filter;
		TArray<FString> Listed;
	};
	const FCase Cases[] = {
		{ TEXT("(?<=l)eg"), { TEXT("legll_l"), TEXT("leftleg") } },
		{ TEXT("(?<!l)eg"), { TEXT("eg"), TEXT("eg_r") } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Filter));
		const FOpenPicker Picker = OpenPicker(Row);
		Input.Type(Case.Filter);
		Input.Tick();
		EXPECT_EQ(GetListedNames(Picker), Case.Listed);
		ClosePicker(Row);
	}
}
