// The live path as a studio runs it: the capture-server simulator streaming over UDP on loopback to a
// Vexor source feeding the Live Link client.
//
//  - StreamToEvaluableFrame: 10 subjects at 240 Hz; for every tick, the time from handing the
//    datagrams to the socket until every subject's new frame can be evaluated (median and p99).
//  - ReceiveDecodePush: frames of 53 and 300 bones sent back to back; processor time of the
//    source's receiving thread per frame (read from the kernel's account of that thread), so the
//    figure is what receiving, decoding and pushing one frame costs, and frames per second per core.
//  - IdleSource: a source with nothing to receive; its thread's processor time per second.
#include "CaptureSimulator.h"
#include "CoreMinimal.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "LiveLinkClient.h"
#include "MotionClip.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "Support/VexorTestDatagrams.h"
#include "VexorLiveLinkSource.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
	/** Processor time, in seconds, that the kernel has counted for this process's thread of that name. */
	double GetThreadCpuSeconds(const std::string& ThreadName)
	{
		double Seconds = 0.0;
		if (DIR* Tasks = opendir("/proc/self/task"))
		{
			while (const dirent* Task = readdir(Tasks))
			{
				if (Task->d_name[0] == '.')
				{
					continue;
				}
				const std::string Folder = std::string("/proc/self/task/") + Task->d_name;
				std::string Name;
				std::getline(std::ifstream(Folder + "/comm"), Name);
				if (Name == ThreadName.substr(0, 15))
				{
					unsigned long long RunNanoseconds = 0;
					std::ifstream(Folder + "/schedstat") >> RunNanoseconds;
					Seconds += RunNanoseconds * 1e-9;
				}
			}
			closedir(Tasks);
		}
		return Seconds;
	}

	const std::string ReceiverThread = "VexorLiveLinkReceiver";

	struct FLivePath
	{
		TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
		int32 Port = VexorTest::FreePort();
		FUdpDatagramSink Sink;
		std::unique_ptr<FCaptureSimulator> Simulator;
		uint32 Rate = 240;

		FLivePath(int32 NumSubjects, uint32 InRate, std::shared_ptr<const FMotionClip> Clip)
			: Rate(InRate)
		{
			FVexorLiveLinkConnectionSettings Settings;
			Settings.ServerAddress = TEXT("127.0.0.1");
			Settings.Port = Port;
			Client->AddSource(MakeShared<FVexorLiveLinkSource>(Settings));
			std::string Error;
			Sink.Open("127.0.0.1", uint16_t(Port), Error);
			std::vector<FSimulatedSubject> Subjects;
			for (int32 Index = 0; Index < NumSubjects; ++Index)
			{
				FSimulatedSubject Subject;
				Subject.Name = "Performer" + std::to_string(Index + 1);
				Subject.Clip = Clip;
				Subjects.push_back(Subject);
			}
			FSimulatorSettings SimulatorSettings;
			SimulatorSettings.Rate = Rate;
			SimulatorSettings.Seed = 3;
			Simulator = std::make_unique<FCaptureSimulator>(SimulatorSettings, MoveTemp(Subjects), Sink);
		}

		~FLivePath()
		{
			Client->RemoveAllSources();
		}

		/** The time the subject's latest frame was pushed, or 0 before it has one. */
		double GetPushTime(const FName& Subject)
		{
			FLiveLinkSubjectFrameData Frame;
			if (!Client->EvaluateFrame_AnyThread(Subject, ULiveLinkAnimationRole::StaticClass(), Frame))
			{
				return 0.0;
			}
			return Frame.FrameData.GetBaseData()->WorldTime.GetSourceTime();
		}

		/** Ticks until every subject can be evaluated, so that measuring starts on a described stream. */
		bool WarmUp(const TArray<FName>& Subjects)
		{
			for (int32 Tick = 0; Tick < 2000; ++Tick)
			{
				Simulator->Tick(double(Simulator->GetCounters().Ticks) / Rate);
				FPlatformProcess::Sleep(0.001f);
				if (std::all_of(Subjects.begin(), Subjects.end(), [this](const FName& Subject)
						{ return GetPushTime(Subject) > 0.0; }))
				{
					return true;
				}
			}
			return false;
		}
	};

	TArray<FName> SubjectNames(int32 Count)
	{
		TArray<FName> Names;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Names.Add(FName(*FString::Printf(TEXT("Performer%d"), Index + 1)));
		}
		return Names;
	}

	double Percentile(std::vector<double> Values, double Fraction)
	{
		std::sort(Values.begin(), Values.end());
		return Values.empty() ? 0.0 : Values[std::min(Values.size() - 1, size_t(Fraction * double(Values.size())))];
	}
}

