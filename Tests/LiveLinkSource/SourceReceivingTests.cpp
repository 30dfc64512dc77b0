// The Vexor source as a studio runs it: datagrams over real UDP on loopback, the host's Live Link
// client, frames evaluated as the engine's animation code reads them.
#include "CoreMinimal.h"
#include "Common/UdpSocketBuilder.h"
#include "HAL/PlatformProcess.h"
#include "LiveLinkClient.h"
#include "LiveLinkSourceSettings.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Support/VexorTestDatagrams.h"
#include "UObject/UnrealType.h"
#include "VexorLiveLinkSource.h"

#include <atomic>
#include <cmath>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace
{
	// The three-bone chain sent in every description here. BoneParents gives each bone's parent
	// index, with -1 for the root.
	const std::vector<std::string> BoneNames = { "Hips", "Spine", "Head" };
	const std::vector<int16> BoneParents = { -1, 0, 1 };
	// sqrt(0.5), about 0.7071, is both sin 45° and cos 45°, so it serves as the axis component and
	// the w of a quarter-turn quaternion.
	const float HalfTurn = std::sqrt(0.5f);

	/** Polls until the condition holds; false after a generous bound, so that a fault fails rather than hangs. */
	bool WaitUntil(const std::function<bool()>& Condition)
	{
		// Up to 5000 polls 2 ms apart, about ten seconds plus the time the conditions take, and
		// one last check after the final sleep.
		for (int32 Attempt = 0; Attempt < 5000; ++Attempt)
		{
			if (Condition())
			{
				return true;
			}
			FPlatformProcess::Sleep(0.002f);
		}
		return Condition();
	}

	int32 CountEntries(const char* Folder)
	{
		int32 Count = 0;
		// Counts names not starting with a dot, which skips . and ..; a folder that cannot be
		// opened counts 0. On /proc/self this counts the process's threads and open descriptors.
		if (DIR* Dir = opendir(Folder))
		{
			while (const dirent* Entry = readdir(Dir))
			{
				Count += Entry->d_name[0] != '.';
			}
			closedir(Dir);
		}
		return Count;
	}

	// The source's status as text; tests compare it whole, by prefix or by substring.
	FString Status(FLiveLinkClient& Client, const FGuid& Guid)
	{
		return Client.GetSourceStatus(Guid).ToString();
	}
}

class VexorReceivingTest : public ::testing::Test
{
protected:
	// Each test gets a fresh client; TearDown removes all of its sources.
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	// Each fixture asks VexorTest::FreePort for its port once, and every source and sender in the
	// test defaults to it.
	int32 Port = VexorTest::FreePort();

	// The source is built straight from a settings record and handed to the client, whose returned
	// Guid is then used for status, settings and removal.
	FGuid AddSource(const TCHAR* Address, bool bIsZUp, int32 InPort)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = Address;
		Settings.bIsZUp = bIsZUp;
		Settings.Port = InPort;
		return Client->AddSource(MakeShared<FVexorLiveLinkSource>(Settings));
	}

	bool Evaluate(const TCHAR* Subject, FLiveLinkSubjectFrameData& OutFrame)
	{
		// True once the client can give a frame for the subject in the animation role.
		return Client->EvaluateFrame_AnyThread(FName(Subject), ULiveLinkAnimationRole::StaticClass(), OutFrame);
	}

	/** Sends the skeleton, then frames until the subject can be evaluated with the given frame's pose. */
	bool StreamUntilEvaluated(VexorTest::FSender& Sender, bool bServerZUp, const std::vector<VexorTest::FBonePose>& Pose, FLiveLinkSubjectFrameData& OutFrame, bool bTimecode = false)
	{
		uint32 Sequence = 1;
		// The description goes only once. Frames are resent on every poll until one evaluates, so
		// the start of the source's receiving does not have to line up with the sender.
		Sender.Send(VexorTest::Description(77, Sequence++, "Actor", 5, bServerZUp, 100.f, BoneNames, BoneParents));
		return WaitUntil([&]()
			{
				Sender.Send(VexorTest::Frame(77, Sequence, "Actor", 5, Sequence, Pose, bTimecode));
				++Sequence;
				return Evaluate(TEXT("Actor"), OutFrame); });
	}

	// Removing the sources here releases their ports even when a fatal ASSERT ended the test
	// early.
	void TearDown() override { Client->RemoveAllSources(); }
};

