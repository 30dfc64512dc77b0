// Copyright Vexor Live Link developers.

#include "VexorLiveLinkRemapAssetDetailCustomization.h"

#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetData.h"
#include "ContentBrowserModule.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"
#include "IContentBrowserSingleton.h"
#include "Modules/ModuleManager.h"
#include "PropertyHandle.h"
#include "Runtime/Launch/Resources/Version.h"
#include "VexorBoneMappingWidget.h"
#include "VexorBoneNames.h"
#include "VexorLiveLinkEditorStyle.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkRemapAssetDetailCustomization"

TSharedRef<IDetailCustomization> FVexorLiveLinkRemapAssetDetailCustomization::MakeInstance()
{
	return MakeShared<FVexorLiveLinkRemapAssetDetailCustomization>();
}

void FVexorLiveLinkRemapAssetDetailCustomization::CustomizeDetails(IDetailLayoutBuilder& DetailBuilder)
{
	const TArray<TWeakObjectPtr<UObject>> SelectedObjects = DetailBuilder.GetSelectedObjects();
	if (SelectedObjects.Num() != 1)
	{
		UE_LOG(LogTemp, Warning, TEXT("Select more than one object."));
		return;
	}
	UVexorLiveLinkRetargetAsset* Asset = Cast<UVexorLiveLinkRetargetAsset>(SelectedObjects[0].Get());
	if (!Asset)
	{
		return;
	}

	RetargetAsset = Asset;
	SkeletonBoneNames.Empty();

	IDetailCategoryBuilder& Category = DetailBuilder.EditCategory(TEXT("Vexor Bone Mapping"), FText::GetEmpty(), ECategoryPriority::Default);
	const bool bEnabled = Asset->bEnableBoneMapping;
	const ISlateStyle& Style = VexorLiveLinkEditorStyle::Get();

	// clang-format off
	Category.AddCustomRow(LOCTEXT("BoneMappingEnable", "BoneMappingEnableBtn"), false)
	.WholeRowContent()
	[
		SNew(SHorizontalBox)
		.IsEnabled(true)
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.HAlign(HAlign_Left)
		[
			SNew(STextBlock)
			.Text(LOCTEXT("BoneMappingEnableLabel", "Enable BoneMapping"))
		]
		+ SHorizontalBox::Slot()
		.FillWidth(0.5f)
		.HAlign(HAlign_Left)
		[
			SNew(SCheckBox)
			.IsChecked(bEnabled ? ECheckBoxState::Checked : ECheckBoxState::Unchecked)
			.OnCheckStateChanged(this, &FVexorLiveLinkRemapAssetDetailCustomization::OnEnableBoneMappingChanged)
		]
	];
	// clang-format on

	const TArray<FName> RowBoneNames = MakeCaptureBoneNames();
	BuildBonePatternMap(RowBoneNames);

	TSharedRef<IPropertyHandle> BoneMappingHandle = DetailBuilder.GetProperty(GET_MEMBER_NAME_CHECKED(UVexorLiveLinkRetargetAsset, BoneMapping));
	BoneMappingHandle->MarkHiddenByCustomization();

	MappingWidgets.Empty(RowBoneNames.Num());
	for (int32 Index = 0; Index < RowBoneNames.Num(); ++Index)
	{
		TSharedPtr<SVexorBoneMappingWidget> MappingWidget;

		// clang-format off
		Category.AddCustomRow(LOCTEXT("BoneMapping", "BoneMapping"), false)
		.WholeRowContent()
		[
			SNew(SSplitter)
			.Orientation(Orient_Horizontal)
			+ SSplitter::Slot()
			.Value(0.1f)
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.HAlign(HAlign_Left)
				.VAlign(VAlign_Center)
				[
					SNew(STextBlock)
					.Text(FText::FromString(FString::FromInt(Index)))
				]
			]
			+ SSplitter::Slot()
			.Value(0.9f)
			[
				SAssignNew(MappingWidget, SVexorBoneMappingWidget)
				.IsEnabled(bEnabled)
				.RetargetAsset(Asset)
				.BoneName(RowBoneNames[Index])
				.SkeletonBoneNames(&SkeletonBoneNames)
			]
		];
		// clang-format on

		MappingWidgets.AddUnique(MappingWidget);
	}

	// clang-format off
	Category.AddCustomRow(LOCTEXT("PickSkeletonButton", "PickSkeletonButton"), false)
	.WholeRowContent()
	[
		SNew(SBox)
		.WidthOverride(400.0f)
		.HeightOverride(50.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(SelectedSkeletonText, STextBlock)
				.Font(Style.GetFontStyle("BoldFont"))
				.Text(LOCTEXT("SelSkeleton", "Select a skeleton for mapping"))
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(SkeletonComboButton, SComboButton)
				.IsEnabled(bEnabled)
				.ContentPadding(FMargin(1.0f, 1.0f, 1.0f, 1.0f))
				.Visibility(EVisibility::Visible)
				.OnGetMenuContent(this, &FVexorLiveLinkRemapAssetDetailCustomization::OnGetSkeletonPickerContent)
				.HasDownArrow(true)
				.ToolTipText(LOCTEXT("PickAsset", "Pick a skeleton asset to assign bone name"))
				.ButtonContent()
				[
					SNew(STextBlock)
					.Text(LOCTEXT("PickSkeletonAssetBtn", "Pick a skeleton"))
				]
			]
		]
	];
	// clang-format on

	if (bEnabled)
	{
		OnEnableBoneMappingChanged(ECheckBoxState::Checked);
	}
}

