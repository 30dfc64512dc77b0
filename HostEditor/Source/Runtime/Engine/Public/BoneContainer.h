// The bones an evaluation works on: which bones of an asset's reference skeleton are required, and the
// mapping between their places in a compact pose and in the reference skeleton.
#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "UObject/WeakObjectPtrTemplates.h"

class USkeleton;
struct FReferenceSkeleton;

/** Which curves an evaluation reads. Host skeletons have no curves, so only the shape is kept. */
struct FCurveEvaluationOption
{
	bool bAllowCurveEvaluation;
	const TArray<FName>* DisallowedList;
	int32 LODIndex;

	FCurveEvaluationOption(bool bInAllowCurveEvaluation = true, const TArray<FName>* InDisallowedList = nullptr, int32 InLODIndex = 0)
		: bAllowCurveEvaluation(bInAllowCurveEvaluation)
		, DisallowedList(InDisallowedList)
		, LODIndex(InLODIndex)
	{
	}
};

/**
 * The required bones of an asset, in increasing order of their reference skeleton indices. The asset
 * is a skeleton here: the host has no skeletal meshes, so mesh pose indices are the skeleton's own.
 * The engine returns IsValid, GetNumBones and GetCompactPoseNumBones as const values, a qualifier
 * without effect that this build's warnings refuse; callers see no difference.
 */
struct ENGINE_API FBoneContainer
{
public:
	FBoneContainer();

	FBoneContainer(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, const FCurveEvaluationOption& CurveEvalOption, UObject& InAsset);

	/** Initialize BoneContainer to a new Asset and RequiredBonesArray; an asset that is not a skeleton leaves it invalid. */
	void InitializeTo(const TArray<FBoneIndexType>& InRequiredBoneIndexArray, const FCurveEvaluationOption& CurveEvalOption, UObject& InAsset);

	/** True with an asset that is still there, its reference skeleton and at least one required bone. */
	bool IsValid() const
	{
		return Asset.IsValid() && RefSkeleton != nullptr && BoneIndicesArray.Num() > 0;
	}

	UObject* GetAsset() const { return Asset.Get(); }

	USkeleton* GetSkeletonAsset() const { return AssetSkeleton.Get(); }

	/** For each compact pose bone, its reference skeleton index. */
	const TArray<FBoneIndexType>& GetBoneIndicesArray() const { return BoneIndicesArray; }

	/** The reference pose of the whole reference skeleton, by reference skeleton index. */
	const TArray<FTransform>& GetRefPoseArray() const;

	const TArray<FCompactPoseBoneIndex>& GetCompactPoseParentBoneArray() const { return CompactPoseParentBones; }

	const FTransform& GetRefPoseTransform(const FCompactPoseBoneIndex& BoneIndex) const;

	const FReferenceSkeleton& GetReferenceSkeleton() const { return *RefSkeleton; }

	/** Bones of the whole reference skeleton, not only the required ones. */
	int32 GetNumBones() const;

	int32 GetCompactPoseNumBones() const { return BoneIndicesArray.Num(); }

	/** The reference skeleton index of the bone of that name, or INDEX_NONE. */
	int32 GetPoseBoneIndexForBoneName(const FName& BoneName) const;

	int32 GetParentBoneIndex(const int32 BoneIndex) const;

	FCompactPoseBoneIndex GetParentBoneIndex(const FCompactPoseBoneIndex& BoneIndex) const;

	FMeshPoseBoneIndex MakeMeshPoseIndex(const FCompactPoseBoneIndex& BoneIndex) const
	{
		return FMeshPoseBoneIndex(GetBoneIndicesArray()[BoneIndex.GetInt()]);
	}

	/** The compact pose index of a reference skeleton bone, INDEX_NONE when it is not required. */
	FCompactPoseBoneIndex MakeCompactPoseIndex(const FMeshPoseBoneIndex& BoneIndex) const
	{
		// The engine searches the required bones; the host keeps the answer per bone, which is the same.
		return FCompactPoseBoneIndex(MeshToCompactPose.IsValidIndex(BoneIndex.GetInt()) ? MeshToCompactPose[BoneIndex.GetInt()] : INDEX_NONE);
	}

private:
	TArray<FBoneIndexType> BoneIndicesArray;
	TWeakObjectPtr<UObject> Asset;
	TWeakObjectPtr<USkeleton> AssetSkeleton;
	const FReferenceSkeleton* RefSkeleton;
	TArray<FCompactPoseBoneIndex> CompactPoseParentBones;
	TArray<int32> MeshToCompactPose;
};