TEST_F(VexorReceivingTest, TheSubjectCarriesTheSkeletonAndThePoseSentInTheEngineAxes)
{
	// Bone 0 at (1, 2, 3) metres turned a quarter about the stream's up axis; bone 1 at (0, 0.5, 0) unturned.
	// Both stream conventions are right-handed and the engine's is left-handed, so a quarter turn about
	// up becomes a quarter turn the other way about the engine's Z.
	const struct
	{
		bool bIsZUp;
		VexorTest::FBonePose Root;
		// Expected engine position is metres times 100. Y-up maps stream (x, y, z) to (x, z, y),
		// so (1, 2, 3) gives (100, 300, 200); Z-up maps it to (x, -y, z), giving (100, -200, 300).
		FVector RootTranslation;
		// The same mappings take the child's (0, 0.5, 0) to (0, 0, 50) for Y-up and to (0, -50, 0)
		// for Z-up.
		FVector ChildTranslation;
	} Cases[] = {
		{ false, { { 1.f, 2.f, 3.f }, { 0.f, HalfTurn, 0.f, HalfTurn } }, FVector(100, 300, 200), FVector(0, 0, 50) },
		{ true, { { 1.f, 2.f, 3.f }, { 0.f, 0.f, HalfTurn, HalfTurn } }, FVector(100, -200, 300), FVector(0, -50, 0) },
	};
	// Both cases add and remove a source on the same Port, so the first case's source must release
	// it before the second binds.
	for (const auto& Case : Cases)
	{
		const FGuid Guid = AddSource(TEXT("127.0.0.1"), Case.bIsZUp, Port);
		EXPECT_EQ(Status(*Client, Guid), TEXT("Waiting for data"));
		VexorTest::FSender Sender(Port);
		VexorTest::FBonePose Child;
		Child.T[1] = 0.5f;
		FLiveLinkSubjectFrameData Frame;
		// The timecode flag is on, so the frame carries the scene time checked below.
		ASSERT_TRUE(StreamUntilEvaluated(Sender, Case.bIsZUp, { Case.Root, Child, VexorTest::FBonePose() }, Frame, true)) << "Z-up " << Case.bIsZUp;

		const FLiveLinkSkeletonStaticData* Skeleton = Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>();
		ASSERT_NE(Skeleton, nullptr);
		EXPECT_EQ(Skeleton->GetBoneNames(), (TArray<FName>{ FName(TEXT("Hips")), FName(TEXT("Spine")), FName(TEXT("Head")) }));
		EXPECT_EQ(Skeleton->GetBoneParents(), (TArray<int32>{ -1, 0, 1 }));
		const FLiveLinkAnimationFrameData* Animation = Frame.FrameData.Cast<FLiveLinkAnimationFrameData>();
		ASSERT_NE(Animation, nullptr);
		ASSERT_EQ(Animation->Transforms.Num(), 3);
		const FTransform& Root = Animation->Transforms[0];
		EXPECT_TRUE(Root.GetTranslation().Equals(Case.RootTranslation, 1e-3f)) << TCHAR_TO_UTF8(*Root.GetTranslation().ToString());
		// Both conventions must land on one engine rotation, a quarter turn about -Z: z =
		// -sqrt(0.5) and w = sqrt(0.5).
		EXPECT_TRUE(Root.GetRotation().Equals(FQuat(0, 0, -HalfTurn, HalfTurn), 1e-5f)) << TCHAR_TO_UTF8(*Root.GetRotation().ToString());
		// The engine's forward axis turns to its -Y: a quarter turn clockwise seen from above.
		EXPECT_TRUE(Root.GetRotation().RotateVector(FVector(1, 0, 0)).Equals(FVector(0, -1, 0), 1e-5f));
		EXPECT_TRUE(Animation->Transforms[1].GetTranslation().Equals(Case.ChildTranslation, 1e-3f)) << TCHAR_TO_UTF8(*Animation->Transforms[1].GetTranslation().ToString());
		// The third bone, sent as a default-constructed pose, must come out unrotated.
		EXPECT_TRUE(Animation->Transforms[2].GetRotation().Equals(FQuat::Identity, 1e-6f));
		// The stream's timecode 10:20:30:12 at 24 fps, as the frame's scene time.
		EXPECT_EQ(Animation->MetaData.SceneTime.Rate, FFrameRate(24, 1));
		// 10 h 20 min 30 s is 37230 s; times 24 plus 12 frames gives frame 893532.
		EXPECT_EQ(Animation->MetaData.SceneTime.Time.GetFrame().Value, ((10 * 60 + 20) * 60 + 30) * 24 + 12);

		// Only the Receiving prefix is compared; the rest of the status text is left unchecked.
		EXPECT_TRUE(WaitUntil([&]()
			{ return Status(*Client, Guid).StartsWith(TEXT("Receiving, ")); }))
			<< TCHAR_TO_UTF8(*Status(*Client, Guid));
		Client->RemoveSource(Guid);
		// Removing the source also drops its subject.
		EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());
	}
}

