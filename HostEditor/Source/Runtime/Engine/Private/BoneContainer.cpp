#include "BoneContainer.h"

#include "Animation/Skeleton.h"
#include "ReferenceSkeleton.h"

FBoneContainer::FBoneContainer()
	: RefSkeleton(nullptr)
{
}

FBoneContainer::FBoneContainer(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, const FCurveEvaluationOption& CurveEvalOption, UObject& InAsset)
	: RefSkeleton(nullptr)
{
	InitializeTo(InRequiredBoneIndexArray, CurveEvalOption, InAsset);
}

void FBoneContainer::InitializeTo(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, const FCurveEvaluationOption& CurveEvalOption, UObject& InAsset)
{
	BoneIndicesArray.Reset();
	CompactPoseParentBones.Reset();
	MeshToCompactPose.Reset();
	Asset = &InAsset;
	USkeleton* Skeleton = Cast<USkeleton>(&InAsset);
	AssetSkeleton = Skeleton;
	RefSkeleton = Skeleton ? &Skeleton->GetReferenceSkeleton() : nullptr;
	if (!RefSkeleton)
	{
		UE_LOG(LogTemp, Error, TEXT("FBoneContainer: '%s' is not a skeleton; the host evaluates poses on skeleton assets only."), *InAsset.GetName());
		return;
	}

	// The engine's callers hand in sorted indices that hold every required bone's parent, and the
	// engine checks for it; here a list that breaks either leaves the container invalid.
	const int32 NumBones = RefSkeleton->GetNum();
	MeshToCompactPose.Init(INDEX_NONE, NumBones);
	for (int32 CompactIndex = 0; CompactIndex < InRequiredBoneIndexArray.Num(); ++CompactIndex)
	{
		const int32 MeshIndex = InRequiredBoneIndexArray[CompactIndex];
		const int32 ParentIndex = MeshIndex < NumBones ? RefSkeleton->GetParentIndex(MeshIndex) : INDEX_NONE;
		const bool bInOrder = CompactIndex == 0 || MeshIndex > InRequiredBoneIndexArray[CompactIndex - 1];
		if (MeshIndex >= NumBones || !bInOrder || (ParentIndex != INDEX_NONE && MeshToCompactPose[ParentIndex] == INDEX_NONE))
		{
			UE_LOG(LogTemp, Error, TEXT("FBoneContainer: required bone %d of '%s' is out of range, out of order or without its parent."), MeshIndex, *InAsset.GetName());
			BoneIndicesArray.Reset();
			CompactPoseParentBones.Reset();
			MeshToCompactPose.Reset();
			return;
		}
		MeshToCompactPose[MeshIndex] = CompactIndex;
		BoneIndicesArray.Add(FBoneIndexType(MeshIndex));
		CompactPoseParentBones.Add(FCompactPoseBoneIndex(ParentIndex == INDEX_NONE ? INDEX_NONE : MeshToCompactPose[ParentIndex]));
	}
}

const TArray<FTransform>& FBoneContainer::GetRefPoseArray() const
{
	return RefSkeleton->GetRefBonePose();
}

const FTransform& FBoneContainer::GetRefPoseTransform(const FCompactPoseBoneIndex& BoneIndex) const
{
	return RefSkeleton->GetRefBonePose()[BoneIndicesArray[BoneIndex.GetInt()]];
}

int32 FBoneContainer::GetNumBones() const
{
	return RefSkeleton->GetNum();
}

int32 FBoneContainer::GetPoseBoneIndexForBoneName(const FName& BoneName) const
{
	return RefSkeleton->FindBoneIndex(BoneName);
}

int32 FBoneContainer::GetParentBoneIndex(const int32 BoneIndex) const
{
	return RefSkeleton->GetParentIndex(BoneIndex);
}

FCompactPoseBoneIndex FBoneContainer::GetParentBoneIndex(const FCompactPoseBoneIndex& BoneIndex) const
{
	return CompactPoseParentBones[BoneIndex.GetInt()];
}
