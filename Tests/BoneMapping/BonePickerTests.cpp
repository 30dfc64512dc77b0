// A row's bone picker: its pre-filled filter, its candidates, and choosing one; the skeleton picker
// whose bones become every row's candidates.
#include "BoneMappingTest.h"
#include "DerivedTestSkeleton.h"
#include "Styling/CoreStyle.h"
#include "Support/GTestPrinters.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSeparator.h"

using namespace BoneMappingTest;

namespace
{
	struct FPatternCase
	{
		const TCHAR* CaptureBone;
		const TCHAR* Pattern;
		TArray<FString> Candidates;
	};

	TArray<FName> Names(const TArray<const TCHAR*>& Strings)
	{
		TArray<FName> Result;
		for (const TCHAR* String : Strings)
		{
			Result.Add(String);
		}
		return Result;
	}

	/** The first box under Root that sets its own size, as the panel's boxes do. */
	TSharedPtr<SBox> SizedBox(const TSharedRef<SWidget>& Root)
	{
		const TArray<TSharedRef<SWidget>> Boxes = WidgetQueries::FindWidgets(Root, [](const TSharedRef<SWidget>& Widget)
			{ return WidgetQueries::IsOfType(*Widget, TEXT("SBox")) && StaticCastSharedRef<SBox>(Widget)->GetWidthOverride().IsSet(); });
		return Boxes.Num() > 0 ? StaticCastSharedRef<SBox>(Boxes[0]) : TSharedPtr<SBox>();
	}

	/** A rig with a few look-alike names, so that the hand pattern has something to leave out. */
	const TArray<const TCHAR*> RigBones = { TEXT("root"), TEXT("pelvis"), TEXT("spine_01"), TEXT("spine_02"), TEXT("clavicle_l"), TEXT("upperarm_l"), TEXT("hand_l"), TEXT("hand_l_twist"), TEXT("handthumb_l"), TEXT("thumb_01_l"), TEXT("RightHand"), TEXT("RightHandIndex1") };
}

TEST_F(FMappedPanelTest, PickerOpensWithTheRowsPatternAndItsCandidates)
{
	const FPatternCase Cases[] = {
		{ TEXT("LeftHand"), TEXT("hand([^timrp]|$)"), { TEXT("hand_l"), TEXT("hand_r") } },
		{ TEXT("Spine1"), TEXT("spine"), { TEXT("spine_01"), TEXT("spine_02"), TEXT("spine_03") } },
		{ TEXT("Hips"), TEXT("hips|pelvis"), { TEXT("pelvis") } },
		{ TEXT("RightToeBase"), TEXT("toe|ball"), { TEXT("ball_l"), TEXT("ball_r") } },
	};
	for (const FPatternCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.CaptureBone));
		const FMappingRow Row = GetMappingRow(Case.CaptureBone);
		const FOpenPicker Picker = OpenPicker(Row);
		ASSERT_TRUE(Picker.SearchBox.IsValid() && Picker.List.IsValid());
		EXPECT_EQ(Picker.SearchBox->GetText().ToString(), Case.Pattern);
		EXPECT_EQ(GetListedNames(Picker), Case.Candidates);
		// The pattern waits selected in the focused search box, so that typing replaces it.
		EXPECT_TRUE(Picker.SearchBox->HasKeyboardFocus());
		EXPECT_EQ(Picker.SearchBox->GetSelectedText().ToString(), Case.Pattern);
		EXPECT_TRUE(WidgetQueries::FindWidgetByText(WidgetQueries::GetOpenMenuWindow(Row.PickerButton.ToSharedRef()).ToSharedRef(), TEXT("Pick Bone Mapping To...")).IsValid());
		// As in the engine, Escape first empties the search box, then closes the menu.
		Input.PressEscape();
		EXPECT_TRUE(Row.PickerButton->IsOpen());
		Input.PressEscape();
		EXPECT_FALSE(Row.PickerButton->IsOpen());
	}
	EXPECT_FALSE(IsAssetMarkedDirty());
}

