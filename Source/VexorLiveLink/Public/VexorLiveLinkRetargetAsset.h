#pragma once

#include "CoreMinimal.h"
#include "LiveLinkRemapAsset.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "VexorLiveLinkRetargetAsset.generated.h"

class USkeleton;

/**
 * Which bone of the target skeleton each capture bone drives; saved with the asset. A Live Link remap
 * asset: with bone mapping on, a capture bone drives the bone its BoneMapping entry names and nothing
 * without an entry; with it off, the bone of its own name.
 */
UCLASS(BlueprintType)
class VEXORLIVELINK_API UVexorLiveLinkRetargetAsset : public ULiveLinkRemapAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Bone Mapping")
	bool bEnableBoneMapping = false;

	/** Capture bone name to target bone name; a capture bone without an entry is not mapped. */
	UPROPERTY(EditAnywhere, Category = "Bone Mapping")
	TMap<FName, FName> BoneMapping;

	/**
	 * As the remap asset builds a pose, but with the mapping as it is now: the remap asset keeps the
	 * first answer for each bone, and this mapping is edited while a pose is driven. Subject bones
	 * whose target is not a bone of the skeleton driven are logged once per skeleton.
	 */
	virtual void BuildPoseFromAnimationData(float DeltaTime, const FLiveLinkSkeletonStaticData* InSkeletonData, const FLiveLinkAnimationFrameData* InFrameData, FCompactPose& OutPose) override;

	virtual FName GetRemappedBoneName_Implementation(FName BoneName) const override;

private:
	/** Brings the target names up to date with the subject's bones and the mapping. */
	void UpdateTargetNames(const TArray<FName>& SourceBoneNames);
	void ReportMissingTargets(USkeleton* Skeleton, const TArray<int32>& SourceIndices);

	/** The subject bones and the mapping that TargetNames were worked out from. */
	TArray<FName> TargetSourceNames;
	TMap<FName, FName> TargetMapping;
	bool bTargetMappingEnabled = false;
	bool bTargetNamesValid = false;
	/** Per subject bone, the bone it drives; none for a bone that drives nothing. */
	TArray<FName> TargetNames;

	/** What has been reported missing from the skeleton last driven, so each is reported once. */
	TWeakObjectPtr<USkeleton> ReportedSkeleton;
	TSet<FName> ReportedMissingTargets;
};
