// Copyright Vexor Live Link developers.

#include "VexorBoneMappingWidget.h"

#include "VexorBoneNames.h"
#include "VexorLiveLinkEditorStyle.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSeparator.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "VexorBoneMappingWidget"

void SVexorBoneMappingWidget::Construct(const FArguments& InArgs)
{
	if (InArgs._RetargetAsset.IsValid())
	{
		RetargetAsset = InArgs._RetargetAsset;
	}
	if (InArgs._SkeletonBoneNames)
	{
		SkeletonBoneNames = InArgs._SkeletonBoneNames;
	}
	BoneName = InArgs._BoneName;

	const FName* StoredTarget = RetargetAsset.IsValid() ? RetargetAsset->BoneMapping.Find(BoneName) : nullptr;
	TargetBoneName = StoredTarget ? *StoredTarget : BoneName;
	const bool bMapped = StoredTarget != nullptr;

	RefreshFilteredBoneNames();

	SAssignNew(BoneListView, SListView<TSharedPtr<FName>>)
		.ListItemsSource(&FilteredBoneNames)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow(this, &SVexorBoneMappingWidget::OnGenerateBoneRow)
		.OnSelectionChanged(this, &SVexorBoneMappingWidget::OnBoneSelectionChanged);

	// clang-format off
	ChildSlot
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.5f)
		.HAlign(HAlign_Left)
		.VAlign(VAlign_Center)
		[
			SAssignNew(MappingCheckBox, SCheckBox)
			.IsChecked(bMapped ? ECheckBoxState::Checked : ECheckBoxState::Unchecked)
			.OnCheckStateChanged(this, &SVexorBoneMappingWidget::OnMappingCheckStateChanged)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.HAlign(HAlign_Left)
		.VAlign(VAlign_Center)
		[
			SNew(STextBlock)
			.Text(FText::FromName(BoneName))
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.HAlign(HAlign_Right)
		.VAlign(VAlign_Center)
		[
			SNew(STextBlock)
			.Text(this, &SVexorBoneMappingWidget::GetTrailingText)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(2.0f)
		.HAlign(HAlign_Left)
		.VAlign(VAlign_Center)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(1.5f)
			.HAlign(HAlign_Fill)
			.VAlign(VAlign_Center)
			[
				SAssignNew(TargetNameTextBox, SEditableTextBox)
				.IsEnabled(bMapped)
				.MinDesiredWidth(240.0f)
				.Text(FText::FromName(TargetBoneName))
				.OnTextChanged(this, &SVexorBoneMappingWidget::OnTargetNameChanged)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(0.5f)
			.HAlign(HAlign_Fill)
			.VAlign(VAlign_Center)
			[
				SAssignNew(PickerComboButton, SComboButton)
				.IsEnabled(bMapped)
				.OnGetMenuContent(this, &SVexorBoneMappingWidget::OnGetPickerMenuContent)
				.ButtonContent()
				[
					SNew(STextBlock)
					.Text(FText::FromString(TEXT("Select")))
				]
			]
		]
	];
	// clang-format on
}

void SVexorBoneMappingWidget::SetMappingEnabled(bool bEnable)
{
	UVexorLiveLinkRetargetAsset* Asset = RetargetAsset.Get();
	if (bEnable)
	{
		if (Asset)
		{
			if (const FName* Existing = Asset->BoneMapping.Find(BoneName))
			{
				TargetBoneName = *Existing;
			}
			else
			{
				Asset->BoneMapping.Add(BoneName, TargetBoneName);
			}
		}
		// A row switched back on shows the target it maps to.
		ShowTargetName(TargetBoneName);
	}
	else
	{
		if (Asset)
		{
			Asset->BoneMapping.Remove(BoneName);
		}
		// TargetBoneName is kept, so that switching the row on again restores it.
		ShowTargetName(BoneName);
	}
	TargetNameTextBox->SetEnabled(bEnable);
	PickerComboButton->SetEnabled(bEnable);
}

void SVexorBoneMappingWidget::ShowTargetName(const FName& Name)
{
	// The text box reports programmatic text as an edit; that must not write the mapping back.
	TGuardValue<bool> Guard(bShowingTargetName, true);
	TargetNameTextBox->SetText(FText::FromName(Name));
}

void SVexorBoneMappingWidget::RefreshFilteredBoneNames()
{
	FilterBoneNames(SkeletonBoneNames, SearchText, FilteredBoneNames);
	if (BoneListView.IsValid())
	{
		BoneListView->RequestListRefresh();
	}
}

void SVexorBoneMappingWidget::OnMappingCheckStateChanged(ECheckBoxState NewState)
{
	UVexorLiveLinkRetargetAsset* Asset = RetargetAsset.Get();
	const bool bWasMapped = Asset && Asset->BoneMapping.Contains(BoneName);
	SetMappingEnabled(NewState == ECheckBoxState::Checked);
	// The user switching this one row is an edit to be saved; the panel switching every row as it is built
	// calls SetMappingEnabled alone and leaves the asset unmarked.
	if (Asset && Asset->BoneMapping.Contains(BoneName) != bWasMapped)
	{
		Asset->Modify(true);
	}
}

void SVexorBoneMappingWidget::OnTargetNameChanged(const FText& NewText)
{
	if (bShowingTargetName)
	{
		return;
	}
	const FName NewName(*NewText.ToString().TrimStartAndEnd());
	if (NewName == TargetBoneName)
	{
		return;
	}
	TargetBoneName = NewName;

	UVexorLiveLinkRetargetAsset* Asset = RetargetAsset.Get();
	if (!Asset)
	{
		return;
	}
	if (FName* Existing = Asset->BoneMapping.Find(BoneName))
	{
		*Existing = TargetBoneName;
	}
	else
	{
		Asset->BoneMapping.Add(BoneName, TargetBoneName);
	}
	Asset->Modify(true);
}

FText SVexorBoneMappingWidget::GetTrailingText() const
{
	return FText::GetEmpty();
}

TSharedRef<SWidget> SVexorBoneMappingWidget::OnGetPickerMenuContent()
{
	if (const FString* Pattern = BonePatternMap.Find(BoneName))
	{
		SearchText = FText::FromString(*Pattern);
	}
	RefreshFilteredBoneNames();

	const ISlateStyle& Style = VexorLiveLinkEditorStyle::Get();
	TSharedPtr<SSearchBox> SearchBox;

	// clang-format off
	TSharedRef<SWidget> MenuContent =
		SNew(SBorder)
		.BorderImage(Style.GetBrush("NoBorder"))
		.Padding(6.0f)
		[
			SNew(SBox)
			.WidthOverride(300.0f)
			.HeightOverride(512.0f)
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(STextBlock)
					.Font(Style.GetFontStyle("BoldFont"))
					.Text(LOCTEXT("BonePickerTitle", "Pick Bone Mapping To..."))
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(SSeparator)
					.SeparatorImage(Style.GetBrush("Menu.Separator"))
					.Orientation(Orient_Horizontal)
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(SearchBox, SSearchBox)
					.HintText(NSLOCTEXT("BonePicker", "Search", "Search..."))
					.InitialText(SearchText)
					.SelectAllTextWhenFocused(true)
					.OnTextChanged(this, &SVexorBoneMappingWidget::OnSearchTextChanged)
					.OnTextCommitted(this, &SVexorBoneMappingWidget::OnSearchTextCommitted)
				]
				+ SVerticalBox::Slot()
				[
					BoneListView.ToSharedRef()
				]
			]
		];
	// clang-format on

	PickerComboButton->SetMenuContentWidgetToFocus(SearchBox);
	BoneListView->RequestListRefresh();
	return MenuContent;
}

TSharedRef<ITableRow> SVexorBoneMappingWidget::OnGenerateBoneRow(TSharedPtr<FName> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	// clang-format off
	return SNew(STableRow<TSharedPtr<FName>>, OwnerTable)
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		[
			SNew(STextBlock)
			.Text(FText::FromName(*Item))
		]
	];
	// clang-format on
}

void SVexorBoneMappingWidget::OnBoneSelectionChanged(TSharedPtr<FName> Item, ESelectInfo::Type SelectInfo)
{
	if (!Item.IsValid())
	{
		return;
	}
	PickerComboButton->SetIsOpen(false, true, 0);
	// The mapping follows through OnTargetNameChanged, which the text box runs for this change.
	TargetNameTextBox->SetText(FText::FromString(Item->ToString()));
}

void SVexorBoneMappingWidget::OnSearchTextChanged(const FText& NewText)
{
	SearchText = NewText;
	RefreshFilteredBoneNames();
}

void SVexorBoneMappingWidget::OnSearchTextCommitted(const FText& NewText, ETextCommit::Type CommitType)
{
}

#undef LOCTEXT_NAMESPACE