TEST_F(FMappedPanelTest, PickerLaysOutTitleSeparatorSearchAndListInItsBox)
{
	const FMappingRow Row = GetMappingRow(TEXT("LeftHand"));
	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_TRUE(Picker.SearchBox.IsValid());
	const TSharedRef<SWidget> Menu = WidgetQueries::GetOpenMenuWindow(Row.PickerButton.ToSharedRef()).ToSharedRef();

	const TSharedPtr<SBorder> Border = WidgetQueries::FindWidget<SBorder>(Menu, TEXT("SBorder"));
	ASSERT_TRUE(Border.IsValid());
	EXPECT_EQ(Border->GetPadding(), FMargin(6.f));
	const TSharedPtr<SBox> Box = WidgetQueries::FindWidget<SBox>(Border->GetContent(), TEXT("SBox"));
	ASSERT_TRUE(Box.IsValid());
	EXPECT_EQ(Box->GetWidthOverride().Get(), 300.f);
	EXPECT_EQ(Box->GetHeightOverride().Get(), 512.f);

	// Top to bottom: the bold title, a horizontal separator, the search box with its hint, the list.
	const TArray<TSharedRef<SWidget>> All = WidgetQueries::GetDescendants(Box.ToSharedRef());
	const TSharedPtr<STextBlock> Title = StaticCastSharedPtr<STextBlock>(WidgetQueries::FindWidgetByText(Box.ToSharedRef(), TEXT("Pick Bone Mapping To...")));
	const TSharedPtr<SSeparator> Separator = WidgetQueries::FindWidget<SSeparator>(Box.ToSharedRef(), TEXT("SSeparator"));
	ASSERT_TRUE(Title.IsValid() && Separator.IsValid() && Picker.List.IsValid());
	EXPECT_EQ(FTextInspector::GetNamespace(Title->GetText()).Get(FString()), FString(TEXT("VexorBoneMappingWidget")));
	EXPECT_EQ(FTextInspector::GetKey(Title->GetText()).Get(FString()), FString(TEXT("BonePickerTitle")));
	EXPECT_TRUE(Title->GetFont() == FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10));
	EXPECT_EQ(Separator->GetOrientation(), Orient_Horizontal);
	const FText Hint = Picker.SearchBox->GetHintText();
	EXPECT_EQ(Hint.ToString(), FString(TEXT("Search...")));
	EXPECT_EQ(FTextInspector::GetNamespace(Hint).Get(FString()), FString(TEXT("BonePicker")));
	EXPECT_EQ(FTextInspector::GetKey(Hint).Get(FString()), FString(TEXT("Search")));
	const int32 TitleAt = All.IndexOfByKey(StaticCastSharedRef<SWidget>(Title.ToSharedRef()));
	const int32 SeparatorAt = All.IndexOfByKey(StaticCastSharedRef<SWidget>(Separator.ToSharedRef()));
	const int32 SearchAt = All.IndexOfByKey(StaticCastSharedRef<SWidget>(Picker.SearchBox.ToSharedRef()));
	const int32 ListAt = All.IndexOfByKey(Picker.List.ToSharedRef());
	EXPECT_TRUE(TitleAt < SeparatorAt && SeparatorAt < SearchAt && SearchAt < ListAt) << TitleAt << " " << SeparatorAt << " " << SearchAt << " " << ListAt;
	ClosePicker(Row);
}

TEST_F(FMappedPanelTest, ChoosingABoneWithTheKeyboardClosesThePicker)
{
	const FMappingRow Row = GetMappingRow(TEXT("LeftHand"));
	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_TRUE(Picker.List.IsValid());
	// Down leaves the search box for the list below it; the next selects the list's first name, which is taken as a click takes it.
	ASSERT_TRUE(Picker.SearchBox->HasKeyboardFocus());
	Input.PressKey(EKeys::Down);
	ASSERT_TRUE(Picker.List->HasKeyboardFocus());
	EXPECT_TRUE(Row.PickerButton->IsOpen());
	Input.PressKey(EKeys::Down);
	EXPECT_FALSE(Row.PickerButton->IsOpen());
	EXPECT_EQ(Row.TextBox->GetText().ToString(), FString(TEXT("hand_l")));
	EXPECT_EQ(TargetOf(TEXT("LeftHand")), TEXT("hand_l"));
}

