// The retargeting that only renames: each subject bone drives the skeleton bone of the name it maps to.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkRetargetAsset.h"

#include "LiveLinkRemapAsset.generated.h"

class UBlueprint;

UCLASS(Blueprintable)
class LIVELINKANIMATIONCORE_API ULiveLinkRemapAsset : public ULiveLinkRetargetAsset
{
	GENERATED_UCLASS_BODY()

	virtual ~ULiveLinkRemapAsset() {}

	virtual void BeginDestroy() override;

	/**
	 * Sets each bone of OutPose that a subject bone's remapped name names to that subject bone's
	 * transform, as it comes (relative to its parent); other bones keep what they hold. A remapped name
	 * is asked for once per subject bone name and kept for the asset's lifetime.
	 */
	virtual void BuildPoseFromAnimationData(float DeltaTime, const FLiveLinkSkeletonStaticData* InSkeletonData, const FLiveLinkAnimationFrameData* InFrameData, FCompactPose& OutPose) override;
	virtual void BuildPoseAndCurveFromBaseData(float DeltaTime, const FLiveLinkBaseStaticData* InBaseStaticData, const FLiveLinkBaseFrameData* InBaseFrameData, FCompactPose& OutPose, FBlendedCurve& OutCurve) override;

	/** The skeleton bone a subject bone drives; the bone's own name unless overridden. */
	UFUNCTION(BlueprintNativeEvent, Category = "Live Link Remap")
	FName GetRemappedBoneName(FName BoneName) const;

	UFUNCTION(BlueprintNativeEvent, Category = "Live Link Remap")
	FName GetRemappedCurveName(FName CurveName) const;

	/** Runs after GetRemappedCurveName, on the curve values by their remapped names. */
	UFUNCTION(BlueprintNativeEvent, Category = "Live Link Remap")
	void RemapCurveElements(UPARAM(ref) TMap<FName, float>& CurveItems) const;

private:
	TMap<FName, FName> BoneNameMap;
	TMap<FName, FName> CurveNameMap;
};
