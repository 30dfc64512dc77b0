// The static and frame data of skeletal animation subjects.
#pragma once

#include "LiveLinkTypes.h"
#include "LiveLinkAnimationTypes.generated.h"

/** The bones of a skeleton: names, and each bone's parent index (negative for a root). */
USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkSkeletonStaticData : public FLiveLinkBaseStaticData
{
	GENERATED_BODY()

public:
	void SetBoneNames(const TArray<FName>& InBoneNames)
	{
		BoneNames = InBoneNames;
	}
	const TArray<FName>& GetBoneNames() const
	{
		return BoneNames;
	}
	void SetBoneParents(const TArray<int32> InBoneParents)
	{
		BoneParents = InBoneParents;
	}
	const TArray<int32>& GetBoneParents() const
	{
		return BoneParents;
	}
	int32 FindRootBone() const
	{
		return BoneParents.IndexOfByPredicate([](int32 BoneParent)
			{ return BoneParent < 0; });
	}

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Skeleton")
	TArray<FName> BoneNames;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Skeleton")
	TArray<int32> BoneParents;
};

/** Each bone's transform relative to its parent, in the order of the static data's bones. */
USTRUCT(BlueprintType)
struct LIVELINKINTERFACE_API FLiveLinkAnimationFrameData : public FLiveLinkBaseFrameData
{
	GENERATED_BODY()

public:
	TArray<FTransform> Transforms;
};
