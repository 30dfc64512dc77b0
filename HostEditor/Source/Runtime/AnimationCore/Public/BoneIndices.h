// Bone indices of the pose types, kept apart by type: an index into a compact pose (the bones an
// evaluation needs), into the mesh's (or skeleton asset's) reference skeleton, or into a skeleton.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"

typedef uint16 FBoneIndexType;

struct FBoneIndexBase
{
	FBoneIndexBase()
		: BoneIndex(INDEX_NONE)
	{
	}

	FORCEINLINE int32 GetInt() const { return BoneIndex; }

	FORCEINLINE bool IsRootBone() const { return BoneIndex == 0; }

#if ENGINE_MAJOR_VERSION >= 5
	FORCEINLINE bool IsValid() const
	{
		return BoneIndex != INDEX_NONE;
	}

	FORCEINLINE explicit operator int32() const
	{
		return BoneIndex;
	}

	FORCEINLINE explicit operator bool() const
	{
		return IsValid();
	}

	friend FORCEINLINE uint32 GetTypeHash(const FBoneIndexBase& Index)
	{
		return GetTypeHash(Index.BoneIndex);
	}
#endif

protected:
	int32 BoneIndex;
};

FORCEINLINE int32 GetIntFromComp(const int32 InComp)
{
	return InComp;
}

FORCEINLINE int32 GetIntFromComp(const FBoneIndexBase& InComp)
{
	return InComp.GetInt();
}

/** Comparisons with an index of the same kind or with a plain number (INDEX_NONE above all). */
template<class RealBoneIndexType>
struct FBoneIndexWithOperators : public FBoneIndexBase
{
	FORCEINLINE bool operator==(const RealBoneIndexType& Rhs) const { return BoneIndex == GetIntFromComp(Rhs); }
	FORCEINLINE bool operator!=(const RealBoneIndexType& Rhs) const { return BoneIndex != GetIntFromComp(Rhs); }
	FORCEINLINE bool operator>(const RealBoneIndexType& Rhs) const { return BoneIndex > GetIntFromComp(Rhs); }
	FORCEINLINE bool operator>=(const RealBoneIndexType& Rhs) const { return BoneIndex >= GetIntFromComp(Rhs); }
	FORCEINLINE bool operator<(const RealBoneIndexType& Rhs) const { return BoneIndex < GetIntFromComp(Rhs); }
	FORCEINLINE bool operator<=(const RealBoneIndexType& Rhs) const { return BoneIndex <= GetIntFromComp(Rhs); }

	FORCEINLINE bool operator==(const int32 Rhs) const { return BoneIndex == GetIntFromComp(Rhs); }
	FORCEINLINE bool operator!=(const int32 Rhs) const { return BoneIndex != GetIntFromComp(Rhs); }
	FORCEINLINE bool operator>(const int32 Rhs) const { return BoneIndex > GetIntFromComp(Rhs); }
	FORCEINLINE bool operator>=(const int32 Rhs) const { return BoneIndex >= GetIntFromComp(Rhs); }
	FORCEINLINE bool operator<(const int32 Rhs) const { return BoneIndex < GetIntFromComp(Rhs); }
	FORCEINLINE bool operator<=(const int32 Rhs) const { return BoneIndex <= GetIntFromComp(Rhs); }

	RealBoneIndexType& operator++()
	{
		++BoneIndex;
		return *static_cast<RealBoneIndexType*>(this);
	}

	RealBoneIndexType& operator--()
	{
		--BoneIndex;
		return *static_cast<RealBoneIndexType*>(this);
	}

	const RealBoneIndexType& operator=(const RealBoneIndexType& Rhs)
	{
		BoneIndex = Rhs.BoneIndex;
		return Rhs;
	}
};

struct FCompactPoseBoneIndex : public FBoneIndexWithOperators<FCompactPoseBoneIndex>
{
public:
	explicit FCompactPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};

struct FMeshPoseBoneIndex : public FBoneIndexWithOperators<FMeshPoseBoneIndex>
{
public:
	explicit FMeshPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};

struct FSkeletonPoseBoneIndex : public FBoneIndexWithOperators<FSkeletonPoseBoneIndex>
{
public:
	explicit FSkeletonPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};
