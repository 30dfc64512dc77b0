#include "Animation/Skeleton.h"

namespace
{
	// The engine's prefix, which keeps virtual bone names apart from any imported bone's.
	const TCHAR* const VirtualBonePrefix = TEXT("VB ");
}

FVirtualBone::FVirtualBone(FName InSource, FName InTarget)
	: SourceBoneName(InSource)
	, TargetBoneName(InTarget)
	, VirtualBoneName(*(FString(VirtualBonePrefix) + InSource.ToString() + TEXT("_") + InTarget.ToString()))
{
}

bool USkeleton::AddNewVirtualBone(const FName SourceBoneName, const FName TargetBoneName)
{
	FName NewVirtualBoneName;
	return AddNewVirtualBone(SourceBoneName, TargetBoneName, NewVirtualBoneName);
}

bool USkeleton::AddNewVirtualBone(const FName SourceBoneName, const FName TargetBoneName, FName& NewVirtualBoneName)
{
	if (ReferenceSkeleton.FindRawBoneIndex(SourceBoneName) == INDEX_NONE || ReferenceSkeleton.FindRawBoneIndex(TargetBoneName) == INDEX_NONE)
	{
		return false;
	}
	for (const FVirtualBone& Existing : VirtualBones)
	{
		if (Existing.SourceBoneName == SourceBoneName && Existing.TargetBoneName == TargetBoneName)
		{
			return false;
		}
	}
	const FVirtualBone& NewBone = VirtualBones.Add_GetRef(FVirtualBone(SourceBoneName, TargetBoneName));
	NewVirtualBoneName = NewBone.VirtualBoneName;
	ReferenceSkeleton.RebuildRefSkeleton(this, true);
	return true;
}
