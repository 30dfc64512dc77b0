// The retarget asset's details panel: its category, the mapping switch, and the panel with no usable asset.
#include "BoneMappingTest.h"
#include "DerivedRetargetAsset.h"
#include "Support/GTestPrinters.h"

using namespace BoneMappingTest;

namespace
{
	// Filter texts of the three kinds of rows in the customized category: one switch row, one row
	// per capture bone and one skeleton row.
	const FString EnableRowFilter = TEXT("BoneMappingEnableBtn");
	const FString MappingRowFilter = TEXT("BoneMapping");
	const FString SkeletonRowFilter = TEXT("PickSkeletonButton");
}

TEST_F(FBoneMappingTest, MappingOffShowsEveryRowDisabledAndLeavesTheAssetAlone)
{
	// With mapping off the category still has 55 rows, which is 1 switch row + 53 mapping rows + 1
	// skeleton row. The widget tree is printed if the count is wrong.
	SetSavedMappingSwitch(false);
	OpenDetails();

	const TArray<FDetailsViewRowInfo> Rows = GetCategoryRows();
	ASSERT_EQ(Rows.Num(), 55) << TCHAR_TO_UTF8(*WidgetQueries::DescribeWidgetTree(DetailsView.ToSharedRef()));
	TArray<FString> ExpectedFilters = { EnableRowFilter };
	for (int32 Index = 0; Index < 53; ++Index)
	{
		ExpectedFilters.Add(MappingRowFilter);
	}
	ExpectedFilters.Add(SkeletonRowFilter);
	EXPECT_EQ(DetailsViewHelpers::GetFilterTexts(Rows), ExpectedFilters);

	const TSharedPtr<SCheckBox> EnableCheckBox = GetEnableCheckBox();
	ASSERT_TRUE(EnableCheckBox.IsValid());
	EXPECT_TRUE(EnableCheckBox->IsUnchecked());
	EXPECT_TRUE(EnableCheckBox->IsEnabled());
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(GetRowWidget(0), TEXT("Enable BoneMapping")).IsValid());

	// Row index N belongs to CaptureBones()[N]: its index label is N and its bone label is the
	// bone's name. With no saved entry, the text box shows that same name and the row stays
	// unchecked. Every part of the row is disabled except the switch.
	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*CaptureBones()[Index]));
		const FMappingRow Row = GetMappingRow(Index);
		ASSERT_TRUE(Row.MappingWidget.IsValid() && Row.CheckBox.IsValid() && Row.TextBox.IsValid() && Row.PickerButton.IsValid());
		EXPECT_EQ(Row.IndexLabel, FString::FromInt(Index));
		EXPECT_EQ(Row.BoneLabel, CaptureBones()[Index]);
		EXPECT_TRUE(Row.CheckBox->IsUnchecked());
		EXPECT_FALSE(Row.MappingWidget->IsEnabled());
		EXPECT_FALSE(Row.PickerButton->IsEnabled());
		EXPECT_EQ(Row.TextBox->GetText().ToString(), CaptureBones()[Index]);
	}

	ASSERT_TRUE(GetSkeletonButton().IsValid());
	EXPECT_FALSE(GetSkeletonButton()->IsEnabled());
	EXPECT_EQ(GetSkeletonLabel(), TEXT("Select a skeleton for mapping"));
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(GetRowWidget(54), TEXT("Pick a skeleton")).IsValid());
	EXPECT_EQ(GetSkeletonButton()->GetToolTipText().ToString(), TEXT("Pick a skeleton asset to assign bone name"));

	// A disabled row takes no clicks.
	Input.Click(GetMappingRow(0).CheckBox.ToSharedRef());
	EXPECT_EQ(Asset->BoneMapping.Num(), 0);
	EXPECT_FALSE(IsAssetMarkedDirty());
}

// With mapping off, saved entries show checked with their targets, and an unmapped bone shows its
// own name unchecked. Neither opening the panel nor anything else here changes the two entries or
// dirties the asset.
TEST_F(FBoneMappingTest, MappingOffKeepsSavedEntriesCheckedAndDisabled)
{
	Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("hand_l"));
	Asset->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	SetSavedMappingSwitch(false);
	OpenDetails();

	const struct
	{
		const TCHAR* CaptureBone;
		const TCHAR* Shown;
		bool bChecked;
	} Cases[] = {
		{ TEXT("LeftHand"), TEXT("hand_l"), true },
		{ TEXT("Hips"), TEXT("pelvis"), true },
		{ TEXT("RightHand"), TEXT("RightHand"), false },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.CaptureBone));
		const FMappingRow Row = GetMappingRow(Case.CaptureBone);
		ASSERT_TRUE(Row.MappingWidget.IsValid() && Row.CheckBox.IsValid() && Row.TextBox.IsValid());
		EXPECT_EQ(Row.CheckBox->IsChecked(), Case.bChecked);
		EXPECT_FALSE(Row.MappingWidget->IsEnabled());
		EXPECT_EQ(Row.TextBox->GetText().ToString(), FString(Case.Shown));
	}
	EXPECT_EQ(Asset->BoneMapping.Num(), 2);
	EXPECT_FALSE(IsAssetMarkedDirty());
}

