// The Viewport window of a running host editor: the subject, skeleton and retarget asset chosen in its
// combo boxes through the console, as a user chooses them; the skeletons and poses it hands to the page
// read back from its feed; pause and play; and the console's printout of a pose.
#include "CoreMinimal.h"
#include "HostEditorApp.h"
#include "HostViewportFeed.h"
#include "LiveLinkClient.h"
#include "LiveLinkTestSource.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Support/GTestPrinters.h"
#include "Support/InProcessEditor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

using nlohmann::json;
using ::testing::HasSubstr;

namespace
{
	namespace fs = std::filesystem;

	/** A quarter turn about the engine's up axis: +X turns into +Y. */
	const FQuat QuarterTurnAboutZ(0.0, 0.0, std::sqrt(0.5), std::sqrt(0.5));

	/** Hips one metre up, turned a quarter about Z; Spine 10 cm along the hips' X; Head 20 cm above the spine. */
	const FName PerformerBones[] = { TEXT("Hips"), TEXT("Spine"), TEXT("Head") };
	const int32 PerformerParents[] = { -1, 0, 1 };

	FLiveLinkStaticDataStruct MakeSkeleton()
	{
		FLiveLinkStaticDataStruct Data(FLiveLinkSkeletonStaticData::StaticStruct());
		Data.Cast<FLiveLinkSkeletonStaticData>()->SetBoneNames(TArray<FName>(PerformerBones, 3));
		Data.Cast<FLiveLinkSkeletonStaticData>()->SetBoneParents(TArray<int32>(PerformerParents, 3));
		return Data;
	}

	/** The performer's pose, its hips Height centimetres up. */
	FLiveLinkFrameDataStruct MakeFrame(double Height)
	{
		FLiveLinkFrameDataStruct Data(FLiveLinkAnimationFrameData::StaticStruct());
		TArray<FTransform>& Transforms = Data.Cast<FLiveLinkAnimationFrameData>()->Transforms;
		Transforms.Add(FTransform(QuarterTurnAboutZ, FVector(0, 0, Height)));
		Transforms.Add(FTransform(FQuat::Identity, FVector(10, 0, 0)));
		Transforms.Add(FTransform(FQuat::Identity, FVector(0, 0, 20)));
		return Data;
	}

	class FViewportTest : public FInProcessEditorTest
	{
	protected:
		TSharedPtr<FLiveLinkTestSource> Source = MakeShared<FLiveLinkTestSource>();
		uint64 Cursor = 0;

		void SetUp() override
		{
			FInProcessEditorTest::SetUp();
			App.GetLiveLinkClient()->AddSource(Source);
		}

		void PushPerformer(double Height, const TCHAR* Name = TEXT("Performer"))
		{
			const FLiveLinkSubjectKey Key(Source->SourceGuid, FName(Name));
			Source->Client->PushSubjectStaticData_AnyThread(Key, ULiveLinkAnimationRole::StaticClass(), MakeSkeleton());
			Source->Client->PushSubjectFrameData_AnyThread(Key, MakeFrame(Height));
		}

		void PushFrame(double Height, const TCHAR* Name = TEXT("Performer"))
		{
			Source->Client->PushSubjectFrameData_AnyThread(FLiveLinkSubjectKey(Source->SourceGuid, FName(Name)), MakeFrame(Height));
		}

		/** What the page receives next: the messages published since the last call, newest only. */
		std::vector<std::pair<std::string, std::string>> Receive()
		{
			std::vector<std::pair<std::string, std::string>> Messages;
			EXPECT_TRUE(App.GetViewportFeed()->WaitForMessages(Cursor, 0.0, Messages));
			return Messages;
		}

		/** The message of that event among those received, parsed; null when there is none. */
		static json Find(const std::vector<std::pair<std::string, std::string>>& Messages, const char* Event)
		{
			for (const auto& Message : Messages)
			{
				if (Message.first == Event)
				{
					return json::parse(Message.second);
				}
			}
			return json();
		}
	};

	::testing::AssertionResult PositionsNear(const json& Actual, const std::vector<double>& Expected)
	{
		if (!Actual.is_array() || Actual.size() != Expected.size())
		{
			return ::testing::AssertionFailure() << "positions " << Actual.dump() << ", expected " << Expected.size() << " numbers";
		}
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			if (std::fabs(Actual[Index].get<double>() - Expected[Index]) > 0.011)
			{
				return ::testing::AssertionFailure() << "number " << Index << " is " << Actual[Index] << ", expected " << Expected[Index] << " in " << Actual.dump();
			}
		}
		return ::testing::AssertionSuccess();
	}
}

