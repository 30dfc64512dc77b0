// Poses for the host's windows and tools: a live subject's skeleton, and a character skeleton driven by
// the subject through a retarget asset, both in component space.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ILiveLinkClient;
class ULiveLinkRetargetAsset;
class USkeleton;
struct FLiveLinkAnimationFrameData;
struct FLiveLinkSkeletonStaticData;

/** One bone of an evaluated pose. */
struct FHostPoseBone
{
	FName Name;
	/** Index of the parent in the same pose; INDEX_NONE for a root. */
	int32 ParentIndex = INDEX_NONE;
	/** Relative to the parent, as the pose was built. */
	FTransform LocalTransform;
	/** In component space (the space of the roots' parent). */
	FTransform ComponentTransform;
	/**
	 * For a skeleton's bone: the subject bone that drove it this evaluation, as the retarget asset
	 * remaps names (remap assets only); none when the bone kept its reference pose.
	 */
	FName DrivenBy;
};

struct FHostPose
{
	/** A skeleton's bones in its reference order, or a subject's in the order of its static data. */
	TArray<FHostPoseBone> Bones;
	/** The frame's world time in seconds, when it came from a subject. */
	double WorldTime = 0.0;
	/** The Live Link frame id of the subject's frame (FLiveLinkBaseFrameData::FrameId). */
	int32 FrameId = 0;
};

/**
 * Evaluates poses as the engine would draw a character driven by Live Link: the skeleton's reference
 * pose, then the retarget asset's BuildPoseFromAnimationData and BuildPoseAndCurveFromBaseData (as the
 * Live Link pose node calls them), then local to component space. Not thread-safe: call it from the
 * main thread, where the assets live. One evaluator per view keeps each retarget asset's Initialize
 * to one call, as the pose node makes one retargeter per anim instance.
 */
class HOSTPOSEEVALUATION_API FHostPoseEvaluator
{
public:
	/**
	 * The subject's latest frame (animation role) through RetargetAsset onto Skeleton. False, with why,
	 * when the subject has no frame of the animation role or the skeleton has no bones.
	 */
	bool EvaluateRetargetedPose(ILiveLinkClient& Client, FLiveLinkSubjectName SubjectName, ULiveLinkRetargetAsset& RetargetAsset, USkeleton& Skeleton, FHostPose& OutPose, FString& OutError);

	/** The subject's own skeleton in its latest frame. False, with why, as above. */
	bool EvaluateSubjectPose(ILiveLinkClient& Client, FLiveLinkSubjectName SubjectName, FHostPose& OutPose, FString& OutError);

	/** The same from data in hand rather than from a client (tests, benchmarks, recorded frames). */
	bool RetargetFrame(const FLiveLinkSkeletonStaticData& StaticData, const FLiveLinkAnimationFrameData& FrameData, ULiveLinkRetargetAsset& RetargetAsset, USkeleton& Skeleton, FHostPose& OutPose, FString& OutError);
	static bool MakeSubjectPose(const FLiveLinkSkeletonStaticData& StaticData, const FLiveLinkAnimationFrameData& FrameData, FHostPose& OutPose, FString& OutError);

	/** The skeleton's reference pose in component space. False, with why, for a skeleton without bones. */
	static bool MakeReferencePose(USkeleton& Skeleton, FHostPose& OutPose, FString& OutError);

private:
	/** The assets whose Initialize this evaluator has called. */
	TArray<TWeakObjectPtr<ULiveLinkRetargetAsset>> InitializedAssets;
	double LastWorldTime = -1.0;
};
