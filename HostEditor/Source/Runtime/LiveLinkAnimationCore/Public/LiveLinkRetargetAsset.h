// What turns a Live Link subject's frame into a pose of the skeleton being driven.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

#include "LiveLinkRetargetAsset.generated.h"

class USkeleton;
struct FBlendedCurve;
struct FCompactPose;
struct FLiveLinkAnimationFrameData;
struct FLiveLinkBaseFrameData;
struct FLiveLinkBaseStaticData;
struct FLiveLinkSkeletonStaticData;

/**
 * The base of retargeting assets. The Live Link pose node makes one per anim instance and calls both
 * builders each evaluation, the animation one for subjects of the animation role, on a pose already
 * holding what came before it in the graph (at the least the reference pose).
 */
UCLASS(Abstract)
class LIVELINKANIMATIONCORE_API ULiveLinkRetargetAsset : public UObject
{
	GENERATED_UCLASS_BODY()

	/** Called once when the retargeter is created. */
	virtual void Initialize() {}

	/** Writes the subject's bone transforms into the bones of OutPose they drive. */
	virtual void BuildPoseFromAnimationData(float DeltaTime, const FLiveLinkSkeletonStaticData* InSkeletonData, const FLiveLinkAnimationFrameData* InFrameData, FCompactPose& OutPose) {}

	/** Writes the subject's property values into OutCurve; called for subjects of every role. */
	virtual void BuildPoseAndCurveFromBaseData(float DeltaTime, const FLiveLinkBaseStaticData* InBaseStaticData, const FLiveLinkBaseFrameData* InBaseFrameData, FCompactPose& OutPose, FBlendedCurve& OutCurve) {}
};
