#include "CaptureSimulator.h"
#include "FrameSchedule.h"
#include "StreamTestReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace
{
	class FCollectingSink : public IDatagramSink
	{
	public:
		void Send(const std::vector<uint8_t>& Datagram) override { Datagrams.push_back(Datagram); }
		std::vector<std::vector<uint8_t>> Datagrams;
	};

	std::vector<FSimulatedSubject> TwoSubjects(uint32_t Rate)
	{
		return { { "Performer1", EStreamSubjectKind::Performer, std::make_shared<const FMotionClip>(MakeSyntheticPerformer(Rate)) },
			{ "Prop1", EStreamSubjectKind::Prop, std::make_shared<const FMotionClip>(MakeSyntheticProp(Rate, 0)) } };
	}

	/** Runs Ticks ticks and returns what went out. */
	std::vector<std::vector<uint8_t>> RunSimulator(const FSimulatorSettings& Settings, uint64_t Ticks, FSimulatorCounters* OutCounters = nullptr, FFaultCounters* OutFaults = nullptr)
	{
		FCollectingSink Sink;
		FCaptureSimulator Simulator(Settings, TwoSubjects(Settings.Rate), Sink);
		for (uint64_t Tick = 0; Tick < Ticks; ++Tick)
		{
			Simulator.Tick(double(Tick) / Settings.Rate);
		}
		Simulator.Finish();
		if (OutCounters)
		{
			*OutCounters = Simulator.GetCounters();
		}
		if (OutFaults)
		{
			*OutFaults = Simulator.GetFaultCounters();
		}
		return Sink.Datagrams;
	}

	std::vector<StreamTest::FDatagram> ReadAll(const std::vector<std::vector<uint8_t>>& Datagrams)
	{
		std::vector<StreamTest::FDatagram> Result;
		for (const std::vector<uint8_t>& Datagram : Datagrams)
		{
			Result.push_back(StreamTest::Read(Datagram));
		}
		return Result;
	}
}

TEST(CaptureSimulator, AFaultlessRunSendsDescriptionsEverySecondAndAFrameOfEverySubjectEveryTick)
{
	FSimulatorSettings Settings;
	Settings.Rate = 30;
	Settings.bTimecode = true;
	Settings.bScale = true;
	Settings.UpAxis = EStreamUpAxis::Z;
	const std::vector<StreamTest::FDatagram> Read = ReadAll(RunSimulator(Settings, 95));
	std::map<std::string, std::vector<uint32_t>> DescriptionTicks;
	std::map<std::string, uint32_t> NextFrame;
	uint32_t Sequence = 0;
	std::map<std::string, bool> bDescribed;
	for (const StreamTest::FDatagram& Datagram : Read)
	{
		ASSERT_EQ(Datagram.Error, "");
		EXPECT_EQ(Datagram.Header.Sequence, Sequence++);
		if (Datagram.Header.Kind == 1)
		{
			const StreamTest::FDescriptionPart& Part = Datagram.Description;
			DescriptionTicks[Part.SubjectName].push_back(NextFrame[Part.SubjectName]);
			EXPECT_EQ(Part.UpAxis, 2);
			EXPECT_EQ(Part.Flags, 1);
			EXPECT_EQ(Part.CentimetersPerUnit, 100.f);
			EXPECT_EQ(Part.SubjectKind, Part.SubjectName == "Prop1" ? 1 : 0);
			bDescribed[Part.SubjectName] = true;
			continue;
		}
		const StreamTest::FFrame& Frame = Datagram.Frame;
		EXPECT_TRUE(bDescribed[Frame.SubjectName]) << "a frame before its description";
		EXPECT_EQ(Frame.FrameNumber, NextFrame[Frame.SubjectName]++);
		EXPECT_EQ(Frame.Bones.size(), Frame.SubjectName == "Prop1" ? 1u : 53u);
		EXPECT_EQ(Frame.Flags, 3);
		EXPECT_DOUBLE_EQ(Frame.CaptureTime, Frame.FrameNumber / 30.0);
		// Timecode at the rate: frame 65 is 00:00:02:05.
		EXPECT_EQ(Frame.Timecode[2], Frame.FrameNumber / 30);
		EXPECT_EQ(Frame.Timecode[3], Frame.FrameNumber % 30);
		EXPECT_EQ(Frame.RateNumerator, 30u);
		EXPECT_EQ(Frame.RateDenominator, 1u);
	}
	EXPECT_EQ(DescriptionTicks["Performer1"], (std::vector<uint32_t>{ 0, 30, 60, 90 }));
	EXPECT_EQ(DescriptionTicks["Prop1"], (std::vector<uint32_t>{ 0, 30, 60, 90 }));
	EXPECT_EQ(NextFrame["Performer1"], 95u);
}