TEST_F(FMappedPanelTest, ClearingTheFilterListsEveryDefaultName)
{
	const FOpenPicker Picker = OpenPicker(GetMappingRow(TEXT("Spine1")));
	ASSERT_TRUE(Picker.SearchBox.IsValid());
	Input.PressBackspace();
	Input.Tick();

	const TArray<FString> Listed = GetListedNames(Picker);
	ASSERT_EQ(Listed.Num(), 52);
	EXPECT_EQ(Listed[0], TEXT("pelvis"));
	EXPECT_EQ(Listed.Last(), TEXT("pinky_03_r"));
}

TEST_F(FMappedPanelTest, ChoosingABoneClosesThePickerAndTheMappingFollowsTheTextBox)
{
	const FMappingRow Row = GetMappingRow(TEXT("Spine1"));
	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_TRUE(Picker.List.IsValid());

	ASSERT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), TEXT("spine_02")));
	EXPECT_FALSE(Row.PickerButton->IsOpen());
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("spine_02"));
	EXPECT_EQ(TargetOf(TEXT("Spine1")), TEXT("spine_02"));
	EXPECT_TRUE(IsAssetMarkedDirty());
}

TEST_F(FMappedPanelTest, ChoosingTheSameBoneInOtherLetterCaseWritesNothing)
{
	const FMappingRow Row = GetMappingRow(TEXT("Spine1"));
	Input.Click(Row.TextBox.ToSharedRef());
	Input.PressKey(EKeys::A, ControlDown);
	Input.Type(TEXT("SPINE_02"));
	ClearDirty();

	const FOpenPicker Picker = OpenPicker(Row);
	ASSERT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), TEXT("spine_02")));
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("spine_02"));
	EXPECT_EQ(TargetOf(TEXT("Spine1")), TEXT("SPINE_02"));
	EXPECT_FALSE(IsAssetMarkedDirty());
}

TEST_F(FMappedPanelTest, CommittingTheSearchTextNeitherPicksNorCloses)
{
	const FMappingRow Row = GetMappingRow(TEXT("Neck"));
	const FOpenPicker Picker = OpenPicker(Row);
	Input.Type(TEXT("head"));
	Input.PressEnter();
	Input.Tick();

	EXPECT_TRUE(Row.PickerButton->IsOpen());
	EXPECT_EQ(GetListedNames(Picker), TArray<FString>{ TEXT("head") });
	EXPECT_EQ(TargetOf(TEXT("Neck")), TEXT("Neck"));
	EXPECT_EQ(Row.TextBox->GetText().ToString(), TEXT("Neck"));
	EXPECT_FALSE(IsAssetMarkedDirty());
}

TEST_F(FMappedPanelTest, ATypedFilterIsReplacedByThePatternAtTheNextOpening)
{
	const FMappingRow Row = GetMappingRow(TEXT("LeftArm"));
	const FOpenPicker First = OpenPicker(Row);
	Input.Type(TEXT("clav"));
	Input.Tick();
	EXPECT_EQ(GetListedNames(First), (TArray<FString>{ TEXT("clavicle_l"), TEXT("clavicle_r") }));
	ClosePicker(Row);

	const FOpenPicker Second = OpenPicker(Row);
	ASSERT_TRUE(Second.SearchBox.IsValid());
	EXPECT_EQ(Second.SearchBox->GetText().ToString(), TEXT("arm"));
	EXPECT_EQ(GetListedNames(Second), (TArray<FString>{ TEXT("upperarm_l"), TEXT("upperarm_r"), TEXT("lowerarm_l"), TEXT("lowerarm_r") }));
}

TEST_F(FMappedPanelTest, SkeletonRowAndItsAssetPickerKeepTheirSizes)
{
	const TSharedPtr<SWindow> AssetPicker = Input.OpenMenu(GetSkeletonButton().ToSharedRef());
	ASSERT_TRUE(AssetPicker.IsValid());
	const struct
	{
		const TCHAR* What;
		TSharedPtr<SBox> Box;
		float Width;
		float Height;
	} Cases[] = {
		{ TEXT("skeleton row"), SizedBox(GetRowWidget(54)), 400.f, 50.f },
		{ TEXT("asset picker"), SizedBox(AssetPicker.ToSharedRef()), 250.f, 400.f },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.What));
		ASSERT_TRUE(Case.Box.IsValid());
		EXPECT_EQ(Case.Box->GetWidthOverride().Get(), Case.Width);
		EXPECT_EQ(Case.Box->GetHeightOverride().Get(), Case.Height);
	}
	Input.PressEscape();
}

