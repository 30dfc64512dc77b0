// A real capture driving real skeletons: the sample project's BVH take streamed by the capture
// simulator over UDP to a Vexor source, and evaluated through the retarget asset onto the skeleton the
// import makes of the same file and onto the sample project's character rigs. Mapped bones hold the
// subject's transforms exactly as Live Link has them; every other bone keeps its reference pose.
#include "AnimationFileReader.h"
#include "Animation/Skeleton.h"
#include "CaptureBoneMatching.h"
#include "CoreMinimal.h"
#include "HostPoseEvaluator.h"
#include "HostProject.h"
#include "LiveLinkClient.h"
#include "ReferenceSkeleton.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "SkeletonImporter.h"
#include "Support/AssetHelpers.h"
#include "Support/LogCapture.h"
#include "Support/StreamingSimulator.h"
#include "Support/VexorTestDatagrams.h"
#include "UObject/Package.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "VexorLiveLinkSource.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
	namespace fs = std::filesystem;

	constexpr uint32 Rate = 120;
	const TCHAR* const SubjectName = TEXT("Performer1");

	fs::path SampleProject()
	{
		return fs::current_path() / "HostEditor/Content/SampleProject";
	}

	/** Whether two transforms are the same, component by component. */
	::testing::AssertionResult Same(const FTransform& Actual, const FTransform& Expected, float Tolerance = 0.f)
	{
		if (Actual.Equals(Expected, Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << TCHAR_TO_UTF8(*Actual.ToString()) << " is not " << TCHAR_TO_UTF8(*Expected.ToString());
	}
}

class FCaptureRetargetTest : public ::testing::Test
{
protected:
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	std::shared_ptr<FMotionClip> Clip;
	std::vector<std::string> FileBoneNames;
	std::unique_ptr<VexorTest::FStreamingSimulator> Stream;
	fs::path Directory;
	TSharedPtr<FHostProject> Project;

	virtual void SetUp() override
	{
		FAnimationFileSettings Settings;
		Settings.Rate = Rate;
		FAnimationFile File;
		std::string Error;
		ASSERT_TRUE(ReadAnimationFile((SampleProject() / "SourceArt/MocapPerformer.bvh").string(), Settings, File, Error)) << Error;
		Clip = std::make_shared<FMotionClip>(File.Clip);
		FileBoneNames = File.FileBoneNames;

		const int32 Port = VexorTest::FreePort();
		FVexorLiveLinkConnectionSettings Connection;
		Connection.ServerAddress = TEXT("127.0.0.1");
		Connection.bIsZUp = false;
		Connection.Port = Port;
		Client->AddSource(MakeShared<FVexorLiveLinkSource>(Connection));
		FSimulatorSettings StreamSettings;
		StreamSettings.Rate = Rate;
		Stream = std::make_unique<VexorTest::FStreamingSimulator>(Port, StreamSettings, Clip);

		// The sample project's characters, from a copy as the editor works on one.
		char Template[] = "/tmp/CaptureRetargetTest-XXXXXX";
		Directory = mkdtemp(Template);
		fs::copy(SampleProject(), Directory / "Project", fs::copy_options::recursive);
		FString ProjectError;
		Project = FHostProject::Open(UTF8_TO_TCHAR((Directory / "Project").c_str()), ProjectError);
		ASSERT_TRUE(Project.IsValid()) << TCHAR_TO_UTF8(*ProjectError);
		TArray<FString> LoadErrors;
		Project->LoadAllAssets(LoadErrors);
		ASSERT_EQ(LoadErrors.Num(), 0) << TCHAR_TO_UTF8(*FString::Join(LoadErrors, TEXT("\n")));
	}

	virtual void TearDown() override
	{
		Client->RemoveAllSources();
		Client->Tick();
		if (Project.IsValid())
		{
			for (UObject* Asset : Project->GetAssets())
			{
				AssetHelpers::DeleteAsset(Asset);
			}
		}
		std::error_code Ignored;
		fs::remove_all(Directory, Ignored);
	}

	/** Streams the next tick and waits until the client evaluates a new frame with the take's bones. */
	bool TickAndWait(FLiveLinkSubjectFrameData& OutFrame)
	{
		Stream->Tick();
		const bool bArrived = VexorTest::WaitUntil([&]()
			{
				if (!Client->EvaluateFrame_AnyThread(FName(SubjectName), ULiveLinkAnimationRole::StaticClass(), OutFrame))
				{
					return false;
				}
				const FLiveLinkAnimationFrameData* Data = OutFrame.FrameData.Cast<FLiveLinkAnimationFrameData>();
				return Data->FrameId != LastFrame && Data->Transforms.Num() == Clip->NumBones(); });
		if (bArrived)
		{
			LastFrame = OutFrame.FrameData.Cast<FLiveLinkAnimationFrameData>()->FrameId;
		}
		return bArrived;
	}

	USkeleton* SampleSkeleton(const TCHAR* PackageName) const
	{
		return Cast<USkeleton>(Project->FindAsset(PackageName));
	}

	int32 LastFrame = -1;
};

TEST_F(FCaptureRetargetTest, TheTakeDrivesTheSkeletonImportedFromItBoneForBone)
{
	const FString File = UTF8_TO_TCHAR((SampleProject() / "SourceArt/MocapPerformer.bvh").c_str());
	const FSkeletonImportResult Import = FSkeletonImporter::ImportSkeleton(File, CreatePackage(TEXT("/Game/Capture/SK_Performer")), TEXT("SK_Performer"));
	ASSERT_NE(Import.Skeleton, nullptr) << TCHAR_TO_UTF8(*Import.Error.ToString());
	const FReferenceSkeleton& Reference = Import.Skeleton->GetReferenceSkeleton();
	ASSERT_EQ(Reference.GetRawBoneNum(), Clip->NumBones());

	// The stream names bones after the capture skeleton where it recognises them; the rig keeps the
	// file's names. Each capture bone is mapped to its own bone of the rig.
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage(), TEXT("RA_Performer"));
	Asset->bEnableBoneMapping = true;
	for (int32 Bone = 0; Bone < Clip->NumBones(); ++Bone)
	{
		Asset->BoneMapping.Add(FName(UTF8_TO_TCHAR(Clip->BoneNames[Bone].c_str())), FName(UTF8_TO_TCHAR(FileBoneNames[Bone].c_str())));
	}

	FHostPoseEvaluator Evaluator;
	for (int32 Tick = 0; Tick < 12; ++Tick)
	{
		SCOPED_TRACE(Tick);
		FLiveLinkSubjectFrameData Frame;
		ASSERT_TRUE(TickAndWait(Frame));
		const FLiveLinkAnimationFrameData& Sent = *Frame.FrameData.Cast<FLiveLinkAnimationFrameData>();
		FHostPose Character;
		FHostPose Subject;
		FString Error;
		ASSERT_TRUE(Evaluator.RetargetFrame(*Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>(), Sent, *Asset, *Import.Skeleton, Character, Error)) << TCHAR_TO_UTF8(*Error);
		ASSERT_TRUE(FHostPoseEvaluator::MakeSubjectPose(*Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>(), Sent, Subject, Error)) << TCHAR_TO_UTF8(*Error);
		ASSERT_EQ(Character.Bones.Num(), Subject.Bones.Num());
		for (int32 Bone = 0; Bone < Character.Bones.Num(); ++Bone)
		{
			SCOPED_TRACE(FileBoneNames[Bone]);
			EXPECT_EQ(Character.Bones[Bone].DrivenBy, Subject.Bones[Bone].Name);
			EXPECT_TRUE(Same(Character.Bones[Bone].LocalTransform, Sent.Transforms[Bone]));
			// The same hierarchy under the same transforms: the character stands where the performer does.
			EXPECT_TRUE(Same(Character.Bones[Bone].ComponentTransform, Subject.Bones[Bone].ComponentTransform, 1e-3f));
		}
	}

	// Between the frames sent, the take's rest is the imported reference pose: the offsets of the file.
	const FTransform Rest = Reference.GetRefBonePose()[Reference.FindBoneIndex(TEXT("LeftUpLeg"))];
	EXPECT_GT(Rest.GetTranslation().Size(), 1.0) << TCHAR_TO_UTF8(*Rest.ToString());
}