TEST_F(FViewportTest, TheFirstSubjectToAppearIsShownWithItsBonesInComponentSpace)
{
	const json Empty = Find(Receive(), "skeletons");
	ASSERT_TRUE(Empty.is_object());
	EXPECT_TRUE(Empty["skeletons"].empty());

	PushPerformer(100.0);
	Run(TEXT("tick"));
	const auto Messages = Receive();
	ASSERT_EQ(Messages.size(), 2u);
	EXPECT_EQ(Messages[0].first, "skeletons");
	const json Layout = Find(Messages, "skeletons");
	ASSERT_EQ(Layout["skeletons"].size(), 1u);
	EXPECT_EQ(Layout["skeletons"][0]["name"], "Performer");
	EXPECT_EQ(Layout["skeletons"][0]["role"], "subject");
	EXPECT_EQ(Layout["skeletons"][0]["bones"], json::array({ "Hips", "Spine", "Head" }));
	EXPECT_EQ(Layout["skeletons"][0]["parents"], json::array({ -1, 0, 1 }));
	const json Pose = Find(Messages, "pose");
	EXPECT_EQ(Pose["layout"], Layout["layout"]);
	// The spine hangs off the turned hips: its 10 cm along X become 10 cm along Y; the head is 20 cm above.
	EXPECT_TRUE(PositionsNear(Pose["positions"][0], { 0, 0, 100, 0, 10, 100, 0, 10, 120 }));
	Output.Reset();
	Run(TEXT("expect \"Performer: 3 bones\" in=Viewport"));
}

TEST_F(FViewportTest, EachNewFrameIsPublishedOnceAndPausingHoldsThePoseShown)
{
	PushPerformer(100.0);
	Run(TEXT("tick"));
	Receive();

	Run(TEXT("tick 3"));
	EXPECT_TRUE(Receive().empty()) << "no new frame, nothing to send";

	PushFrame(90.0);
	Run(TEXT("tick"));
	EXPECT_TRUE(PositionsNear(Find(Receive(), "pose")["positions"][0], { 0, 0, 90, 0, 10, 90, 0, 10, 110 }));

	Run(TEXT("click Pause in=Viewport"));
	Run(TEXT("expect Play in=Viewport"));
	Run(TEXT("expect \"Paused: Performer: 3 bones\" in=Viewport"));
	PushFrame(80.0);
	Run(TEXT("tick 3"));
	EXPECT_TRUE(Receive().empty());
	Output.Reset();
	Run(TEXT("pose subject"));
	EXPECT_THAT(TCHAR_TO_UTF8(*FString::Join(Output, TEXT("\n"))), HasSubstr("Hips: Translation (0.000, 0.000, 90.000)"));

	Run(TEXT("click Play in=Viewport"));
	EXPECT_TRUE(PositionsNear(Find(Receive(), "pose")["positions"][0], { 0, 0, 80, 0, 10, 80, 0, 10, 100 }));
}

TEST_F(FViewportTest, TheSubjectIsChosenInItsComboBoxAmongTheSubjectsThereAre)
{
	PushPerformer(100.0);
	Run(TEXT("tick"));
	PushPerformer(50.0, TEXT("Second"));
	Run(TEXT("tick"));
	Receive();

	Run(TEXT("choose near=Subject in=Viewport Second"));
	const auto Messages = Receive();
	EXPECT_EQ(Find(Messages, "skeletons")["skeletons"][0]["name"], "Second");
	EXPECT_TRUE(PositionsNear(Find(Messages, "pose")["positions"][0], { 0, 0, 50, 0, 10, 50, 0, 10, 70 }));
	FString Error;
	EXPECT_FALSE(TryRun(TEXT("choose near=Subject in=Viewport Nobody"), Error));
	EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr("no entry \"Nobody\""));
}

