// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "IDetailCustomization.h"
#include "Styling/SlateTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class IDetailLayoutBuilder;
class SComboButton;
class STextBlock;
class SVexorBoneMappingWidget;
class SWidget;
class UVexorLiveLinkRetargetAsset;
struct FAssetData;

/** The "Vexor Bone Mapping" category of a Vexor retarget asset's details panel. */
class FVexorLiveLinkRemapAssetDetailCustomization : public IDetailCustomization
{
public:
	static TSharedRef<IDetailCustomization> MakeInstance();

	virtual void CustomizeDetails(IDetailLayoutBuilder& DetailBuilder) override;

private:
	void OnEnableBoneMappingChanged(ECheckBoxState NewState);
	TSharedRef<SWidget> OnGetSkeletonPickerContent();
	void OnSkeletonSelected(const FAssetData& AssetData);

	TWeakObjectPtr<UVexorLiveLinkRetargetAsset> RetargetAsset;
	TSharedPtr<STextBlock> SelectedSkeletonText;
	TSharedPtr<SComboButton> SkeletonComboButton;
	/** Every mapping row holds this list's address, so it is refilled in place and never moved. */
	TArray<TSharedPtr<FName>> SkeletonBoneNames;
	TArray<TSharedPtr<SVexorBoneMappingWidget>> MappingWidgets;
};