TEST_F(FCaptureRetargetTest, TheTakeDrivesTheSampleRigsWhereMappedAndNothingElse)
{
	const TCHAR* const Rigs[] = {
		TEXT("/Game/Characters/Mannequin/SK_Mannequin"),
		TEXT("/Game/Characters/Mixamo/SK_MixamoRig"),
		TEXT("/Game/Characters/TwistRig/SK_TwistRig"),
	};
	FLiveLinkSubjectFrameData Frame;
	ASSERT_TRUE(TickAndWait(Frame));
	ASSERT_TRUE(TickAndWait(Frame));
	const FLiveLinkSkeletonStaticData& StaticData = *Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>();
	const FLiveLinkAnimationFrameData& Sent = *Frame.FrameData.Cast<FLiveLinkAnimationFrameData>();

	for (const TCHAR* RigName : Rigs)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(RigName));
		USkeleton* Rig = SampleSkeleton(RigName);
		ASSERT_NE(Rig, nullptr);
		const FReferenceSkeleton& Reference = Rig->GetReferenceSkeleton();

		// Mapped as a user would: each capture bone onto the first bone of the rig that stands for it.
		UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage());
		Asset->bEnableBoneMapping = true;
		for (int32 Bone = 0; Bone < Reference.GetNum(); ++Bone)
		{
			const char* Capture = MatchCaptureBoneName(TCHAR_TO_UTF8(*Reference.GetBoneName(Bone).ToString()));
			if (Capture && !Asset->BoneMapping.Contains(FName(UTF8_TO_TCHAR(Capture))))
			{
				Asset->BoneMapping.Add(FName(UTF8_TO_TCHAR(Capture)), Reference.GetBoneName(Bone));
			}
		}
		ASSERT_GT(Asset->BoneMapping.Num(), 15);

		FHostPoseEvaluator Evaluator;
		FHostPose Character;
		FString Error;
		ASSERT_TRUE(Evaluator.RetargetFrame(StaticData, Sent, *Asset, *Rig, Character, Error)) << TCHAR_TO_UTF8(*Error);
		ASSERT_EQ(Character.Bones.Num(), Reference.GetNum());
		int32 NumDriven = 0;
		for (int32 Bone = 0; Bone < Character.Bones.Num(); ++Bone)
		{
			const FName BoneName = Reference.GetBoneName(Bone);
			SCOPED_TRACE(TCHAR_TO_UTF8(*BoneName.ToString()));
			// The subject bone whose mapping names this bone, if the take has it.
			int32 Driver = INDEX_NONE;
			for (int32 Source = 0; Source < StaticData.BoneNames.Num(); ++Source)
			{
				const FName* Target = Asset->BoneMapping.Find(StaticData.BoneNames[Source]);
				if (Target && *Target == BoneName)
				{
					Driver = Source;
				}
			}
			if (Driver != INDEX_NONE)
			{
				++NumDriven;
				EXPECT_TRUE(Same(Character.Bones[Bone].LocalTransform, Sent.Transforms[Driver]));
				EXPECT_EQ(Character.Bones[Bone].DrivenBy, StaticData.BoneNames[Driver]);
			}
			else
			{
				EXPECT_TRUE(Same(Character.Bones[Bone].LocalTransform, Reference.GetRefBonePose()[Bone]));
				EXPECT_EQ(Character.Bones[Bone].DrivenBy, NAME_None);
			}
		}
		// The take's body bones (hips, legs, spine, neck, head, arms, hands) all find their bone.
		EXPECT_GE(NumDriven, 15);
	}
}