TEST_F(VexorReceivingTest, ANewSkeletonReplacesTheSubjectsStaticData)
{
	AddSource(TEXT("127.0.0.1"), false, Port);
	VexorTest::FSender Sender(Port);
	FLiveLinkSubjectFrameData Frame;
	ASSERT_TRUE(StreamUntilEvaluated(Sender, false, std::vector<VexorTest::FBonePose>(3), Frame));

	// Starts at 10000, above the at most 5002 sequence numbers StreamUntilEvaluated can have used.
	uint32 Sequence = 10000;
	Sender.Send(VexorTest::Description(77, Sequence++, "Actor", 6, false, 100.f, { "Root", "Tail" }, { -1, 0 }));
	ASSERT_TRUE(WaitUntil([&]()
		{
			Sender.Send(VexorTest::Frame(77, Sequence, "Actor", 6, Sequence, std::vector<VexorTest::FBonePose>(2)));
			++Sequence;
			// Polls until the evaluated skeleton has two bones, because frames built on the old
			// skeleton can still be evaluated first.
			return Evaluate(TEXT("Actor"), Frame) && Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>()->GetBoneNames().Num() == 2; }));
	EXPECT_EQ(Frame.StaticData.Cast<FLiveLinkSkeletonStaticData>()->GetBoneNames()[1], FName(TEXT("Tail")));
	EXPECT_EQ(Frame.FrameData.Cast<FLiveLinkAnimationFrameData>()->Transforms.Num(), 2);
	// Still a single subject: a new skeleton for the same name replaces the old one instead of
	// adding another.
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 1);
}

TEST_F(VexorReceivingTest, ForATypedServerOnlyItsDatagramsAreTaken)
{
	// 127.0.0.2 is no adapter of this machine: the source listens on all adapters for that server.
	const FGuid Guid = AddSource(TEXT("127.0.0.2"), false, Port);
	// Stranger and Server differ only in their second constructor argument; only Server's
	// datagrams become a subject.
	VexorTest::FSender Stranger(Port, 0x7F000003);
	uint32 Sequence = 1;
	// The description is resent until the refusal shows in the status, so a single lost datagram
	// does not fail the test.
	ASSERT_TRUE(WaitUntil([&]()
		{
			Stranger.Send(VexorTest::Description(1, Sequence++, "Intruder", 1, false, 100.f, BoneNames, BoneParents));
			return Status(*Client, Guid).Contains(TEXT("from other senders refused")); }))
		<< TCHAR_TO_UTF8(*Status(*Client, Guid));
	EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());

	VexorTest::FSender Server(Port, 0x7F000002);
	FLiveLinkSubjectFrameData Frame;
	EXPECT_TRUE(StreamUntilEvaluated(Server, false, std::vector<VexorTest::FBonePose>(3), Frame));
	EXPECT_EQ(Client->GetSubjects(true, true).Num(), 1);
}

TEST_F(VexorReceivingTest, BrokenDatagramsAreCountedInTheStatusAndChangeNothing)
{
	const FGuid Guid = AddSource(TEXT("127.0.0.1"), false, Port);
	VexorTest::FSender Sender(Port);
	std::vector<uint8> Truncated = VexorTest::Description(3, 1, "Actor", 1, false, 100.f, BoneNames, BoneParents);
	// Dropping the last three bytes leaves a description too short to parse.
	Truncated.resize(Truncated.size() - 3);
	ASSERT_TRUE(Sender.Send(Truncated));
	ASSERT_TRUE(Sender.Send({ 'n', 'o', 'p', 'e' }));
	// The exact text pins the refused count at 2 and shows the status otherwise still waiting.
	EXPECT_TRUE(WaitUntil([&]()
		{ return Status(*Client, Guid) == TEXT("Waiting for data (2 datagrams refused)"); }))
		<< TCHAR_TO_UTF8(*Status(*Client, Guid));
	EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());
}

TEST_F(VexorReceivingTest, APortAlreadyTakenGivesAClearStatus)
{
	// Binding Port here first makes the source's own bind fail.
	FSocket* Holder = FUdpSocketBuilder(TEXT("PortHolder")).BoundToPort(Port).Build();
	ASSERT_NE(Holder, nullptr);
	const FGuid Blocked = AddSource(TEXT("127.0.0.1"), false, Port);
	EXPECT_EQ(Status(*Client, Blocked), FString::Printf(TEXT("Port %d in use"), Port));
	// A source that cannot bind is still kept by the client, along with its settings.
	EXPECT_TRUE(Client->GetSourceSettings(Blocked) != nullptr);
	ISocketSubsystem::Get()->DestroySocket(Holder);

	// Two sources on one port: the first listens, the second says why it cannot.
	const int32 Shared = VexorTest::FreePort();
	const FGuid First = AddSource(TEXT("127.0.0.1"), false, Shared);
	// Different server address, same port: the port conflict is what gets reported.
	const FGuid Second = AddSource(TEXT("10.20.30.40"), false, Shared);
	EXPECT_EQ(Status(*Client, First), TEXT("Waiting for data"));
	EXPECT_EQ(Status(*Client, Second), FString::Printf(TEXT("Port %d in use"), Shared));

	// A host name is refused as an address before the taken port comes into it: the status names
	// the address, not Shared.
	const FGuid BadAddress = AddSource(TEXT("capture-pc"), false, Shared);
	EXPECT_EQ(Status(*Client, BadAddress), TEXT("\"capture-pc\" is not an IPv4 address"));
}

