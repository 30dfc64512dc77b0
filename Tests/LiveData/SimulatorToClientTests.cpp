// The capture-server simulator streams to a Vexor source over UDP on loopback; what the Live Link
// client evaluates must be the pose the simulator sent, in the engine's axes and units, whatever the
// stream's up axis and whatever faults the network adds.
#include "CaptureSimulator.h"
#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "LiveLinkClient.h"
#include "MotionClip.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Support/StreamingSimulator.h"
#include "Support/VexorTestDatagrams.h"
#include "VexorLiveLinkSource.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
	using VexorTest::FStreamingSimulator;
	using VexorTest::ToEngine;
	using VexorTest::WaitUntil;

	constexpr uint32 Rate = 120;

	/** Whether every bone of the evaluated frame is the clip's frame, within what floats on the wire keep. */
	::testing::AssertionResult SamePose(const TArray<FTransform>& Evaluated, const std::vector<FSimTransform>& Sent)
	{
		if (Evaluated.Num() != int32(Sent.size()))
		{
			return ::testing::AssertionFailure() << Evaluated.Num() << " bones evaluated, " << Sent.size() << " sent";
		}
		for (int32 Bone = 0; Bone < Evaluated.Num(); ++Bone)
		{
			const FTransform Expected = ToEngine(Sent[Bone]);
			const FVector Offset = Evaluated[Bone].GetTranslation() - Expected.GetTranslation();
			const double Distance = std::sqrt(Offset.X * Offset.X + Offset.Y * Offset.Y + Offset.Z * Offset.Z);
			const FQuat A = Evaluated[Bone].GetRotation();
			const FQuat B = Expected.GetRotation();
			// q and -q are the same rotation.
			const double Dot = std::fabs(A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W);
			if (Distance > 1e-3 || Dot < 1.0 - 1e-6)
			{
				return ::testing::AssertionFailure() << "bone " << Bone << ": " << Distance << " cm off, rotation dot " << Dot;
			}
		}
		return ::testing::AssertionSuccess();
	}

}

class SimulatorToClientTest : public ::testing::Test
{
protected:
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	int32 Port = VexorTest::FreePort();
	FGuid SourceGuid;

	void AddSource(bool bIsZUp)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = TEXT("127.0.0.1");
		Settings.bIsZUp = bIsZUp;
		Settings.Port = Port;
		SourceGuid = Client->AddSource(MakeShared<FVexorLiveLinkSource>(Settings));
	}

	bool Evaluate(FLiveLinkSubjectFrameData& OutFrame)
	{
		return Client->EvaluateFrame_AnyThread(FName(TEXT("Performer1")), ULiveLinkAnimationRole::StaticClass(), OutFrame);
	}

	const TArray<FTransform>& Transforms(const FLiveLinkSubjectFrameData& Frame) { return Frame.FrameData.Cast<FLiveLinkAnimationFrameData>()->Transforms; }
	const FLiveLinkSkeletonStaticData& Skeleton(const FLiveLinkSubjectFrameData& Frame) { return *Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>(); }

	/** Streams one tick and waits until the client evaluates that very pose. */
	::testing::AssertionResult TickAndMatch(FStreamingSimulator& Stream)
	{
		const std::vector<FSimTransform>& Sent = Stream.Tick();
		FLiveLinkSubjectFrameData Frame;
		::testing::AssertionResult Last = ::testing::AssertionFailure() << "the subject was never evaluated";
		WaitUntil([&]()
			{
				if (Evaluate(Frame))
				{
					Last = SamePose(Transforms(Frame), Sent);
				}
				return bool(Last); });
		return Last;
	}

	void TearDown() override { Client->RemoveAllSources(); }
};

TEST_F(SimulatorToClientTest, TheClientEvaluatesEachPoseSentInBothUpAxes)
{
	for (const bool bIsZUp : { false, true })
	{
		SCOPED_TRACE(bIsZUp ? "Z-up stream" : "Y-up stream");
		Port = VexorTest::FreePort();
		AddSource(bIsZUp);
		FSimulatorSettings Settings;
		Settings.Rate = Rate;
		Settings.UpAxis = bIsZUp ? EStreamUpAxis::Z : EStreamUpAxis::Y;
		Settings.bScale = true;
		Settings.bTimecode = true;
		Settings.Seed = 7;
		FStreamingSimulator Stream(Port, Settings, std::make_shared<FMotionClip>(MakeSyntheticPerformer(Rate)));

		for (int32 Tick = 0; Tick < 40; ++Tick)
		{
			ASSERT_TRUE(TickAndMatch(Stream)) << "tick " << Tick;
		}
		FLiveLinkSubjectFrameData Frame;
		ASSERT_TRUE(Evaluate(Frame));
		const FLiveLinkSkeletonStaticData& Bones = Skeleton(Frame);
		ASSERT_EQ(Bones.BoneNames.Num(), Stream.Clip->NumBones());
		for (int32 Bone = 0; Bone < Bones.BoneNames.Num(); ++Bone)
		{
			EXPECT_EQ(Bones.BoneNames[Bone], FName(UTF8_TO_TCHAR(Stream.Clip->BoneNames[Bone].c_str())));
			EXPECT_EQ(Bones.BoneParents[Bone], Stream.Clip->BoneParents[Bone]);
		}
		Client->RemoveAllSources();
		Client->Tick();
	}
}