TEST_F(FCaptureRetargetTest, ATargetTheRigLacksIsReportedOnceWhileTheTakeStreams)
{
	USkeleton* Mannequin = SampleSkeleton(TEXT("/Game/Characters/Mannequin/SK_Mannequin"));
	ASSERT_NE(Mannequin, nullptr);
	UVexorLiveLinkRetargetAsset* Asset = NewObject<UVexorLiveLinkRetargetAsset>(GetTransientPackage(), TEXT("RA_Typo"));
	Asset->bEnableBoneMapping = true;
	Asset->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Asset->BoneMapping.Add(TEXT("LeftUpLeg"), TEXT("thigh_left"));

	FLogCapture Log;
	FHostPoseEvaluator Evaluator;
	for (int32 Tick = 0; Tick < 6; ++Tick)
	{
		FHostPose Character;
		FString Error;
		FLiveLinkSubjectFrameData Frame;
		ASSERT_TRUE(TickAndWait(Frame));
		ASSERT_TRUE(Evaluator.EvaluateRetargetedPose(*Client, FName(SubjectName), *Asset, *Mannequin, Character, Error)) << TCHAR_TO_UTF8(*Error);
		EXPECT_EQ(Character.Bones[Mannequin->GetReferenceSkeleton().FindBoneIndex(TEXT("pelvis"))].DrivenBy, FName(TEXT("Hips")));
	}
	EXPECT_EQ(Log.Count(TEXT("thigh_left (mapped from LeftUpLeg)")), 1) << Log.Describe();
}
