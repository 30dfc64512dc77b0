#include "VexorLiveLinkRetargetAsset.h"

#include "Animation/Skeleton.h"
#include "BonePose.h"
#include "Roles/LiveLinkAnimationTypes.h"

DEFINE_LOG_CATEGORY_STATIC(LogVexorRetarget, Log, All);

void UVexorLiveLinkRetargetAsset::BuildPoseFromAnimationData(float DeltaTime, const FLiveLinkSkeletonStaticData* InSkeletonData, const FLiveLinkAnimationFrameData* InFrameData, FCompactPose& OutPose)
{
	if (!InSkeletonData || !InFrameData)
	{
		return;
	}
	UpdateTargetNames(InSkeletonData->BoneNames);

	const FBoneContainer& BoneContainer = OutPose.GetBoneContainer();
	// A frame that carries fewer transforms than its static data names bones drives only those it has.
	const int32 NumBones = FMath::Min(TargetNames.Num(), InFrameData->Transforms.Num());
	TArray<int32> MissingSourceIndices;
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		const FName TargetName = TargetNames[Index];
		if (TargetName.IsNone())
		{
			continue;
		}
		const int32 MeshIndex = BoneContainer.GetPoseBoneIndexForBoneName(TargetName);
		if (MeshIndex == INDEX_NONE)
		{
			MissingSourceIndices.Add(Index);
			continue;
		}
		const FCompactPoseBoneIndex CompactIndex = BoneContainer.MakeCompactPoseIndex(FMeshPoseBoneIndex(MeshIndex));
		if (CompactIndex != INDEX_NONE)
		{
			OutPose[CompactIndex] = InFrameData->Transforms[Index];
		}
	}
	if (MissingSourceIndices.Num() > 0)
	{
		ReportMissingTargets(BoneContainer.GetSkeletonAsset(), MissingSourceIndices);
	}
}

FName UVexorLiveLinkRetargetAsset::GetRemappedBoneName_Implementation(FName BoneName) const
{
	if (!bEnableBoneMapping)
	{
		return BoneName;
	}
	const FName* TargetName = BoneMapping.Find(BoneName);
	return TargetName ? *TargetName : NAME_None;
}

void UVexorLiveLinkRetargetAsset::UpdateTargetNames(const TArray<FName>& SourceBoneNames)
{
	// Comparing costs a lookup per entry, far less than asking for every bone's name anew each frame.
	if (bTargetNamesValid && bTargetMappingEnabled == bEnableBoneMapping && TargetSourceNames == SourceBoneNames && TargetMapping.OrderIndependentCompareEqual(BoneMapping))
	{
		return;
	}
	TargetSourceNames = SourceBoneNames;
	TargetMapping = BoneMapping;
	bTargetMappingEnabled = bEnableBoneMapping;
	TargetNames.Reset(SourceBoneNames.Num());
	for (const FName& SourceName : SourceBoneNames)
	{
		TargetNames.Add(GetRemappedBoneName(SourceName));
	}
	bTargetNamesValid = true;
}

void UVexorLiveLinkRetargetAsset::ReportMissingTargets(USkeleton* Skeleton, const TArray<int32>& SourceIndices)
{
	if (ReportedSkeleton.Get() != Skeleton)
	{
		ReportedSkeleton = Skeleton;
		ReportedMissingTargets.Reset();
	}
	TArray<FString> NewlyMissing;
	for (const int32 Index : SourceIndices)
	{
		const FName TargetName = TargetNames[Index];
		if (!ReportedMissingTargets.Contains(TargetName))
		{
			ReportedMissingTargets.Add(TargetName);
			NewlyMissing.Add(bEnableBoneMapping ? FString::Printf(TEXT("%s (mapped from %s)"), *TargetName.ToString(), *TargetSourceNames[Index].ToString()) : TargetName.ToString());
		}
	}
	if (NewlyMissing.Num() == 0)
	{
		return;
	}
	const FString SkeletonName = Skeleton ? Skeleton->GetPathName() : FString(TEXT("the skeleton driven"));
	if (bEnableBoneMapping)
	{
		UE_LOG(LogVexorRetarget, Warning, TEXT("%s: %d target bone(s) of the bone mapping are not bones of %s, so their capture bones drive nothing: %s."), *GetPathName(), NewlyMissing.Num(), *SkeletonName, *FString::Join(NewlyMissing, TEXT(", ")));
	}
	else
	{
		UE_LOG(LogVexorRetarget, Warning, TEXT("%s: bone mapping is off, so each subject bone drives the bone of its own name, and %s has no bone named %s; those subject bones drive nothing."), *GetPathName(), *SkeletonName, *FString::Join(NewlyMissing, TEXT(", ")));
	}
}