TEST_F(FViewportTest, TheConsolePrintsTheSubjectsPoseInComponentSpace)
{
	PushPerformer(100.0);
	Run(TEXT("tick"));
	Output.Reset();
	Run(TEXT("pose subject"));
	ASSERT_EQ(Output.Num(), 3);
	EXPECT_EQ(Output[0], TEXT("Hips: Translation (0.000, 0.000, 100.000) Rotation (0.00000, 0.00000, 0.70711, 0.70711) Scale (1.000, 1.000, 1.000)"));
	EXPECT_EQ(Output[1], TEXT("Spine: Translation (0.000, 10.000, 100.000) Rotation (0.00000, 0.00000, 0.70711, 0.70711) Scale (1.000, 1.000, 1.000)"));
	EXPECT_EQ(Output[2], TEXT("Head: Translation (0.000, 10.000, 120.000) Rotation (0.00000, 0.00000, 0.70711, 0.70711) Scale (1.000, 1.000, 1.000)"));
}

TEST_F(FViewportTest, TheCharacterFollowsTheSubjectThroughTheRetargetAssetInItsMappedBonesOnly)
{
	// A rig with the performer's three bones and a tail the performer has not.
	const fs::path Rig = Directory / "Rig.bvh";
	std::ofstream(Rig) << "HIERARCHY\nROOT Hips\n{\n\tOFFSET 0 0 0\n\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
						  "\tJOINT Spine\n\t{\n\t\tOFFSET 0 10 0\n\t\tCHANNELS 3 Zrotation Xrotation Yrotation\n"
						  "\t\tJOINT Head\n\t\t{\n\t\t\tOFFSET 0 20 0\n\t\t\tCHANNELS 3 Zrotation Xrotation Yrotation\n\t\t\tEnd Site\n\t\t\t{\n\t\t\t\tOFFSET 0 5 0\n\t\t\t}\n\t\t}\n\t}\n"
						  "\tJOINT Tail\n\t{\n\t\tOFFSET 0 -5 -10\n\t\tCHANNELS 3 Zrotation Xrotation Yrotation\n\t\tEnd Site\n\t\t{\n\t\t\tOFFSET 0 0 -5\n\t\t}\n\t}\n}\n"
						  "MOTION\nFrames: 1\nFrame Time: 0.033333\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
	Run(FString::Printf(TEXT("import \"%s\" /Game/Characters/SK_Rig"), UTF8_TO_TCHAR(Rig.c_str())));
	PushPerformer(100.0);
	Run(TEXT("tick"));
	Run(TEXT("choose near=Skeleton in=Viewport /Game/Characters/SK_Rig"));
	Run(TEXT("choose near=\"Retarget Asset\" in=Viewport /Game/LiveLink/RA_VexorRetarget"));
	const json Layout = Find(Receive(), "skeletons");
	ASSERT_TRUE(Layout.is_object());
	ASSERT_EQ(Layout["skeletons"].size(), 2u);
	EXPECT_EQ(Layout["skeletons"][1]["role"], "character");
	EXPECT_EQ(Layout["skeletons"][1]["name"], "/Game/Characters/SK_Rig");
	EXPECT_EQ(Layout["skeletons"][1]["bones"], json::array({ "Hips", "Spine", "Head", "Tail" }));
	EXPECT_EQ(Layout["skeletons"][1]["driven"], json::array({ true, true, true, false }));

	PushFrame(90.0);
	Run(TEXT("tick"));
	const auto Messages = Receive();
	EXPECT_TRUE(Find(Messages, "skeletons").is_null()) << "the same skeletons are not sent again";
	Run(TEXT("expect \"Performer: 3 bones, driving /Game/Characters/SK_Rig: 3 of 4 bones\" in=Viewport"));
	// Names map to themselves with the mapping off: each driven bone takes the performer's transform.
	const json Pose = Find(Messages, "pose");
	ASSERT_EQ(Pose["positions"].size(), 2u);
	const json& Character = Pose["positions"][1];
	ASSERT_EQ(Character.size(), 12u);
	EXPECT_TRUE(PositionsNear(json(std::vector<json>(Character.begin(), Character.begin() + 9)), { 0, 0, 90, 0, 10, 90, 0, 10, 110 }));

	Output.Reset();
	Run(TEXT("pose"));
	ASSERT_EQ(Output.Num(), 3) << "the tail is not driven";
	EXPECT_EQ(Output[0], TEXT("Hips: Translation (0.000, 0.000, 90.000) Rotation (0.00000, 0.00000, 0.70711, 0.70711) Scale (1.000, 1.000, 1.000)"));
	EXPECT_EQ(Output[2], TEXT("Head: Translation (0.000, 10.000, 110.000) Rotation (0.00000, 0.00000, 0.70711, 0.70711) Scale (1.000, 1.000, 1.000)"));

	// Without a retarget asset the character stands at rest: nothing driven, and the console says so.
	Run(TEXT("choose near=\"Retarget Asset\" in=Viewport None"));
	Run(TEXT("expect \"Performer: 3 bones, driving /Game/Characters/SK_Rig: 0 of 4 bones\" in=Viewport"));
	FString Error;
	EXPECT_FALSE(TryRun(TEXT("pose"), Error));
	EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr("drives none of the bones of /Game/Characters/SK_Rig"));
}