void FVexorLiveLinkRemapAssetDetailCustomization::OnEnableBoneMappingChanged(ECheckBoxState NewState)
{
	UVexorLiveLinkRetargetAsset* Asset = RetargetAsset.Get();
	if (!Asset)
	{
		return;
	}

	const bool bWasEnabled = Asset->bEnableBoneMapping;
	const bool bEnable = NewState == ECheckBoxState::Checked;
	Asset->bEnableBoneMapping = bEnable;

	for (const TSharedPtr<SVexorBoneMappingWidget>& MappingWidget : MappingWidgets)
	{
		MappingWidget->SetEnabled(bEnable);
		if (bEnable)
		{
			if (MappingWidget->MappingCheckBox.IsValid())
			{
				MappingWidget->MappingCheckBox->SetIsChecked(ECheckBoxState::Checked);
			}
			MappingWidget->SetMappingEnabled(true);
		}
	}
	SkeletonComboButton->SetEnabled(bEnable);

	if (bEnable != bWasEnabled)
	{
		Asset->Modify(true);
	}
}

TSharedRef<SWidget> FVexorLiveLinkRemapAssetDetailCustomization::OnGetSkeletonPickerContent()
{
	FContentBrowserModule& ContentBrowserModule = FModuleManager::LoadModuleChecked<FContentBrowserModule>("ContentBrowser");

	FAssetPickerConfig AssetPickerConfig;
	// Class paths came with 5.1, which deprecates filtering by class name.
#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
	AssetPickerConfig.Filter.ClassPaths.Add(USkeleton::StaticClass()->GetClassPathName());
#else
	AssetPickerConfig.Filter.ClassNames.Add(USkeleton::StaticClass()->GetFName());
#endif
	AssetPickerConfig.Filter.bRecursiveClasses = true;
	AssetPickerConfig.OnAssetSelected = FOnAssetSelected::CreateSP(this, &FVexorLiveLinkRemapAssetDetailCustomization::OnSkeletonSelected);
	AssetPickerConfig.bAllowNullSelection = true;
	AssetPickerConfig.ThumbnailLabel = EThumbnailLabel::ClassName;
	AssetPickerConfig.InitialAssetViewType = EAssetViewType::List;

	// clang-format off
	return SNew(SBox)
		.WidthOverride(250.0f)
		.HeightOverride(400.0f)
		[
			ContentBrowserModule.Get().CreateAssetPicker(AssetPickerConfig)
		];
	// clang-format on
}

void FVexorLiveLinkRemapAssetDetailCustomization::OnSkeletonSelected(const FAssetData& AssetData)
{
	SkeletonComboButton->SetIsOpen(false);

	USkeleton* Skeleton = Cast<USkeleton>(AssetData.GetAsset());
	if (!Skeleton)
	{
		return;
	}

	SelectedSkeletonText->SetText(FText::FromString(Skeleton->GetFullName()));

	// Raw bones only: virtual bones follow other bones and cannot be driven by a mapping.
	const FReferenceSkeleton& ReferenceSkeleton = Skeleton->GetReferenceSkeleton();
	SkeletonBoneNames.Empty();
	for (int32 BoneIndex = 0; BoneIndex < ReferenceSkeleton.GetRawBoneNum(); ++BoneIndex)
	{
		SkeletonBoneNames.Add(MakeShared<FName>(ReferenceSkeleton.GetBoneName(BoneIndex)));
	}
}

#undef LOCTEXT_NAMESPACE
