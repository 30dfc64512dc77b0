// Poses: one local transform per bone of a bone container, and a pose converted to component space
// bone by bone as it is asked for.
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimTypes.h"
#include "Animation/Skeleton.h"
#include "BoneContainer.h"
#include "BoneIndices.h"

template<class BoneIndexType, typename InAllocator>
struct FBasePose
{
public:
	FORCEINLINE void InitBones(int32 NumBones)
	{
		Bones.Reset(NumBones);
		Bones.SetNum(NumBones);
	}

	FORCEINLINE int32 GetNumBones() const { return Bones.Num(); }

	FORCEINLINE bool IsValidIndex(const BoneIndexType& BoneIndex) const { return Bones.IsValidIndex(BoneIndex.GetInt()); }

	FORCEINLINE FTransform& operator[](const BoneIndexType& BoneIndex) { return Bones[BoneIndex.GetInt()]; }

	FORCEINLINE const FTransform& operator[](const BoneIndexType& BoneIndex) const { return Bones[BoneIndex.GetInt()]; }

	const TArray<FTransform>& GetBones() const { return Bones; }

protected:
	TArray<FTransform> Bones;
};

/** Local transforms of the required bones of a bone container, in compact pose order. */
template<typename InAllocator>
struct FBaseCompactPose : FBasePose<FCompactPoseBoneIndex, InAllocator>
{
public:
	FBaseCompactPose()
		: BoneContainer(nullptr)
	{
	}

	typedef FCompactPoseBoneIndex BoneIndexType;
	typedef InAllocator Allocator;

	const FBoneContainer& GetBoneContainer() const { return *BoneContainer; }

	FBoneContainer& GetBoneContainer() { return *const_cast<FBoneContainer*>(BoneContainer); }

	/** The container must be valid, as the engine checks; its bones start uninitialised (here: identities). */
	void SetBoneContainer(const FBoneContainer* InBoneContainer)
	{
		check(InBoneContainer && InBoneContainer->IsValid());
		BoneContainer = InBoneContainer;
		this->InitBones(BoneContainer->GetBoneIndicesArray().Num());
	}

	void InitFrom(const FBaseCompactPose& SrcPose)
	{
		SetBoneContainer(SrcPose.BoneContainer);
		this->Bones = SrcPose.Bones;
	}

	void Empty()
	{
		BoneContainer = nullptr;
		this->Bones.Empty();
	}

	/** Every bone to its reference pose. */
	void ResetToRefPose() { ResetToRefPose(GetBoneContainer()); }

	void ResetToRefPose(const FBoneContainer& RequiredBones)
	{
		const TArray<FBoneIndexType>& Indices = RequiredBones.GetBoneIndicesArray();
		const TArray<FTransform>& RefPose = RequiredBones.GetRefPoseArray();
		this->Bones.Reset(Indices.Num());
		for (const FBoneIndexType MeshIndex : Indices)
		{
			this->Bones.Add(RefPose[MeshIndex]);
		}
		this->BoneContainer = &RequiredBones;
	}

	bool IsValid() const { return BoneContainer && BoneContainer->IsValid(); }

	BoneIndexType GetParentBoneIndex(const BoneIndexType& BoneIndex) const { return GetBoneContainer().GetParentBoneIndex(BoneIndex); }

	const FTransform& GetRefPose(const BoneIndexType& BoneIndex) const { return GetBoneContainer().GetRefPoseTransform(BoneIndex); }

protected:
	const FBoneContainer* BoneContainer;
};

struct ENGINE_API FCompactPose : public FBaseCompactPose<FAnimStackAllocator>
{
};

/** A pose whose bones are turned into component space on demand, each once, parents first. */
template<class PoseType>
struct FCSPose
{
	typedef typename PoseType::BoneIndexType BoneIndexType;

	void InitPose(const FBoneContainer* InBoneContainer)
	{
		Pose.SetBoneContainer(InBoneContainer);
		Pose.ResetToRefPose();
		ResetFlags();
	}

	void InitPose(const PoseType& SrcPose)
	{
		Pose.InitFrom(SrcPose);
		ResetFlags();
	}

	const PoseType& GetPose() const { return Pose; }

	/** The bone's transform in the space of the root's parent (component space). */
	const FTransform& GetComponentSpaceTransform(BoneIndexType BoneIndex)
	{
		check(Pose.IsValidIndex(BoneIndex));
		if (!ComponentSpaceFlags[BoneIndex.GetInt()])
		{
			CalculateComponentSpaceTransform(BoneIndex);
		}
		return Pose[BoneIndex];
	}

	void CalculateComponentSpaceTransform(BoneIndexType BoneIndex)
	{
		// Parents come before their children, so the chain ends at a bone already in component space.
		const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
		if (ParentIndex != INDEX_NONE)
		{
			const FTransform ParentTransform = GetComponentSpaceTransform(ParentIndex);
			Pose[BoneIndex] = Pose[BoneIndex] * ParentTransform;
		}
		ComponentSpaceFlags[BoneIndex.GetInt()] = 1;
	}

protected:
	void ResetFlags()
	{
		ComponentSpaceFlags.Reset(Pose.GetNumBones());
		ComponentSpaceFlags.SetNumZeroed(Pose.GetNumBones());
		if (Pose.GetNumBones() > 0)
		{
			ComponentSpaceFlags[0] = 1;
		}
	}

	PoseType Pose;
	/** 1 where the bone already holds its component-space transform. */
	TArray<uint8> ComponentSpaceFlags;
};