TEST_F(FViewportTest, ACharacterSkeletonDeletedWhileDrivenLeavesTheSubjectShown)
{
	PushPerformer(100.0);
	Run(TEXT("tick"));
	Run(TEXT("choose near=Skeleton in=Viewport /Game/Characters/TwistRig/SK_TwistRig"));
	Run(TEXT("choose near=\"Retarget Asset\" in=Viewport /Game/LiveLink/RA_VexorRetarget"));
	ASSERT_EQ(Find(Receive(), "skeletons")["skeletons"].size(), 2u);

	Run(TEXT("select /Game/Characters/TwistRig/SK_TwistRig"));
	Run(TEXT("click Delete in=\"Content Browser\""));
	Run(TEXT("click Delete in=\"Content Browser\""));
	PushFrame(90.0);
	Run(TEXT("tick"));
	const auto Messages = Receive();
	const json Layout = Find(Messages, "skeletons");
	ASSERT_TRUE(Layout.is_object());
	ASSERT_EQ(Layout["skeletons"].size(), 1u);
	EXPECT_EQ(Layout["skeletons"][0]["role"], "subject");
	EXPECT_TRUE(PositionsNear(Find(Messages, "pose")["positions"][0], { 0, 0, 90, 0, 10, 90, 0, 10, 110 }));
	Run(TEXT("expect \"Performer: 3 bones\" in=Viewport"));
}

TEST_F(FViewportTest, ClosingTheWindowEmptiesTheViewAndReopeningShowsTheSubjectAgain)
{
	PushPerformer(100.0);
	Run(TEXT("tick"));
	Receive();
	Run(TEXT("close Viewport"));
	const json Closed = Find(Receive(), "skeletons");
	ASSERT_TRUE(Closed.is_object());
	EXPECT_TRUE(Closed["skeletons"].empty());

	Run(TEXT("open Viewport"));
	Run(TEXT("tick"));
	EXPECT_EQ(Find(Receive(), "skeletons")["skeletons"][0]["name"], "Performer");
}

TEST(FHostViewportFeedTest, ReadersGetTheNewestMessagesSkeletonsFirstAndWakeWhenClosed)
{
	FHostViewportFeed Feed;
	Feed.PublishSkeletons("S1");
	Feed.PublishPose("P1");
	Feed.PublishPose("P2");

	uint64 Cursor = 0;
	std::vector<std::pair<std::string, std::string>> Messages;
	ASSERT_TRUE(Feed.WaitForMessages(Cursor, 0.0, Messages));
	ASSERT_EQ(Messages.size(), 2u);
	EXPECT_EQ(Messages[0], std::make_pair(std::string("skeletons"), std::string("S1")));
	EXPECT_EQ(Messages[1], std::make_pair(std::string("pose"), std::string("P2")));

	// New skeletons drop the pose of the old ones.
	Feed.PublishSkeletons("S2");
	Messages.clear();
	ASSERT_TRUE(Feed.WaitForMessages(Cursor, 0.0, Messages));
	ASSERT_EQ(Messages.size(), 1u);
	EXPECT_EQ(Messages[0].second, "S2");
	uint64 LateReader = 0;
	Messages.clear();
	ASSERT_TRUE(Feed.WaitForMessages(LateReader, 0.0, Messages));
	ASSERT_EQ(Messages.size(), 1u);
	EXPECT_EQ(Messages[0].second, "S2");

	std::atomic<bool> bReturned{ false };
	std::atomic<bool> bResult{ true };
	std::thread Reader([&]()
		{
		std::vector<std::pair<std::string, std::string>> Waited;
		uint64 Seen = Cursor;
		bResult = Feed.WaitForMessages(Seen, 600.0, Waited);
		bReturned = true; });
	Feed.Close();
	Reader.join();
	EXPECT_TRUE(bReturned);
	EXPECT_FALSE(bResult);
	EXPECT_EQ(Feed.GetNumPosesPublished(), 2u);
}
