/*
 * Turns a Live Link subject's animation frame, or a skeleton's reference pose, into an FHostPose:
 * a list of bones with names, parents, local and component-space transforms and the subject bone
 * driving each. The two Evaluate methods fetch a frame with EvaluateAnimationFrame and pass its
 * skeleton and animation data to RetargetFrame, which maps it onto a USkeleton through a retarget
 * asset, or to MakeSubjectPose, which keeps the subject's own bones. Between calls the evaluator
 * keeps the retarget assets it has initialized and the last frame's world time, which sets the
 * next frame's delta time.
 */
#include "HostPoseEvaluator.h"

#include "Animation/AnimCurveTypes.h"
#include "Animation/Skeleton.h"
#include "BonePose.h"
#include "ILiveLinkClient.h"
#include "LiveLinkRemapAsset.h"
#include "LiveLinkRetargetAsset.h"
#include "ReferenceSkeleton.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"

namespace
{
	bool EvaluateAnimationFrame(ILiveLinkClient& Client, FLiveLinkSubjectName SubjectName, FLiveLinkSubjectFrameData& OutFrame, FString& OutError)
	{
		// Callers dereference both casts right after a true result, so a frame of any other data
		// type must fail here.
		if (!Client.EvaluateFrame_AnyThread(SubjectName, ULiveLinkAnimationRole::StaticClass(), OutFrame) || !OutFrame.StaticData.Cast<FLiveLinkSkeletonStaticData>() || !OutFrame.FrameData.Cast<FLiveLinkAnimationFrameData>())
		{
			OutError = FString::Printf(TEXT("Live Link has no animation frame of subject \"%s\"."), *SubjectName.ToString());
			return false;
		}
		return true;
	}

	/** Every bone of the skeleton, in order: a character is drawn with all of them. */
	TArray<FBoneIndexType> AllBones(const FReferenceSkeleton& ReferenceSkeleton)
	{
		TArray<FBoneIndexType> Bones;
		Bones.Reserve(ReferenceSkeleton.GetNum());
		for (int32 Index = 0; Index < ReferenceSkeleton.GetNum(); ++Index)
		{
			// Callers check the skeleton first, so every index fits the 16-bit bone index type.
			Bones.Add(FBoneIndexType(Index));
		}
		return Bones;
	}

	bool CheckSkeleton(USkeleton& Skeleton, FString& OutError)
	{
		const int32 NumBones = Skeleton.GetReferenceSkeleton().GetNum();
		if (NumBones == 0)
		{
			OutError = FString::Printf(TEXT("Skeleton %s has no bones."), *Skeleton.GetPathName());
			return false;
		}
		// Compact poses index their bones with 16 bits.
		if (NumBones > MAX_uint16)
		{
			OutError = FString::Printf(TEXT("Skeleton %s has %d bones, more than a pose holds."), *Skeleton.GetPathName(), NumBones);
			return false;
		}
		return true;
	}

	/** The pose's bones, local and component space, named and parented after the skeleton. */
	void ReadPose(const FCompactPose& Pose, const FReferenceSkeleton& ReferenceSkeleton, FHostPose& OutPose)
	{
		// InitPose keeps the pose, so each bone's component-space transform is worked out from its
		// parents when it is asked for.
		FCSPose<FCompactPose> ComponentSpacePose;
		ComponentSpacePose.InitPose(Pose);
		const int32 NumBones = Pose.GetNumBones();
		OutPose.Bones.SetNum(NumBones);
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			const FCompactPoseBoneIndex BoneIndex(Index);
			FHostPoseBone& Bone = OutPose.Bones[Index];
			Bone.Name = ReferenceSkeleton.GetBoneName(Index);
			Bone.ParentIndex = ReferenceSkeleton.GetParentIndex(Index);
			Bone.LocalTransform = Pose[BoneIndex];
			Bone.ComponentTransform = ComponentSpacePose.GetComponentSpaceTransform(BoneIndex);
			// No driver here; RetargetFrame fills this in for remap assets, and the reference pose
			// keeps none.
			Bone.DrivenBy = NAME_None;
		}
	}
}

