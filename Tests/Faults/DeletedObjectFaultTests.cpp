// Assets and skeletons deleted while a row's picker or the skeleton picker is open over them: every
// control keeps working on what is left, and nothing else is written.
#include "BoneMapping/BoneMappingTest.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

TEST_F(FMappedPanelTest, AssetDeletedWhileARowsPickerIsOpenLeavesThePickerUsable)
{
	UVexorLiveLinkRetargetAsset* Bystander = CreateRetargetAsset(TEXT("Bystander"));
	const FMappingRow Row = GetMappingRow(TEXT("LeftHand"));
	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_TRUE(Picker.SearchBox.IsValid() && Picker.List.IsValid());

	AssetHelpers::DeleteAsset(Asset);
	Asset = nullptr;

	// The typed filter replaces the selected pattern, then a listed name is chosen.
	Input.Type(TEXT("hand_"));
	Input.Tick();
	const TArray<FString> Listed = GetListedNames(Picker);
	ASSERT_EQ(Listed, (TArray<FString>{ TEXT("hand_l"), TEXT("hand_r") }));
	EXPECT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), TEXT("hand_r")));
	EXPECT_FALSE(Row.PickerButton->IsOpen());
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("hand_r"));
	Input.Click(Row.CheckBox.ToSharedRef());
	Input.Click(Row.CheckBox.ToSharedRef());

	EXPECT_EQ(Bystander->BoneMapping.Num(), 0);
	EXPECT_FALSE(Bystander->GetOutermost()->IsDirty());
}

TEST_F(FMappedPanelTest, AssetDeletedWhileTheSkeletonPickerIsOpenStillTakesTheSkeletonsBones)
{
	USkeleton* Skeleton = CreateSkeleton(TEXT("Rig"), { TEXT("root"), TEXT("Hand_L"), TEXT("hand_r") });
	ASSERT_TRUE(Input.OpenMenu(GetSkeletonButton().ToSharedRef()).IsValid());

	AssetHelpers::DeleteAsset(Asset);
	Asset = nullptr;

	ASSERT_TRUE(AssetHelpers::PickAsset(Input, Skeleton->GetName()));
	const FOpenPicker Picker = OpenPicker(GetMappingRow(TEXT("RightHand")));
	EXPECT_EQ(GetListedNames(Picker), (TArray<FString>{ TEXT("Hand_L"), TEXT("hand_r") }));
}

TEST_F(FMappedPanelTest, SkeletonDeletedAfterItWasPickedLeavesItsBoneNamesListed)
{
	USkeleton* Skeleton = CreateSkeleton(TEXT("Rig"), { TEXT("root"), TEXT("spine_a"), TEXT("spine_b") });
	ASSERT_TRUE(PickSkeleton(Skeleton->GetName()));
	const FMappingRow Row = GetMappingRow(TEXT("Spine"));
	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_EQ(GetListedNames(Picker), (TArray<FString>{ TEXT("spine_a"), TEXT("spine_b") }));

	AssetHelpers::DeleteAsset(Skeleton);

	// The panel keeps the names it took, not the skeleton.
	Input.Type(TEXT("_b"));
	Input.Tick();
	EXPECT_EQ(GetListedNames(Picker), (TArray<FString>{ TEXT("spine_b") }));
	EXPECT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), TEXT("spine_b")));
	EXPECT_EQ(TargetOf(TEXT("Spine")), TEXT("spine_b"));
	ClosePicker(GetMappingRow(TEXT("Neck")));
	EXPECT_EQ(GetListedNames(OpenPicker(GetMappingRow(TEXT("Spine1")))), (TArray<FString>{ TEXT("spine_a"), TEXT("spine_b") }));
}