static void StreamToEvaluableFrame(benchmark::State& State)
{
	const int32 NumSubjects = int32(State.range(0));
	const uint32 Rate = uint32(State.range(1));
	FLivePath Path(NumSubjects, Rate, std::make_shared<FMotionClip>(MakeSyntheticPerformer(Rate)));
	const TArray<FName> Subjects = SubjectNames(NumSubjects);
	if (!Path.WarmUp(Subjects))
	{
		State.SkipWithError("the stream never reached the client");
		return;
	}
	std::vector<double> Latencies;
	for (auto _ : State)
	{
		// Two seconds of the stream, each tick at its due time.
		const double Start = FPlatformTime::Seconds();
		for (uint32 Tick = 0; Tick < 2 * Rate; ++Tick)
		{
			const double Due = Start + double(Tick) / Rate;
			while (FPlatformTime::Seconds() < Due)
			{
				FPlatformProcess::Sleep(0.0001f);
			}
			const double Sent = FPlatformTime::Seconds();
			Path.Simulator->Tick(double(Path.Simulator->GetCounters().Ticks) / Rate);
			// Until every subject's frame of this tick can be evaluated.
			for (;;)
			{
				bool bAll = true;
				for (const FName& Subject : Subjects)
				{
					bAll = bAll && Path.GetPushTime(Subject) >= Sent;
				}
				if (bAll || FPlatformTime::Seconds() - Sent > 0.5)
				{
					break;
				}
			}
			Latencies.push_back(FPlatformTime::Seconds() - Sent);
		}
	}
	State.counters["median_us"] = Percentile(Latencies, 0.5) * 1e6;
	State.counters["p99_us"] = Percentile(Latencies, 0.99) * 1e6;
	State.counters["frames_per_s"] = double(NumSubjects * Rate);
}
BENCHMARK(StreamToEvaluableFrame)->Args({ 10, 240 })->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

static void ReceiveDecodePush(benchmark::State& State)
{
	const int32 NumBones = int32(State.range(0));
	std::shared_ptr<FMotionClip> Clip = std::make_shared<FMotionClip>(NumBones == 53 ? MakeSyntheticPerformer(240) : MakeSyntheticSkeleton(NumBones, 240));
	FLivePath Path(1, 240, Clip);
	const TArray<FName> Subjects = SubjectNames(1);
	if (!Path.WarmUp(Subjects))
	{
		State.SkipWithError("the stream never reached the client");
		return;
	}
	int64 Frames = 0;
	double ReceiverSeconds = 0.0;
	for (auto _ : State)
	{
		// Bursts small enough for the socket's buffer, each waited for, so every frame is received.
		const double ReceiverBefore = GetThreadCpuSeconds(ReceiverThread);
		for (int32 Burst = 0; Burst < 100; ++Burst)
		{
			for (int32 Frame = 0; Frame < 20; ++Frame)
			{
				Path.Simulator->Tick(double(Path.Simulator->GetCounters().Ticks) / 240.0);
			}
			const double Sent = FPlatformTime::Seconds();
			while (Path.GetPushTime(Subjects[0]) < Sent && FPlatformTime::Seconds() - Sent < 0.5)
			{
				FPlatformProcess::Sleep(0.0001f);
			}
			Frames += 20;
		}
		ReceiverSeconds += GetThreadCpuSeconds(ReceiverThread) - ReceiverBefore;
	}
	State.counters["receiver_us_per_frame"] = ReceiverSeconds / double(Frames) * 1e6;
	State.counters["frames_per_s_per_core"] = double(Frames) / ReceiverSeconds;
}
BENCHMARK(ReceiveDecodePush)->Arg(53)->Arg(300)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

static void IdleSource(benchmark::State& State)
{
	TSharedPtr<FLiveLinkClient> Client = MakeShared<FLiveLinkClient>();
	FVexorLiveLinkConnectionSettings Settings;
	Settings.ServerAddress = TEXT("127.0.0.1");
	Settings.Port = VexorTest::FreePort();
	Client->AddSource(MakeShared<FVexorLiveLinkSource>(Settings));
	double Seconds = 0.0;
	double Busy = 0.0;
	for (auto _ : State)
	{
		const double Before = GetThreadCpuSeconds(ReceiverThread);
		FPlatformProcess::Sleep(2.0f);
		Busy += GetThreadCpuSeconds(ReceiverThread) - Before;
		Seconds += 2.0;
	}
	Client->RemoveAllSources();
	State.counters["cpu_percent"] = Busy / Seconds * 100.0;
}
BENCHMARK(IdleSource)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