TEST_F(FBoneMappingTest, MappingOnChecksAndMapsEveryRowWithoutMarkingTheAsset)
{
	SetSavedMappingSwitch(true);
	Asset->BoneMapping.Add(TEXT("LeftHand"), TEXT("hand_l"));
	// The dirty flag is cleared after the entry is added, so the check at the end sees only what
	// opening the panel did.
	Asset->GetOutermost()->SetDirtyFlag(false);
	OpenDetails();

	ASSERT_EQ(GetCategoryRows().Num(), 55);
	EXPECT_TRUE(GetEnableCheckBox()->IsChecked());
	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*CaptureBones()[Index]));
		const FMappingRow Row = GetMappingRow(Index);
		const FName CaptureBone(*CaptureBones()[Index]);
		// LeftHand keeps its saved target hand_l. Every other capture bone is expected to map to
		// its own name, giving 53 entries in all.
		const FString ExpectedTarget = CaptureBone == FName(TEXT("LeftHand")) ? TEXT("hand_l") : CaptureBones()[Index];
		EXPECT_TRUE(Row.CheckBox->IsChecked());
		EXPECT_TRUE(Row.MappingWidget->IsEnabled());
		EXPECT_TRUE(Row.TextBox->IsEnabled());
		EXPECT_TRUE(Row.PickerButton->IsEnabled());
		EXPECT_EQ(Row.TextBox->GetText().ToString(), ExpectedTarget);
		const FName* Target = Asset->BoneMapping.Find(CaptureBone);
		ASSERT_NE(Target, nullptr);
		EXPECT_EQ(Target->ToString(), ExpectedTarget);
	}
	EXPECT_EQ(Asset->BoneMapping.Num(), 53);
	EXPECT_TRUE(GetSkeletonButton()->IsEnabled());
	EXPECT_FALSE(IsAssetMarkedDirty());
}

TEST_F(FBoneMappingTest, SwitchingMappingOffAndOnAgain)
{
	SetSavedMappingSwitch(true);
	OpenDetails();
	// One row switched off by hand shows that the switch leaves the rows' own check boxes alone.
	Input.Click(GetMappingRow(TEXT("Neck")).CheckBox.ToSharedRef());
	const TArray<FString> MappingBeforeOff = DescribeMapping();
	ASSERT_EQ(MappingBeforeOff.Num(), 52);
	ASSERT_TRUE(IsAssetMarkedDirty()) << "the row switched off by hand";
	Asset->GetOutermost()->SetDirtyFlag(false);

	ASSERT_TRUE(Input.Click(GetEnableCheckBox().ToSharedRef()));
	EXPECT_FALSE(Asset->bEnableBoneMapping);
	EXPECT_TRUE(IsAssetMarkedDirty());
	EXPECT_EQ(DescribeMapping(), MappingBeforeOff);
	EXPECT_FALSE(GetSkeletonButton()->IsEnabled());
	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*CaptureBones()[Index]));
		const FMappingRow Row = GetMappingRow(Index);
		EXPECT_FALSE(Row.MappingWidget->IsEnabled());
		EXPECT_EQ(Row.CheckBox->IsChecked(), CaptureBones()[Index] != TEXT("Neck"));
	}

	Asset->GetOutermost()->SetDirtyFlag(false);
	ASSERT_TRUE(Input.Click(GetEnableCheckBox().ToSharedRef()));
	EXPECT_TRUE(Asset->bEnableBoneMapping);
	EXPECT_TRUE(IsAssetMarkedDirty());
	EXPECT_TRUE(GetSkeletonButton()->IsEnabled());
	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*CaptureBones()[Index]));
		const FMappingRow Row = GetMappingRow(Index);
		EXPECT_TRUE(Row.MappingWidget->IsEnabled());
		EXPECT_TRUE(Row.CheckBox->IsChecked());
		EXPECT_TRUE(Row.TextBox->IsEnabled());
	}
	EXPECT_EQ(Asset->BoneMapping.Num(), 53);
	EXPECT_EQ(Asset->BoneMapping.FindRef(TEXT("Neck")), FName(TEXT("Neck")));
}