TEST_F(VexorReceivingTest, AnEditedConnectionStringListensAnew)
{
	const FGuid Guid = AddSource(TEXT("127.0.0.1"), false, Port);
	const int32 NewPort = VexorTest::FreePort();
	ULiveLinkSourceSettings* Settings = Client->GetSourceSettings(Guid);
	// The string is edited in place and the change is then reported to the client, as an editor
	// property edit would be.
	Settings->ConnectionString = FString::Printf(TEXT("(Port=%d)"), NewPort);
	FPropertyChangedEvent Event(ULiveLinkSourceSettings::StaticClass()->FindPropertyByName(TEXT("ConnectionString")), EPropertyChangeType::ValueSet);
	Client->OnPropertyChanged(Guid, Event);
	EXPECT_TRUE(Settings->ConnectionString.Contains(FString::Printf(TEXT("Port=%d"), NewPort)));

	VexorTest::FSender Sender(NewPort);
	FLiveLinkSubjectFrameData Frame;
	EXPECT_TRUE(StreamUntilEvaluated(Sender, false, std::vector<VexorTest::FBonePose>(3), Frame));
	// The old port is free again.
	FSocket* OldPort = FUdpSocketBuilder(TEXT("OldPort")).BoundToPort(Port).Build();
	EXPECT_NE(OldPort, nullptr);
	ISocketSubsystem::Get()->DestroySocket(OldPort);
}

TEST_F(VexorReceivingTest, SourcesComeAndGoWhileDatagramsArriveAndLeaveNothingBehind)
{
	std::atomic<bool> bStreaming{ true };
	// A separate thread keeps sending a description and then a burst of 20 frames on Port
	// throughout, so sources are added and removed while datagrams arrive.
	std::thread Streamer([this, &bStreaming]()
		{
			VexorTest::FSender Sender(Port);
			uint32 Sequence = 1;
			while (bStreaming)
			{
				Sender.Send(VexorTest::Description(9, Sequence++, "Actor", 1, false, 100.f, BoneNames, BoneParents));
				for (int32 Index = 0; Index < 20; ++Index)
				{
					Sender.Send(VexorTest::Frame(9, Sequence, "Actor", 1, Sequence, std::vector<VexorTest::FBonePose>(3)));
					++Sequence;
				}
				FPlatformProcess::Sleep(0.0005f);
			} });

	// One source first, to see that the stream arrives and to let the process reach its steady state.
	FGuid Guid = AddSource(TEXT("127.0.0.1"), false, Port);
	FLiveLinkSubjectFrameData Frame;
	ASSERT_TRUE(WaitUntil([&]()
		{ return Evaluate(TEXT("Actor"), Frame); }));
	Client->RemoveSource(Guid);
	// Baselines for the final comparison; the hundred rounds below must return to these counts.
	const int32 Threads = CountEntries("/proc/self/task");
	const int32 Descriptors = CountEntries("/proc/self/fd");

	for (int32 Round = 0; Round < 100; ++Round)
	{
		// Odd rounds add Z-up sources and even rounds Y-up ones.
		Guid = AddSource(TEXT("127.0.0.1"), Round % 2 == 1, Port);
		// Every tenth round, 10 of the 100, also waits for an evaluated frame, so those sources
		// really receive before removal.
		if (Round % 10 == 0)
		{
			EXPECT_TRUE(WaitUntil([&]()
				{ return Evaluate(TEXT("Actor"), Frame); }))
				<< "round " << Round;
		}
		Client->RemoveSource(Guid);
		EXPECT_TRUE(Client->GetSubjects(true, true).IsEmpty());
	}
	EXPECT_TRUE(Client->GetSources(true).IsEmpty());
	// Matching thread and descriptor counts show that no removed source left a receive thread or
	// socket behind.
	EXPECT_EQ(CountEntries("/proc/self/task"), Threads);
	EXPECT_EQ(CountEntries("/proc/self/fd"), Descriptors);
	// The streamer stops only after the checks; join waits for its last send.
	bStreaming = false;
	Streamer.join();
}
