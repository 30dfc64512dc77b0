// Help with a retarget asset's bone mapping for the Message Log: which mapped targets the picked
// skeleton lacks, and which capture bones drive nothing.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Logging/TokenizedMessage.h"
#include "UObject/WeakObjectPtrTemplates.h"

class IDetailsView;
class UClass;
class UObject;
class ULiveLinkRemapAsset;
class USkeleton;
struct FAssetData;

namespace RetargetMappingHelp
{
	/**
	 * The capture bones a details view offers mapping rows for: the rows whose filter text names a
	 * name-to-name map property of the asset (its mapping), each the label after the row's check box.
	 * Empty when the view shows no such rows.
	 */
	TArray<FName> FindMappingRowBones(const IDetailsView& DetailsView, const UObject& Asset);

	/**
	 * What the asset does with each capture bone (through its GetRemappedBoneName, as a pose is built):
	 * the bones it maps to a bone Skeleton lacks, those it maps to nothing, or that all is well. Without
	 * a skeleton only the bones mapped to nothing are listed.
	 */
	TArray<TPair<EMessageSeverity::Type, FText>> Describe(const ULiveLinkRemapAsset& Asset, const TArray<FName>& CaptureBones, const USkeleton* Skeleton);
}

/**
 * Lists the help in the Message Log when a skeleton is picked for the retarget asset the Details window
 * shows, and when a retarget asset is saved (against the skeleton last picked for it, if any).
 */
class FRetargetMappingHelpReporter
{
public:
	/** DetailsView: the Details window's view; it must outlive the reporter. */
	explicit FRetargetMappingHelpReporter(TSharedPtr<IDetailsView> InDetailsView);
	~FRetargetMappingHelpReporter();
	FRetargetMappingHelpReporter(const FRetargetMappingHelpReporter&) = delete;
	FRetargetMappingHelpReporter& operator=(const FRetargetMappingHelpReporter&) = delete;

	/** The retarget assets among Assets that a save is about to write. */
	TArray<TWeakObjectPtr<ULiveLinkRemapAsset>> FindUnsavedRetargetAssets(const TArray<UObject*>& Assets) const;
	/** After a save: help for each of the assets that was written. */
	void ReportSaved(const TArray<TWeakObjectPtr<ULiveLinkRemapAsset>>& Assets);

private:
	void HandleAssetPicked(const FAssetData& AssetData);
	void Report(const ULiveLinkRemapAsset& Asset, const USkeleton* Skeleton);

	TWeakPtr<IDetailsView> DetailsView;
	FDelegateHandle PickedHandle;
	/** The skeleton last picked for each asset shown. */
	TArray<TPair<TWeakObjectPtr<ULiveLinkRemapAsset>, TWeakObjectPtr<USkeleton>>> PickedSkeletons;
	/** The capture bones of the last mapping rows seen, per asset class. */
	TArray<TPair<TWeakObjectPtr<UClass>, TArray<FName>>> RowBonesByClass;
};
