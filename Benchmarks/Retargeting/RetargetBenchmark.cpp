// Retargeting one frame of the capture performer (53 bones) onto a 100-bone character skeleton, as the
// Live Link pose node asks a retarget asset to each evaluation: the Vexor retarget asset with its
// mapping, the engine's remap asset (names from a table, kept after the first frame), and a plain
// reference that only copies each mapped transform to its precomputed bone. Then the host's whole
// evaluation that the Viewport pays per frame: reference pose, retargeting and component space.

#include "Animation/Skeleton.h"
#include "BonePose.h"
#include "CoreMinimal.h"
#include "HostPoseEvaluator.h"
#include "ReferenceSkeleton.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "TableRemapAsset.h"
#include "UObject/Package.h"
#include "VexorLiveLinkRetargetAsset.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 NumCaptureBones = 53;
	constexpr int32 NumSkeletonBones = 100;

	/** The character: a chain of 100 bones, every other one of the first 106 slots a mapping target. */
	struct FBenchmarkScene
	{
		USkeleton* Skeleton = nullptr;
		FLiveLinkSkeletonStaticData StaticData;
		FLiveLinkAnimationFrameData FrameData;
		TArray<TPair<FName, FName>> Mapping;

		FBenchmarkScene()
		{
			Skeleton = NewObject<USkeleton>(GetTransientPackage(), TEXT("SK_Benchmark"));
			{
				FReferenceSkeletonModifier Modifier(Skeleton);
				for (int32 Index = 0; Index < NumSkeletonBones; ++Index)
				{
					const FString Name = FString::Printf(TEXT("character_bone_%03d"), Index);
					Modifier.Add(FMeshBoneInfo(FName(*Name), Name, Index - 1), FTransform(FVector(0, 0, 5)));
				}
			}
			for (int32 Index = 0; Index < NumCaptureBones; ++Index)
			{
				const FName Capture(*FString::Printf(TEXT("CaptureBone%02d"), Index));
				StaticData.BoneNames.Add(Capture);
				StaticData.BoneParents.Add(Index - 1);
				FrameData.Transforms.Add(FTransform(FQuat(FVector(0, 0, 1), 0.01 * Index), FVector(Index, 0, 10), FVector::OneVector));
				// Spread over the skeleton, as a body's bones sit among twist and end bones.
				const int32 Target = (Index * NumSkeletonBones) / NumCaptureBones;
				Mapping.Emplace(Capture, FName(*FString::Printf(TEXT("character_bone_%03d"), Target)));
			}
		}
	};

	FBenchmarkScene& Scene()
	{
		static FBenchmarkScene Instance;
		return Instance;
	}

	/** A compact pose of every bone of the skeleton, at its reference pose. */
	struct FPreparedPose
	{
		FBoneContainer Container;
		FCompactPose Pose;

		explicit FPreparedPose(USkeleton& Skeleton)
		{
			TArray<FBoneIndexType> Required;
			for (int32 Index = 0; Index < NumSkeletonBones; ++Index)
			{
				Required.Add(FBoneIndexType(Index));
			}
			Container.InitializeTo(Required, FCurveEvaluationOption(false), Skeleton);
			Pose.SetBoneContainer(&Container);
			Pose.ResetToRefPose();
		}
	};

	/** Each iteration one frame through the asset onto the same pose, as a pose node's evaluations. */
	void BuildPoses(benchmark::State& State, ULiveLinkRetargetAsset& Asset)
	{
		FBenchmarkScene& S = Scene();
		FPreparedPose Prepared(*S.Skeleton);
		for (auto _ : State)
		{
			Asset.BuildPoseFromAnimationData(0.f, &S.StaticData, &S.FrameData, Prepared.Pose);
			benchmark::DoNotOptimize(Prepared.Pose[FCompactPoseBoneIndex(1)]);
		}
	}

	UVexorLiveLinkRetargetAsset* MakeVexorAsset()
	{
		UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
		Asset->bEnableBoneMapping = true;
		for (const TPair<FName, FName>& Entry : Scene().Mapping)
		{
			Asset->BoneMapping.Add(Entry.Key, Entry.Value);
		}
		return Asset;
	}

	void BM_VexorRetargetAsset(benchmark::State& State)
	{
		BuildPoses(State, *MakeVexorAsset());
	}
	BENCHMARK(BM_VexorRetargetAsset);

	void BM_EngineRemapAsset(benchmark::State& State)
	{
		UTableRemapAsset* Asset = NewObject<UTableRemapAsset>(GetTransientPackage());
		for (const TPair<FName, FName>& Entry : Scene().Mapping)
		{
			Asset->Names.Add(Entry.Key, Entry.Value);
		}
		BuildPoses(State, *Asset);
	}
	BENCHMARK(BM_EngineRemapAsset);

	void BM_PlainReference(benchmark::State& State)
	{
		FBenchmarkScene& S = Scene();
		// Every name looked up once, before the frames: what remains is moving the transforms.
		TArray<int32> Targets;
		for (const TPair<FName, FName>& Entry : S.Mapping)
		{
			Targets.Add(S.Skeleton->GetReferenceSkeleton().FindBoneIndex(Entry.Value));
		}
		TArray<FTransform> Pose = S.Skeleton->GetReferenceSkeleton().GetRefBonePose();
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < NumCaptureBones; ++Index)
			{
				Pose[Targets[Index]] = S.FrameData.Transforms[Index];
			}
			benchmark::DoNotOptimize(Pose[1]);
			benchmark::ClobberMemory();
		}
	}
	BENCHMARK(BM_PlainReference);

	void BM_HostEvaluation(benchmark::State& State)
	{
		FBenchmarkScene& S = Scene();
		UVexorLiveLinkRetargetAsset* Asset = MakeVexorAsset();
		FHostPoseEvaluator Evaluator;
		FHostPose Result;
		FString Error;
		for (auto _ : State)
		{
			Evaluator.RetargetFrame(S.StaticData, S.FrameData, *Asset, *S.Skeleton, Result, Error);
			benchmark::DoNotOptimize(Result.Bones[NumSkeletonBones - 1].ComponentTransform);
		}
	}
	BENCHMARK(BM_HostEvaluation);
}

BENCHMARK_MAIN();
