#include "LiveLinkRemapAsset.h"

#include "Animation/AnimCurveTypes.h"
#include "BonePose.h"
#include "Roles/LiveLinkAnimationTypes.h"

ULiveLinkRemapAsset::ULiveLinkRemapAsset(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void ULiveLinkRemapAsset::BeginDestroy()
{
	Super::BeginDestroy();
}

void ULiveLinkRemapAsset::BuildPoseFromAnimationData(float DeltaTime, const FLiveLinkSkeletonStaticData* InSkeletonData, const FLiveLinkAnimationFrameData* InFrameData, FCompactPose& OutPose)
{
	const TArray<FName>& SourceBoneNames = InSkeletonData->BoneNames;
	const FBoneContainer& BoneContainer = OutPose.GetBoneContainer();
	// The engine reads a transform for every bone name; a frame with fewer transforms than its static
	// data names bones would be read past its end there, so only the bones both describe are taken.
	const int32 NumBones = FMath::Min(SourceBoneNames.Num(), InFrameData->Transforms.Num());
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		const FName SourceName = SourceBoneNames[Index];
		const FName* Cached = BoneNameMap.Find(SourceName);
		const FName TargetName = Cached ? *Cached : BoneNameMap.Add(SourceName, GetRemappedBoneName(SourceName));
		const int32 MeshIndex = BoneContainer.GetPoseBoneIndexForBoneName(TargetName);
		if (MeshIndex != INDEX_NONE)
		{
			const FCompactPoseBoneIndex CompactIndex = BoneContainer.MakeCompactPoseIndex(FMeshPoseBoneIndex(MeshIndex));
			if (CompactIndex != INDEX_NONE)
			{
				OutPose[CompactIndex] = InFrameData->Transforms[Index];
			}
		}
	}
}

void ULiveLinkRemapAsset::BuildPoseAndCurveFromBaseData(float DeltaTime, const FLiveLinkBaseStaticData* InBaseStaticData, const FLiveLinkBaseFrameData* InBaseFrameData, FCompactPose& OutPose, FBlendedCurve& OutCurve)
{
	TMap<FName, float> CurveValues;
	if (InBaseStaticData->PropertyNames.Num() == InBaseFrameData->PropertyValues.Num())
	{
		for (int32 Index = 0; Index < InBaseStaticData->PropertyNames.Num(); ++Index)
		{
			const FName SourceName = InBaseStaticData->PropertyNames[Index];
			const FName* Cached = CurveNameMap.Find(SourceName);
			const FName TargetName = Cached ? *Cached : CurveNameMap.Add(SourceName, GetRemappedCurveName(SourceName));
			const float Value = InBaseFrameData->PropertyValues[Index];
			if (FMath::IsFinite(Value))
			{
				CurveValues.Add(TargetName, Value);
			}
		}
	}
	RemapCurveElements(CurveValues);
	// The engine then sets each curve the skeleton knows by name; host skeletons know none.
}

FName ULiveLinkRemapAsset::GetRemappedBoneName_Implementation(FName BoneName) const
{
	return BoneName;
}

FName ULiveLinkRemapAsset::GetRemappedCurveName_Implementation(FName CurveName) const
{
	return CurveName;
}

void ULiveLinkRemapAsset::RemapCurveElements_Implementation(TMap<FName, float>& CurveItems) const
{
}
