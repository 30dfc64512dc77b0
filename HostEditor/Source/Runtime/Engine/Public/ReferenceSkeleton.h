// A skeleton's bone hierarchy: the imported (raw) bones, and the final list that appends the
// skeleton's virtual bones after them.
#pragma once

#include "CoreMinimal.h"

class USkeleton;
struct FReferenceSkeleton;

/** One bone: its name and the index of its parent (INDEX_NONE for the root). */
struct FMeshBoneInfo
{
	FName Name;
	int32 ParentIndex;
#if WITH_EDITORONLY_DATA
	FString ExportName;
#endif

	FMeshBoneInfo()
		: Name(NAME_None)
		, ParentIndex(INDEX_NONE)
	{
	}

	FMeshBoneInfo(const FName& InName, const FString& InExportName, int32 InParentIndex)
		: Name(InName)
		, ParentIndex(InParentIndex)
#if WITH_EDITORONLY_DATA
		, ExportName(InExportName)
#endif
	{
	}

	bool operator==(const FMeshBoneInfo& B) const
	{
		return Name == B.Name;
	}
};

/** A virtual bone: named after its source and target, parented to its source. */
struct FVirtualBoneRefData
{
	int32 VBRefSkelIndex;
	int32 SourceRefSkelIndex;
	int32 TargetRefSkelIndex;

	FVirtualBoneRefData(int32 InVBRefSkelIndex, int32 InSourceRefSkelIndex, int32 InTargetRefSkelIndex)
		: VBRefSkelIndex(InVBRefSkelIndex)
		, SourceRefSkelIndex(InSourceRefSkelIndex)
		, TargetRefSkelIndex(InTargetRefSkelIndex)
	{
	}
};

struct ENGINE_API FReferenceSkeleton
{
public:
	FReferenceSkeleton(bool bInOnlyOneRootAllowed = true)
		: bOnlyOneRootAllowed(bInOnlyOneRootAllowed)
	{
	}

	/** Bones in the final list: raw bones first, then virtual bones. */
	int32 GetNum() const { return FinalRefBoneInfo.Num(); }
	int32 GetRawBoneNum() const { return RawRefBoneInfo.Num(); }
	bool IsValidIndex(int32 Index) const { return FinalRefBoneInfo.IsValidIndex(Index); }
	bool IsValidRawIndex(int32 Index) const { return RawRefBoneInfo.IsValidIndex(Index); }

	FName GetBoneName(const int32 BoneIndex) const { return FinalRefBoneInfo[BoneIndex].Name; }
	int32 GetParentIndex(const int32 BoneIndex) const { return FinalRefBoneInfo[BoneIndex].ParentIndex; }
	int32 GetRawParentIndex(const int32 BoneIndex) const { return RawRefBoneInfo[BoneIndex].ParentIndex; }

	/** Index in the final list, or INDEX_NONE. */
	int32 FindBoneIndex(const FName& BoneName) const;
	/** Index among the raw bones, or INDEX_NONE. */
	int32 FindRawBoneIndex(const FName& BoneName) const;

	const TArray<FMeshBoneInfo>& GetRefBoneInfo() const { return FinalRefBoneInfo; }
	const TArray<FMeshBoneInfo>& GetRawRefBoneInfo() const { return RawRefBoneInfo; }
	/** Each bone's transform relative to its parent in the reference pose, in the final list's order. */
	const TArray<FTransform>& GetRefBonePose() const { return FinalRefBonePose; }
	const TArray<FTransform>& GetRawRefBonePose() const { return RawRefBonePose; }
	const TArray<FVirtualBoneRefData>& GetVirtualBoneRefData() const { return UsedVirtualBoneData; }

	void Empty(int32 Size = 0);

	/** Rebuilds the final list from the raw bones and the skeleton's virtual bones. */
	void RebuildRefSkeleton(const USkeleton* Skeleton, bool bRebuildNameMap);

private:
	friend struct FReferenceSkeletonModifier;

	/** A raw bone's reference pose in the space of the root's parent. */
	FTransform RawComponentSpaceTransform(int32 RawBoneIndex) const;

	TArray<FMeshBoneInfo> RawRefBoneInfo;
	TArray<FTransform> RawRefBonePose;
	TArray<FMeshBoneInfo> FinalRefBoneInfo;
	TArray<FTransform> FinalRefBonePose;
	TMap<FName, int32> RawNameToIndexMap;
	TMap<FName, int32> FinalNameToIndexMap;
	TArray<FVirtualBoneRefData> UsedVirtualBoneData;
	bool bOnlyOneRootAllowed;
};

/**
 * The one way to change a reference skeleton's raw bones. The final list is rebuilt when the
 * modifier goes out of scope, so several changes cost one rebuild.
 */
struct ENGINE_API FReferenceSkeletonModifier
{
	FReferenceSkeletonModifier(FReferenceSkeleton& InRefSkel, const USkeleton* InSkeleton)
		: RefSkeleton(InRefSkel)
		, Skeleton(InSkeleton)
	{
	}
	/** Modifies the skeleton asset's own reference skeleton. */
	explicit FReferenceSkeletonModifier(USkeleton* InSkeleton);
	~FReferenceSkeletonModifier();

	FReferenceSkeletonModifier(const FReferenceSkeletonModifier&) = delete;
	FReferenceSkeletonModifier& operator=(const FReferenceSkeletonModifier&) = delete;

	/**
	 * Appends a raw bone with its reference pose (relative to its parent; the rotation is normalized).
	 * A bone whose name is already there, whose parent is not an earlier bone, or that would be a second
	 * root of a skeleton that allows only one is refused with an error in the log and the skeleton is
	 * left unchanged, where the engine stops on a failed check.
	 */
	void Add(const FMeshBoneInfo& BoneInfo, const FTransform& BonePose);
	void UpdateRefPoseTransform(const int32 BoneIndex, const FTransform& BonePose);

	int32 FindBoneIndex(const FName& BoneName) const { return RefSkeleton.FindRawBoneIndex(BoneName); }
	const TArray<FMeshBoneInfo>& GetRefBoneInfo() const { return RefSkeleton.GetRawRefBoneInfo(); }
	const FReferenceSkeleton& GetReferenceSkeleton() const { return RefSkeleton; }

private:
	FReferenceSkeleton& RefSkeleton;
	const USkeleton* Skeleton;
};