TEST_F(SimulatorToClientTest, EveryFaultOfTheNetworkLeavesOnlyPosesThatWereSent)
{
	// Each fault alone, then all at once; the client may miss poses but never shows one that was not sent.
	struct FFaultCase
	{
		const char* What;
		double Drop, Duplicate, Reorder, Corrupt;
	};
	const FFaultCase Cases[] = {
		{ "drop", 0.3, 0, 0, 0 },
		{ "duplicate", 0, 0.3, 0, 0 },
		{ "reorder", 0, 0, 0.3, 0 },
		{ "corrupt", 0, 0, 0, 0.3 },
		{ "all", 0.1, 0.1, 0.1, 0.1 },
	};
	for (const FFaultCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Port = VexorTest::FreePort();
		AddSource(false);
		FSimulatorSettings Settings;
		Settings.Rate = Rate;
		Settings.Seed = 11;
		Settings.Faults.Drop = Case.Drop;
		Settings.Faults.Duplicate = Case.Duplicate;
		Settings.Faults.Reorder = Case.Reorder;
		Settings.Faults.Corrupt = Case.Corrupt;
		FStreamingSimulator Stream(Port, Settings, std::make_shared<FMotionClip>(MakeSyntheticPerformer(Rate)));

		// Descriptions come again once a second of stream time, so a lost one is made good within 120 ticks.
		int32 Matched = 0;
		int32 LastShown = 0;
		for (int32 Tick = 0; Tick < 480; ++Tick)
		{
			const std::vector<FSimTransform>& Sent = Stream.Tick();
			FPlatformProcess::Sleep(0.0005f);
			FLiveLinkSubjectFrameData Frame;
			if (!Evaluate(Frame))
			{
				continue;
			}
			// The pose shown was sent, and never before one shown earlier: a late datagram is not shown.
			int32 Shown = Tick;
			while (Shown >= LastShown && !SamePose(Transforms(Frame), Stream.Clip->Frames[Shown % Stream.Clip->Frames.size()]))
			{
				--Shown;
			}
			ASSERT_GE(Shown, LastShown) << "tick " << Tick << ": a pose not sent since tick " << LastShown;
			LastShown = Shown;
			Matched += SamePose(Transforms(Frame), Sent) ? 1 : 0;
		}
		EXPECT_GT(Matched, 120) << "most poses arrive";
		if (Case.Corrupt > 0)
		{
			EXPECT_TRUE(Client->GetSourceStatus(SourceGuid).ToString().Contains(TEXT("refused"))) << TCHAR_TO_UTF8(*Client->GetSourceStatus(SourceGuid).ToString());
		}
		Client->RemoveAllSources();
		Client->Tick();
	}
}

TEST_F(SimulatorToClientTest, ARestartOrANewSkeletonIsFollowed)
{
	AddSource(false);
	FSimulatorSettings Settings;
	Settings.Rate = Rate;
	Settings.Seed = 5;
	Settings.RestartEveryTicks = 30;
	Settings.ChangeSkeletonEveryTicks = 45;
	FStreamingSimulator Stream(Port, Settings, std::make_shared<FMotionClip>(MakeSyntheticPerformer(Rate)));
	for (int32 Tick = 0; Tick < 100; ++Tick)
	{
		const uint64 Changes = Stream.Simulator->GetCounters().SkeletonChanges;
		const std::vector<FSimTransform>& Sent = Stream.Tick();
		const bool bChanged = Stream.Simulator->GetCounters().SkeletonChanges % 2 == 1;
		const int32 Expected = Stream.Clip->NumBones() + (bChanged ? 1 : 0);
		FLiveLinkSubjectFrameData Frame;
		ASSERT_TRUE(WaitUntil([&]()
			{ return Evaluate(Frame) && Transforms(Frame).Num() == Expected && (bChanged || SamePose(Transforms(Frame), Sent)); }))
			<< "tick " << Tick << " after " << Changes << " skeleton change(s)";
		EXPECT_EQ(Skeleton(Frame).BoneNames.Num(), Expected);
	}
	EXPECT_GE(Stream.Simulator->GetCounters().Restarts, 2u);
	EXPECT_GE(Stream.Simulator->GetCounters().SkeletonChanges, 2u);
}
