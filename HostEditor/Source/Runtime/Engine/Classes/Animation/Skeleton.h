// The skeleton asset: a reference skeleton that meshes and animations share, and its virtual bones.
#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"
// The engine's header reaches the class types through its many includes; code that names the skeleton
// class (a picker's class filter) relies on that.
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "Skeleton.generated.h"

/** A bone that exists only on the skeleton, following SourceBoneName towards TargetBoneName. */
struct FVirtualBone
{
	FName SourceBoneName;
	FName TargetBoneName;
	FName VirtualBoneName;

	FVirtualBone() = default;
	FVirtualBone(FName InSource, FName InTarget);
};

UCLASS(hidecategories = Object, BlueprintType)
class ENGINE_API USkeleton : public UObject
{
	GENERATED_BODY()

public:
	const FReferenceSkeleton& GetReferenceSkeleton() const { return ReferenceSkeleton; }
	const TArray<FVirtualBone>& GetVirtualBones() const { return VirtualBones; }

	/**
	 * Adds a virtual bone between two bones of the reference skeleton; it is listed after the raw
	 * bones. False when either bone is missing or the pair already has a virtual bone.
	 */
	bool AddNewVirtualBone(const FName SourceBoneName, const FName TargetBoneName);
	bool AddNewVirtualBone(const FName SourceBoneName, const FName TargetBoneName, FName& NewVirtualBoneName);

private:
	friend struct FReferenceSkeletonModifier;

	FReferenceSkeleton ReferenceSkeleton;
	TArray<FVirtualBone> VirtualBones;
};