TEST_F(FBoneMappingTest, BoneMappingPropertyIsHiddenFromItsDefaultCategory)
{
	OpenDetails();

	// The BoneMapping property is hidden from the default category, which keeps only the Enable
	// Bone Mapping row.
	const TArray<FDetailsViewRowInfo> DefaultRows = DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping"));
	ASSERT_EQ(DefaultRows.Num(), 1);
	EXPECT_EQ(DefaultRows[0].FilterText.ToString(), TEXT("Enable Bone Mapping"));
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), (TArray<FString>{ TEXT("Vexor Bone Mapping"), TEXT("Bone Mapping") }));
}

TEST_F(FBoneMappingTest, SubclassOfTheRetargetAssetGetsThePanel)
{
	UDerivedRetargetAsset* Derived = AssetHelpers::CreateAsset<UDerivedRetargetAsset>(UniquePackageName(TEXT("DerivedRetarget")));
	CreatedAssets.Add(Derived);
	OpenDetails({ Derived });

	// A subclass gets the same 55 rows as the base asset.
	EXPECT_EQ(GetCategoryRows().Num(), 55);
}

TEST_F(FBoneMappingTest, DefaultSwitchRowFollowsThePanelsSwitch)
{
	OpenDetails();
	const TArray<FDetailsViewRowInfo> DefaultRows = DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping"));
	ASSERT_EQ(DefaultRows.Num(), 1);
	const TSharedPtr<SCheckBox> DefaultSwitch = WidgetQueries::FindWidget<SCheckBox>(DefaultRows[0].Widget.ToSharedRef(), TEXT("SCheckBox"));
	ASSERT_TRUE(DefaultSwitch.IsValid());

	// Clicking the customized switch also checks the default category's row, because both show the
	// same flag.
	ASSERT_TRUE(Input.Click(GetEnableCheckBox().ToSharedRef()));
	EXPECT_TRUE(DefaultSwitch->IsChecked());
}