TEST(CaptureSimulator, TheSameSeedSendsTheSameBytes)
{
	FSimulatorSettings Settings;
	Settings.Rate = 60;
	Settings.Seed = 1234;
	Settings.Faults = FFaultSettings{ 0.1, 0.1, 0.1, 0.1 };
	Settings.RestartEveryTicks = 50;
	EXPECT_EQ(RunSimulator(Settings, 200), RunSimulator(Settings, 200));
	Settings.Seed = 1235;
	FSimulatorSettings Other = Settings;
	Other.Seed = 1234;
	EXPECT_NE(RunSimulator(Settings, 200), RunSimulator(Other, 200));
}

namespace
{
	struct FFaultRun
	{
		FSimulatorCounters Counters;
		FFaultCounters Faults;
		std::vector<std::vector<uint8_t>> Sent;
		std::vector<StreamTest::FDatagram> Read;
	};

	FFaultRun RunWithFaults(const FFaultSettings& Faults, uint64_t Seed = 99)
	{
		FSimulatorSettings Settings;
		Settings.Rate = 60;
		Settings.Seed = Seed;
		Settings.Faults = Faults;
		FFaultRun Result;
		Result.Sent = RunSimulator(Settings, 2000, &Result.Counters, &Result.Faults);
		Result.Read = ReadAll(Result.Sent);
		return Result;
	}

	uint64_t Written(const FFaultRun& Run)
	{
		return Run.Counters.Frames + Run.Counters.DescriptionParts;
	}
}

TEST(CaptureSimulatorFaults, DropLeavesGapsInTheSequence)
{
	const FFaultRun Run = RunWithFaults(FFaultSettings{ 0.2, 0.0, 0.0, 0.0 });
	EXPECT_EQ(Run.Faults.Offered, Written(Run));
	EXPECT_NEAR(double(Run.Faults.Dropped) / double(Written(Run)), 0.2, 0.03);
	EXPECT_EQ(Run.Sent.size(), Written(Run) - Run.Faults.Dropped);
	// The numbers missing between the ones received are the datagrams dropped.
	std::set<uint32_t> Received;
	for (const StreamTest::FDatagram& Datagram : Run.Read)
	{
		ASSERT_EQ(Datagram.Error, "");
		Received.insert(Datagram.Header.Sequence);
	}
	EXPECT_EQ(Received.size(), Run.Sent.size());
	EXPECT_EQ(uint64_t(*Received.rbegin() + 1 - Received.size()) + (Written(Run) - 1 - *Received.rbegin()), Run.Faults.Dropped);
}

TEST(CaptureSimulatorFaults, DuplicateSendsTheSameDatagramTwice)
{
	const FFaultRun Run = RunWithFaults(FFaultSettings{ 0.0, 0.15, 0.0, 0.0 });
	EXPECT_NEAR(double(Run.Faults.Duplicated) / double(Written(Run)), 0.15, 0.03);
	EXPECT_EQ(Run.Sent.size(), Written(Run) + Run.Faults.Duplicated);
	uint64_t Repeats = 0;
	for (size_t Index = 1; Index < Run.Sent.size(); ++Index)
	{
		Repeats += Run.Sent[Index] == Run.Sent[Index - 1] ? 1 : 0;
	}
	EXPECT_EQ(Repeats, Run.Faults.Duplicated);
}

TEST(CaptureSimulatorFaults, ReorderSendsADatagramAfterTheNextOne)
{
	const FFaultRun Run = RunWithFaults(FFaultSettings{ 0.0, 0.0, 0.1, 0.0 });
	EXPECT_NEAR(double(Run.Faults.Reordered) / double(Written(Run)), 0.1, 0.03);
	EXPECT_EQ(Run.Sent.size(), Written(Run));
	uint64_t Late = 0;
	std::set<uint32_t> Received;
	for (size_t Index = 0; Index < Run.Read.size(); ++Index)
	{
		ASSERT_EQ(Run.Read[Index].Error, "");
		Received.insert(Run.Read[Index].Header.Sequence);
		if (Index > 0 && Run.Read[Index].Header.Sequence < Run.Read[Index - 1].Header.Sequence)
		{
			++Late;
			EXPECT_EQ(Run.Read[Index].Header.Sequence + 1, Run.Read[Index - 1].Header.Sequence) << "one place late";
		}
	}
	EXPECT_EQ(Late, Run.Faults.Reordered);
	EXPECT_EQ(Received.size(), Written(Run)) << "nothing lost";
}

