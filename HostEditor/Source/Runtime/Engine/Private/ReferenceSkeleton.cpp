#include "ReferenceSkeleton.h"

#include "Animation/Skeleton.h"

int32 FReferenceSkeleton::FindBoneIndex(const FName& BoneName) const
{
	const int32* Index = FinalNameToIndexMap.Find(BoneName);
	return Index ? *Index : INDEX_NONE;
}

int32 FReferenceSkeleton::FindRawBoneIndex(const FName& BoneName) const
{
	const int32* Index = RawNameToIndexMap.Find(BoneName);
	return Index ? *Index : INDEX_NONE;
}

void FReferenceSkeleton::Empty(int32 Size)
{
	RawRefBoneInfo.Empty(Size);
	RawRefBonePose.Empty(Size);
	FinalRefBoneInfo.Empty(Size);
	FinalRefBonePose.Empty(Size);
	RawNameToIndexMap.Empty(Size);
	FinalNameToIndexMap.Empty(Size);
	UsedVirtualBoneData.Empty();
}

FTransform FReferenceSkeleton::RawComponentSpaceTransform(int32 RawBoneIndex) const
{
	FTransform Result = RawRefBonePose[RawBoneIndex];
	for (int32 Parent = RawRefBoneInfo[RawBoneIndex].ParentIndex; Parent != INDEX_NONE; Parent = RawRefBoneInfo[Parent].ParentIndex)
	{
		Result = Result * RawRefBonePose[Parent];
	}
	return Result;
}

void FReferenceSkeleton::RebuildRefSkeleton(const USkeleton* Skeleton, bool bRebuildNameMap)
{
	if (bRebuildNameMap)
	{
		RawNameToIndexMap.Empty(RawRefBoneInfo.Num());
		for (int32 BoneIndex = 0; BoneIndex < RawRefBoneInfo.Num(); ++BoneIndex)
		{
			RawNameToIndexMap.Add(RawRefBoneInfo[BoneIndex].Name, BoneIndex);
		}
	}

	FinalRefBoneInfo = RawRefBoneInfo;
	FinalRefBonePose = RawRefBonePose;
	FinalNameToIndexMap = RawNameToIndexMap;
	UsedVirtualBoneData.Empty();
	if (!Skeleton)
	{
		return;
	}
	for (const FVirtualBone& VirtualBone : Skeleton->GetVirtualBones())
	{
		const int32 SourceIndex = FindRawBoneIndex(VirtualBone.SourceBoneName);
		const int32 TargetIndex = FindRawBoneIndex(VirtualBone.TargetBoneName);
		// A virtual bone whose ends were removed from the raw bones has nothing to follow.
		if (SourceIndex == INDEX_NONE || TargetIndex == INDEX_NONE)
		{
			continue;
		}
		const int32 NewIndex = FinalRefBoneInfo.Add(FMeshBoneInfo(VirtualBone.VirtualBoneName, VirtualBone.VirtualBoneName.ToString(), SourceIndex));
		// A virtual bone sits where its target does, expressed relative to its source.
		FinalRefBonePose.Add(RawComponentSpaceTransform(TargetIndex).GetRelativeTransform(RawComponentSpaceTransform(SourceIndex)));
		FinalNameToIndexMap.Add(VirtualBone.VirtualBoneName, NewIndex);
		UsedVirtualBoneData.Add(FVirtualBoneRefData(NewIndex, SourceIndex, TargetIndex));
	}
}

FReferenceSkeletonModifier::FReferenceSkeletonModifier(USkeleton* InSkeleton)
	: RefSkeleton(InSkeleton->ReferenceSkeleton)
	, Skeleton(InSkeleton)
{
}

FReferenceSkeletonModifier::~FReferenceSkeletonModifier()
{
	RefSkeleton.RebuildRefSkeleton(Skeleton, true);
}

void FReferenceSkeletonModifier::UpdateRefPoseTransform(const int32 BoneIndex, const FTransform& BonePose)
{
	if (!RefSkeleton.RawRefBonePose.IsValidIndex(BoneIndex))
	{
		UE_LOG(LogTemp, Error, TEXT("Reference pose of bone %d not updated: the skeleton has %d bones."), BoneIndex, RefSkeleton.RawRefBonePose.Num());
		return;
	}
	RefSkeleton.RawRefBonePose[BoneIndex] = BonePose;
}

void FReferenceSkeletonModifier::Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose)
{
	TArray<FMeshBoneInfo>& RawBones = RefSkeleton.RawRefBoneInfo;
	if (BoneInfo.Name.IsNone() || RefSkeleton.RawNameToIndexMap.Contains(BoneInfo.Name))
	{
		UE_LOG(LogTemp, Error, TEXT("Bone '%s' not added: a bone needs a name that the skeleton does not have yet."), *BoneInfo.Name.ToString());
		return;
	}
	const bool bIsRoot = BoneInfo.ParentIndex == INDEX_NONE;
	const bool bParentKnown = bIsRoot || RawBones.IsValidIndex(BoneInfo.ParentIndex);
	const bool bRootAllowed = !bIsRoot || RawBones.Num() == 0 || !RefSkeleton.bOnlyOneRootAllowed;
	if (!bParentKnown || !bRootAllowed)
	{
		UE_LOG(LogTemp, Error, TEXT("Bone '%s' not added: parent index %d is not an earlier bone of the skeleton."), *BoneInfo.Name.ToString(), BoneInfo.ParentIndex);
		return;
	}
	const int32 NewIndex = RawBones.Add(BoneInfo);
	FTransform& Pose = RefSkeleton.RawRefBonePose.Add_GetRef(BonePose);
	Pose.NormalizeRotation();
	RefSkeleton.RawNameToIndexMap.Add(BoneInfo.Name, NewIndex);
}