TEST_F(FBoneMappingTest, TwoAssetsReportTheDiagnosticOnceAndGetNoCategory)
{
	UVexorLiveLinkRetargetAsset* Second = CreateRetargetAsset(TEXT("SecondRetarget"));
	FLogCapture Log;
	OpenDetails({ Asset, Second });

	// Selecting two assets logs the diagnostic exactly once and builds no customized category. The
	// default category then shows two rows: the switch and the mapping map.
	EXPECT_EQ(Log.Count(TEXT("Select more than one object.")), 1);
	EXPECT_EQ(DetailsViewHelpers::GetCategoryNames(*DetailsView), TArray<FString>{ TEXT("Bone Mapping") });
	EXPECT_EQ(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping")).Num(), 2);
}

TEST_F(FBoneMappingTest, TwoAssetsShowMultipleValuesWhereTheyDiffer)
{
	UVexorLiveLinkRetargetAsset* Second = CreateRetargetAsset(TEXT("SecondRetarget"));
	// For each default row, reads a check box as checked, unchecked or mixed; any other row yields
	// its last text.
	const auto ShownValues = [this]()
	{
		TArray<FString> Values;
		for (const FDetailsViewRowInfo& Row : DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping")))
		{
			const TSharedPtr<SCheckBox> CheckBox = WidgetQueries::FindWidget<SCheckBox>(Row.Widget.ToSharedRef(), TEXT("SCheckBox"));
			const TArray<TSharedRef<SWidget>> Texts = WidgetQueries::FindWidgets(Row.Widget.ToSharedRef(), [](const TSharedRef<SWidget>& Widget)
				{ return WidgetQueries::GetWidgetText(*Widget).IsSet(); });
			Values.Add(CheckBox.IsValid() ? (CheckBox->IsChecked() ? TEXT("checked") : CheckBox->IsUnchecked() ? TEXT("unchecked")
																											   : TEXT("mixed"))
										  : WidgetQueries::GetWidgetText(*Texts.Last()).GetValue());
		}
		return Values;
	};
	struct FCase
	{
		const char* Name;
		TArray<TPair<FName, FName>> FirstMapping;
		TArray<TPair<FName, FName>> SecondMapping;
		bool bSecondEnabled;
		TArray<FString> Shown;
	};
	const FCase Cases[] = {
		{ "the same", { { TEXT("Hips"), TEXT("pelvis") } }, { { TEXT("Hips"), TEXT("pelvis") } }, false, { TEXT("unchecked"), TEXT("1 Map elements") } },
		{ "as many entries, other targets", { { TEXT("Hips"), TEXT("pelvis") } }, { { TEXT("Hips"), TEXT("root") } }, false, { TEXT("unchecked"), TEXT("Multiple Values") } },
		{ "more entries in one", { { TEXT("Hips"), TEXT("pelvis") } }, { { TEXT("Hips"), TEXT("pelvis") }, { TEXT("Neck"), TEXT("neck_01") } }, true, { TEXT("mixed"), TEXT("Multiple Values") } },
	};
	for (const FCase& Case : Cases)
	{
		// Each case empties both maps and reopens the panel, so no case sees the previous one's
		// entries. Equal maps show "1 Map elements", while a differing target or a different entry
		// count shows Multiple Values. Differing switch flags show mixed.
		Asset->BoneMapping.Empty();
		Second->BoneMapping.Empty();
		for (const TPair<FName, FName>& Entry : Case.FirstMapping)
		{
			Asset->BoneMapping.Add(Entry.Key, Entry.Value);
		}
		for (const TPair<FName, FName>& Entry : Case.SecondMapping)
		{
			Second->BoneMapping.Add(Entry.Key, Entry.Value);
		}
		Second->bEnableBoneMapping = Case.bSecondEnabled;
		OpenDetails({ Asset, Second });
		EXPECT_EQ(ShownValues(), Case.Shown) << Case.Name;
	}
}

TEST_F(FBoneMappingTest, TheDefaultSwitchRowShowsTheFlagAsTheCustomizedSwitchLeavesIt)
{
	OpenDetails();
	const TSharedPtr<SCheckBox> DefaultSwitch = WidgetQueries::FindWidget<SCheckBox>(DetailsViewHelpers::GetRows(*DetailsView, TEXT("Bone Mapping"))[0].Widget.ToSharedRef(), TEXT("SCheckBox"));
	ASSERT_TRUE(DefaultSwitch.IsValid());
	// The switch starts off, so three clicks set the flag to true, false, true, and both check
	// boxes follow it each time. A click on the default row then clears it again.
	for (const bool bOn : { true, false, true })
	{
		ASSERT_TRUE(Input.Click(GetEnableCheckBox().ToSharedRef()));
		EXPECT_EQ(Asset->bEnableBoneMapping, bOn);
		EXPECT_EQ(DefaultSwitch->IsChecked(), bOn);
		EXPECT_EQ(GetEnableCheckBox()->IsChecked(), bOn);
	}
	ASSERT_TRUE(Input.Click(DefaultSwitch.ToSharedRef()));
	EXPECT_FALSE(Asset->bEnableBoneMapping);
	EXPECT_TRUE(DefaultSwitch->IsUnchecked());
}

TEST_F(FBoneMappingTest, AssetDeletedWhileThePanelIsOpenIsLeftAloneByEveryRow)
{
	SetSavedMappingSwitch(true);
	UVexorLiveLinkRetargetAsset* Bystander = CreateRetargetAsset(TEXT("Bystander"));
	OpenDetails();
	const TSharedRef<SWidget> View = DetailsView.ToSharedRef();

	// Asset is set to null after deletion so that nothing later in the test reaches the deleted
	// object.
	const TWeakObjectPtr<UVexorLiveLinkRetargetAsset> DeletedAsset = Asset;
	AssetHelpers::DeleteAsset(Asset);
	Asset = nullptr;
	ASSERT_FALSE(DeletedAsset.IsValid());

	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*CaptureBones()[Index]));
		const FMappingRow Row = GetMappingRow(Index);
		Input.TypeInto(Row.TextBox.ToSharedRef(), TEXT("x"));
		Input.PressEnter();
		// The picker list may be empty once the asset is gone, so a row is clicked only if one is
		// listed.
		const FOpenPicker Picker = OpenPicker(Row);
		ASSERT_TRUE(Picker.List.IsValid());
		const TArray<FString> Listed = GetListedNames(Picker);
		if (Listed.Num() > 0)
		{
			EXPECT_TRUE(Input.ClickListRow(Picker.List.ToSharedRef(), Listed[0]));
		}
		Input.Click(Row.CheckBox.ToSharedRef());
		Input.Click(Row.CheckBox.ToSharedRef());
	}

	// The switch has no asset to write to, so the rows keep their state.
	Input.Click(GetEnableCheckBox().ToSharedRef());
	for (int32 Index = 0; Index < CaptureBones().Num(); ++Index)
	{
		EXPECT_TRUE(GetMappingRow(Index).MappingWidget->IsEnabled());
	}
	EXPECT_TRUE(GetSkeletonButton()->IsEnabled());

	EXPECT_EQ(Bystander->BoneMapping.Num(), 0);
	EXPECT_FALSE(Bystander->GetOutermost()->IsDirty());
	EXPECT_FALSE(Bystander->bEnableBoneMapping);
}