TEST(CaptureSimulatorFaults, CorruptDamagesDatagramsSoThatAReaderRefusesThem)
{
	const FFaultRun Run = RunWithFaults(FFaultSettings{ 0.0, 0.0, 0.0, 0.25 });
	EXPECT_NEAR(double(Run.Faults.Corrupted) / double(Written(Run)), 0.25, 0.03);
	std::map<std::string, int> Reasons;
	for (const StreamTest::FDatagram& Datagram : Run.Read)
	{
		if (!Datagram.Error.empty())
		{
			++Reasons[Datagram.Error];
		}
	}
	uint64_t Refused = 0;
	for (const auto& [Reason, Count] : Reasons)
	{
		Refused += uint64_t(Count);
	}
	EXPECT_EQ(Refused, Run.Faults.Corrupted);
	for (const char* Reason : { "bad magic", "bad version", "bad kind", "truncated", "a float that is not finite" })
	{
		EXPECT_GT(Reasons[Reason], 0) << Reason;
	}
}

TEST(CaptureSimulatorFaults, CorruptingEveryKindOfDamageIsRefusedForBothKindsOfDatagram)
{
	FCollectingSink Sink;
	FSimulatorSettings Settings;
	Settings.Rate = 30;
	FCaptureSimulator Simulator(Settings, TwoSubjects(30), Sink);
	Simulator.Tick(0.0);
	std::mt19937_64 Random(5);
	for (const std::vector<uint8_t>& Datagram : Sink.Datagrams)
	{
		for (const ECorruption Corruption : { ECorruption::Magic, ECorruption::Version, ECorruption::Kind, ECorruption::Truncated, ECorruption::NonFiniteFloat })
		{
			for (int Repeat = 0; Repeat < 20; ++Repeat)
			{
				std::vector<uint8_t> Damaged = Datagram;
				ASSERT_TRUE(FFaultInjector::Corrupt(Damaged, Corruption, Random));
				EXPECT_NE(StreamTest::Read(Damaged).Error, "") << "kind " << int(Datagram[5]) << ", damage " << int(Corruption);
			}
		}
	}
}

TEST(CaptureSimulatorFaults, RestartStartsANewSessionWithFrameNumbersFromZero)
{
	FSimulatorSettings Settings;
	Settings.Rate = 60;
	Settings.RestartEveryTicks = 45;
	FSimulatorCounters Counters;
	const std::vector<StreamTest::FDatagram> Read = ReadAll(RunSimulator(Settings, 100, &Counters));
	EXPECT_EQ(Counters.Restarts, 2u);
	std::vector<uint32_t> Sessions;
	uint32_t ExpectedSequence = 0;
	bool bDescribedInSession = false;
	uint32_t ExpectedFrame = 0;
	for (const StreamTest::FDatagram& Datagram : Read)
	{
		if (Sessions.empty() || Sessions.back() != Datagram.Header.SessionId)
		{
			Sessions.push_back(Datagram.Header.SessionId);
			ExpectedSequence = 0;
			ExpectedFrame = 0;
			bDescribedInSession = false;
		}
		EXPECT_EQ(Datagram.Header.Sequence, ExpectedSequence++);
		if (Datagram.Header.Kind == 1)
		{
			bDescribedInSession = true;
		}
		else if (Datagram.Frame.SubjectName == "Performer1")
		{
			EXPECT_TRUE(bDescribedInSession) << "descriptions go out at once after a restart";
			EXPECT_EQ(Datagram.Frame.FrameNumber, ExpectedFrame++);
		}
	}
	ASSERT_EQ(Sessions.size(), 3u);
	EXPECT_EQ(std::set<uint32_t>(Sessions.begin(), Sessions.end()).size(), 3u);
	EXPECT_EQ(ExpectedFrame, 10u) << "ticks 90 to 99 of the last session";
}

TEST(CaptureSimulatorFaults, ChangeSkeletonSendsANewDescriptionIdWithAChangedSkeleton)
{
	FSimulatorSettings Settings;
	Settings.Rate = 60;
	Settings.ChangeSkeletonEveryTicks = 40;
	FSimulatorCounters Counters;
	const std::vector<StreamTest::FDatagram> Read = ReadAll(RunSimulator(Settings, 130, &Counters));
	EXPECT_EQ(Counters.SkeletonChanges, 3u);
	std::map<uint32_t, size_t> BonesOfId;
	std::vector<uint32_t> FrameIds;
	for (const StreamTest::FDatagram& Datagram : Read)
	{
		if (Datagram.Header.Kind == 1 && Datagram.Description.SubjectName == "Performer1")
		{
			BonesOfId[Datagram.Description.DescriptionId] = Datagram.Description.NumBones;
		}
		if (Datagram.Header.Kind == 2 && Datagram.Frame.SubjectName == "Performer1")
		{
			ASSERT_TRUE(BonesOfId.count(Datagram.Frame.DescriptionId)) << "a frame before its description";
			EXPECT_EQ(Datagram.Frame.Bones.size(), BonesOfId[Datagram.Frame.DescriptionId]);
			if (FrameIds.empty() || FrameIds.back() != Datagram.Frame.DescriptionId)
			{
				FrameIds.push_back(Datagram.Frame.DescriptionId);
			}
		}
	}
	EXPECT_EQ(FrameIds, (std::vector<uint32_t>{ 1, 2, 3, 4 }));
	EXPECT_EQ(BonesOfId, (std::map<uint32_t, size_t>{ { 1, 53 }, { 2, 54 }, { 3, 53 }, { 4, 54 } }));
}

