// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class ITableRow;
class SCheckBox;
class SComboButton;
class SEditableTextBox;
class STableViewBase;
class UVexorLiveLinkRetargetAsset;

/** One row of the bone mapping editor: maps one capture bone to a bone of the target skeleton. */
class SVexorBoneMappingWidget : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVexorBoneMappingWidget)
		: _SkeletonBoneNames(nullptr)
	{
	}
	SLATE_ARGUMENT(TWeakObjectPtr<UVexorLiveLinkRetargetAsset>, RetargetAsset)
	SLATE_ARGUMENT(FName, BoneName)
	SLATE_ARGUMENT(TArray<TSharedPtr<FName>>*, SkeletonBoneNames)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Adds or removes this row's mapping entry and enables or disables the row's editors. */
	void SetMappingEnabled(bool bEnable);

	/** Refilters the picker's candidates from the skeleton's bone names and the search text. */
	void RefreshFilteredBoneNames();

private:
	friend class FVexorLiveLinkRemapAssetDetailCustomization;

	TSharedRef<SWidget> OnGetPickerMenuContent();
	TSharedRef<ITableRow> OnGenerateBoneRow(TSharedPtr<FName> Item, const TSharedRef<STableViewBase>& OwnerTable);
	void OnBoneSelectionChanged(TSharedPtr<FName> Item, ESelectInfo::Type SelectInfo);
	void OnSearchTextChanged(const FText& NewText);
	void OnSearchTextCommitted(const FText& NewText, ETextCommit::Type CommitType);

	void OnMappingCheckStateChanged(ECheckBoxState NewState);
	void OnTargetNameChanged(const FText& NewText);
	FText GetTrailingText() const;

	/** Shows a name in the text box without it counting as an edit of the mapping. */
	void ShowTargetName(const FName& Name);

	TSharedPtr<SCheckBox> MappingCheckBox;
	TSharedPtr<SEditableTextBox> TargetNameTextBox;
	TSharedPtr<SListView<TSharedPtr<FName>>> BoneListView;
	TArray<TSharedPtr<FName>> FilteredBoneNames;
	TSharedPtr<SComboButton> PickerComboButton;
	FText SearchText;
	/** Held weakly: the asset may be deleted while the details panel shows this row. */
	TWeakObjectPtr<UVexorLiveLinkRetargetAsset> RetargetAsset;
	TArray<TSharedPtr<FName>>* SkeletonBoneNames = nullptr;
	FName BoneName;
	FName TargetBoneName;
	bool bShowingTargetName = false;
};