bool FHostPoseEvaluator::EvaluateRetargetedPose(ILiveLinkClient& Client, FLiveLinkSubjectName SubjectName, ULiveLinkRetargetAsset& RetargetAsset, USkeleton& Skeleton, FHostPose& OutPose, FString& OutError)
{
	FLiveLinkSubjectFrameData Frame;
	return EvaluateAnimationFrame(Client, SubjectName, Frame, OutError) && RetargetFrame(*Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>(), *Frame.FrameData.Cast<FLiveLinkAnimationFrameData>(), RetargetAsset, Skeleton, OutPose, OutError);
}

bool FHostPoseEvaluator::EvaluateSubjectPose(ILiveLinkClient& Client, FLiveLinkSubjectName SubjectName, FHostPose& OutPose, FString& OutError)
{
	FLiveLinkSubjectFrameData Frame;
	return EvaluateAnimationFrame(Client, SubjectName, Frame, OutError) && MakeSubjectPose(*Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>(), *Frame.FrameData.Cast<FLiveLinkAnimationFrameData>(), OutPose, OutError);
}

bool FHostPoseEvaluator::RetargetFrame(const FLiveLinkSkeletonStaticData& StaticData, const FLiveLinkAnimationFrameData& FrameData, ULiveLinkRetargetAsset& RetargetAsset, USkeleton& Skeleton, FHostPose& OutPose, FString& OutError)
{
	if (!CheckSkeleton(Skeleton, OutError))
	{
		return false;
	}
	// Drops entries whose asset no longer exists, so the list holds only live assets.
	InitializedAssets.RemoveAll([](const TWeakObjectPtr<ULiveLinkRetargetAsset>& Asset)
		{ return !Asset.IsValid(); });
	// Each asset is initialized once, on its first frame through this evaluator.
	if (!InitializedAssets.Contains(&RetargetAsset))
	{
		InitializedAssets.Add(&RetargetAsset);
		RetargetAsset.Initialize();
	}

	// A fresh container every time: a skeleton edited or imported again must never meet a stale one.
	const FReferenceSkeleton& ReferenceSkeleton = Skeleton.GetReferenceSkeleton();
	const FBoneContainer BoneContainer(AllBones(ReferenceSkeleton), FCurveEvaluationOption(false), Skeleton);
	FCompactPose Pose;
	Pose.SetBoneContainer(&BoneContainer);
	Pose.ResetToRefPose();

	const double WorldTime = FrameData.WorldTime.GetOffsettedTime();
	// With last time 10.0 and this frame at 10.033, DeltaTime is 0.033; while LastWorldTime is
	// negative, or when time stands still or runs back, it is 0.
	const float DeltaTime = LastWorldTime >= 0.0 && WorldTime > LastWorldTime ? float(WorldTime - LastWorldTime) : 0.f;
	LastWorldTime = WorldTime;
	FBlendedCurve Curve;
	RetargetAsset.BuildPoseFromAnimationData(DeltaTime, &StaticData, &FrameData, Pose);
	RetargetAsset.BuildPoseAndCurveFromBaseData(DeltaTime, &StaticData, &FrameData, Pose, Curve);

	ReadPose(Pose, ReferenceSkeleton, OutPose);
	OutPose.WorldTime = WorldTime;
	OutPose.FrameId = FrameData.FrameId;
	if (const ULiveLinkRemapAsset* RemapAsset = Cast<ULiveLinkRemapAsset>(&RetargetAsset))
	{
		// The smaller count keeps both arrays in range when the static and frame data disagree in
		// length.
		const int32 NumDriving = FMath::Min(StaticData.BoneNames.Num(), FrameData.Transforms.Num());
		for (int32 Index = 0; Index < NumDriving; ++Index)
		{
			// A subject bone with no matching skeleton bone drives nothing; when two map to one
			// bone, the later index is the one recorded.
			const int32 Target = ReferenceSkeleton.FindBoneIndex(RemapAsset->GetRemappedBoneName(StaticData.BoneNames[Index]));
			if (Target != INDEX_NONE)
			{
				OutPose.Bones[Target].DrivenBy = StaticData.BoneNames[Index];
			}
		}
	}
	return true;
}