TEST(FrameSchedule, DueTimesAreExactWithoutDriftOverHours)
{
	for (uint32_t Rate = 30; Rate <= 240; ++Rate)
	{
		const FFrameSchedule Schedule(Rate);
		// Every whole second lands exactly, after 10 hours as after one.
		for (const uint64_t Seconds : { 1ull, 60ull, 3600ull, 36000ull })
		{
			EXPECT_EQ(Schedule.DueNanoseconds(Seconds * Rate), int64_t(Seconds * 1000000000ull)) << Rate;
		}
		// Frames within a second are a whole period apart, give or take the nanosecond rounded away.
		const int64_t Period = int64_t(1000000000ull / Rate);
		for (uint64_t Tick = 36000ull * Rate; Tick < 36000ull * Rate + 2 * Rate; ++Tick)
		{
			const int64_t Gap = Schedule.DueNanoseconds(Tick + 1) - Schedule.DueNanoseconds(Tick);
			EXPECT_TRUE(Gap == Period || Gap == Period + 1) << Rate << " " << Tick;
			// The frames due by a time are those whose due time has come.
			EXPECT_EQ(Schedule.TicksDueBy(Schedule.DueNanoseconds(Tick)), Tick + 1);
			EXPECT_EQ(Schedule.TicksDueBy(Schedule.DueNanoseconds(Tick + 1) - 1), Tick + 1);
		}
	}
}

TEST(CaptureSimulator, SubjectsTheStreamCannotCarryAreClearErrors)
{
	const auto Performer = [](const std::string& Name, void (*Change)(FMotionClip&))
	{
		FMotionClip Clip = MakeSyntheticPerformer(30);
		Change(Clip);
		return FSimulatedSubject{ Name, EStreamSubjectKind::Performer, std::make_shared<const FMotionClip>(std::move(Clip)) };
	};
	const auto Unchanged = [](FMotionClip&) {};
	struct FCase
	{
		std::vector<FSimulatedSubject> Subjects;
		const char* Message;
	};
	const FCase Cases[] = {
		{ { Performer("Performer1", Unchanged), Performer("PERFORMER1", Unchanged) }, "two subjects are named PERFORMER1" },
		{ { Performer(std::string(256, 'p'), Unchanged) }, "subject name must be 1 to 255 bytes" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.Frames[7][3].Rotation.W = std::nan(""); }) },
			"bone 3 of A has a value that is not finite in frame 7" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.Frames[2][0].Rotation = FSimQuat{ 0, 0, 0, 0 }; }) },
			"bone 0 of A has an all-zero rotation in frame 2" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.Frames[1][5].Translation.X = 1e40; }) },
			"bone 5 of A has a value that is not finite in frame 1" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.Frames[1].pop_back(); }) },
			"subject A has a frame with 52 bones for 53" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.Frames.clear(); }) },
			"subject A has no frames" },
		{ { Performer("A", [](FMotionClip& C)
			  { C.BoneNames[4] = std::string("x\0y", 3); }) },
			"bone name must be UTF-8 without a null character" },
		{ { FSimulatedSubject{ "A", EStreamSubjectKind::Performer, std::make_shared<const FMotionClip>(MakeSyntheticSkeleton(1024, 30)) } }, "a skeleton change adds one" },
		{ { FSimulatedSubject{ "A", EStreamSubjectKind::Performer, nullptr } }, "subject A has no motion" },
	};
	FSimulatorSettings Settings;
	Settings.CentimetersPerUnit = 1.f;
	for (const FCase& Case : Cases)
	{
		const std::string Error = FCaptureSimulator::CheckSubjects(Case.Subjects, Settings);
		EXPECT_NE(Error.find(Case.Message), std::string::npos) << Error;
	}
	EXPECT_EQ(FCaptureSimulator::CheckSubjects(TwoSubjects(30), Settings), "");
}