TEST_F(FMappedPanelTest, SkeletonPickerListsOnlySkeletonsSubclassesIncluded)
{
	CreateSkeleton(TEXT("Mannequin"), Names(RigBones));
	USkeleton* Derived = AssetHelpers::CreateAsset<UDerivedTestSkeleton>(UniquePackageName(TEXT("DerivedRig")));
	CreatedAssets.Add(Derived);

	ASSERT_TRUE(Input.OpenMenu(GetSkeletonButton().ToSharedRef()).IsValid());
	Input.Tick();
	const TArray<FString> Entries = AssetHelpers::GetAssetPickerEntries();
	EXPECT_EQ(Entries[0], TEXT("None"));
	EXPECT_TRUE(Entries.Contains(Derived->GetName()));
	EXPECT_TRUE(Entries.ContainsByPredicate([](const FString& Entry)
		{ return Entry.StartsWith(TEXT("Mannequin_")); }));
	EXPECT_FALSE(Entries.Contains(Asset->GetName()));
	const TSharedPtr<SWidget> Picker = AssetHelpers::FindOpenAssetPicker();
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(Picker.ToSharedRef(), TEXT("DerivedTestSkeleton")).IsValid());

	ASSERT_TRUE(AssetHelpers::PickAsset(Input, Derived->GetName()));
	EXPECT_EQ(GetSkeletonLabel(), Derived->GetFullName());
}

TEST_F(FMappedPanelTest, PickedSkeletonsBonesBecomeTheCandidates)
{
	USkeleton* Rig = CreateSkeleton(TEXT("Rig"), Names(RigBones));
	// A virtual bone follows other bones and is not offered.
	ASSERT_TRUE(Rig->AddNewVirtualBone(TEXT("hand_l"), TEXT("thumb_01_l")));
	const TArray<FString> MappingBefore = DescribeMapping();

	ASSERT_TRUE(PickSkeleton(Rig->GetName()));
	EXPECT_FALSE(GetSkeletonButton()->IsOpen());
	EXPECT_EQ(GetSkeletonLabel(), Rig->GetFullName());
	EXPECT_EQ(DescribeMapping(), MappingBefore);
	EXPECT_FALSE(IsAssetMarkedDirty());

	const FOpenPicker Picker = OpenPicker(GetMappingRow(TEXT("LeftHand")));
	EXPECT_EQ(GetListedNames(Picker), (TArray<FString>{ TEXT("hand_l"), TEXT("hand_l_twist"), TEXT("RightHand") }));
	Input.PressBackspace();
	Input.Tick();
	TArray<FString> AllBones;
	for (const TCHAR* Bone : RigBones)
	{
		AllBones.Add(Bone);
	}
	EXPECT_EQ(GetListedNames(Picker), AllBones);
}

TEST_F(FMappedPanelTest, PickingAnotherSkeletonReplacesTheCandidatesAndTheEmptyEntryKeepsThem)
{
	USkeleton* First = CreateSkeleton(TEXT("First"), Names({ TEXT("root"), TEXT("spine_a") }));
	USkeleton* Second = CreateSkeleton(TEXT("Second"), Names({ TEXT("root"), TEXT("spine_b"), TEXT("spine_c") }));
	const BoneMappingTest::FMappingRow Row = GetMappingRow(TEXT("Spine"));

	ASSERT_TRUE(PickSkeleton(First->GetName()));
	ASSERT_TRUE(PickSkeleton(Second->GetName()));
	EXPECT_EQ(GetSkeletonLabel(), Second->GetFullName());
	EXPECT_EQ(GetListedNames(OpenPicker(Row)), (TArray<FString>{ TEXT("spine_b"), TEXT("spine_c") }));
	ClosePicker(Row);

	ASSERT_TRUE(PickSkeleton(TEXT("None")));
	EXPECT_FALSE(GetSkeletonButton()->IsOpen());
	EXPECT_EQ(GetSkeletonLabel(), Second->GetFullName());
	EXPECT_EQ(GetListedNames(OpenPicker(Row)), (TArray<FString>{ TEXT("spine_b"), TEXT("spine_c") }));
	EXPECT_EQ(Asset->BoneMapping.Num(), 53);
	EXPECT_FALSE(IsAssetMarkedDirty());
}