bool FHostPoseEvaluator::MakeSubjectPose(const FLiveLinkSkeletonStaticData& StaticData, const FLiveLinkAnimationFrameData& FrameData, FHostPose& OutPose, FString& OutError)
{
	const int32 NumBones = StaticData.BoneNames.Num();
	// E.g. 3 bone names with 2 transforms fails here, as does a subject with no bones.
	if (NumBones == 0 || FrameData.Transforms.Num() != NumBones || StaticData.BoneParents.Num() != NumBones)
	{
		OutError = FString::Printf(TEXT("The subject's frame has %d transforms for %d bones with %d parents."), FrameData.Transforms.Num(), NumBones, StaticData.BoneParents.Num());
		return false;
	}
	OutPose.Bones.SetNum(NumBones);
	OutPose.WorldTime = FrameData.WorldTime.GetOffsettedTime();
	OutPose.FrameId = FrameData.FrameId;
	// 0: not yet in component space, 1: being worked out (a parent chain back to it is a cycle), 2: done.
	TArray<uint8> State;
	State.SetNumZeroed(NumBones);
	TArray<int32> Chain;
	for (int32 Start = 0; Start < NumBones; ++Start)
	{
		// Live Link does not promise parents before children, so each bone climbs to a finished one.
		for (int32 Index = Start; Index != INDEX_NONE && State[Index] == 0;)
		{
			State[Index] = 1;
			Chain.Add(Index);
			const int32 Parent = StaticData.BoneParents[Index];
			Index = Parent >= 0 && Parent < NumBones ? Parent : INDEX_NONE;
		}
		// The chain is popped from its topmost ancestor down, so each parent is done before its
		// child. With parents [2, -1, 1], starting at 0 gives the chain 0, 2, 1; popping handles 1
		// (a root), then 2, then 0.
		while (Chain.Num() > 0)
		{
			const int32 Index = Chain.Pop();
			const int32 Parent = StaticData.BoneParents[Index];
			// A parent index out of range makes the bone a root rather than an error.
			const bool bHasParent = Parent >= 0 && Parent < NumBones && State[Parent] == 2;
			// A parent in range but not done is still marked 1, on the current chain: with parents
			// [1, 0] the chain is 0, 1, and popping 1 finds its parent 0 unfinished.
			if (Parent >= 0 && Parent < NumBones && !bHasParent)
			{
				OutError = FString::Printf(TEXT("Bone \"%s\" of the subject is its own ancestor."), *StaticData.BoneNames[Index].ToString());
				return false;
			}
			FHostPoseBone& Bone = OutPose.Bones[Index];
			Bone.Name = StaticData.BoneNames[Index];
			Bone.ParentIndex = bHasParent ? Parent : INDEX_NONE;
			Bone.LocalTransform = FrameData.Transforms[Index];
			// The local transform is applied first, then the parent's component transform.
			Bone.ComponentTransform = bHasParent ? Bone.LocalTransform * OutPose.Bones[Parent].ComponentTransform : Bone.LocalTransform;
			// A subject's own bones drive themselves.
			Bone.DrivenBy = Bone.Name;
			State[Index] = 2;
		}
	}
	return true;
}

bool FHostPoseEvaluator::MakeReferencePose(USkeleton& Skeleton, FHostPose& OutPose, FString& OutError)
{
	if (!CheckSkeleton(Skeleton, OutError))
	{
		return false;
	}
	const FReferenceSkeleton& ReferenceSkeleton = Skeleton.GetReferenceSkeleton();
	const FBoneContainer BoneContainer(AllBones(ReferenceSkeleton), FCurveEvaluationOption(false), Skeleton);
	FCompactPose Pose;
	Pose.SetBoneContainer(&BoneContainer);
	Pose.ResetToRefPose();
	ReadPose(Pose, ReferenceSkeleton, OutPose);
	// A reference pose belongs to no frame, so its time and frame id are zero.
	OutPose.WorldTime = 0.0;
	OutPose.FrameId = 0;
	return true;
}
