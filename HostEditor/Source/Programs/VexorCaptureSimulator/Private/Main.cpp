/*
 * Parses the arguments, builds the subjects and opens the UDP sink, optionally fronted by a dump
 * sink that passes everything on to it. It then drives the simulator at a fixed rate on the
 * monotonic clock until the frame or second limit is reached or SIGINT or SIGTERM arrives. The
 * exit status is 2 for bad arguments, 1 for failed setup or dump write errors, and 0 otherwise;
 * send errors are only printed.
 */
#include "CaptureSimulator.h"
#include "DatagramSink.h"
#include "FrameSchedule.h"
#include "SimulatorOptions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <random>

namespace
{
	// The only thing the signal handler touches; volatile sig_atomic_t is the type a handler may
	// write to.
	volatile std::sig_atomic_t bStopRequested = 0;

	void OnStopSignal(int)
	{
		bStopRequested = 1;
	}

	int64_t MonotonicNanoseconds()
	{
		timespec Now{};
		clock_gettime(CLOCK_MONOTONIC, &Now);
		// Whole nanoseconds, so due times can be compared and offset as plain integers.
		return int64_t(Now.tv_sec) * 1000000000 + Now.tv_nsec;
	}

	/** Sleeps until the monotonic clock reads Due, or a stop is asked for. */
	void SleepUntil(int64_t Due)
	{
		const timespec Until{ time_t(Due / 1000000000), long(Due % 1000000000) };
		// The sleep is to an absolute deadline, so when a signal interrupts it with EINTR, going
		// back to sleep targets the same instant; the loop ends at once when a stop has been asked
		// for.
		while (!bStopRequested && clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &Until, nullptr) == EINTR)
		{
		}
	}
}

int main(int ArgC, char** ArgV)
{
	FSimulatorOptions Options;
	std::string Error;
	// ArgV + 1 skips the program name.
	switch (ParseSimulatorOptions(std::vector<std::string>(ArgV + 1, ArgV + ArgC), Options, Error))
	{
		case EParseResult::Help:
			std::fputs(GetSimulatorHelp(), stdout);
			return 0;
		case EParseResult::Error:
			std::fprintf(stderr, "VexorCaptureSimulator: %s\n", Error.c_str());
			return 2;
		case EParseResult::Run:
			break;
	}
	if (!Options.bSeedGiven)
	{
		// Two 32-bit random_device draws make up the 64-bit seed; it is printed below so the run
		// can be repeated with --seed.
		Options.Settings.Seed = (uint64_t(std::random_device()()) << 32) ^ std::random_device()();
	}

	std::vector<FSimulatedSubject> Subjects;
	std::vector<std::string> Report;
	if (!BuildSimulatedSubjects(Options, Subjects, Report, Error))
	{
		std::fprintf(stderr, "VexorCaptureSimulator: %s\n", Error.c_str());
		return 1;
	}

	FUdpDatagramSink Udp;
	if (!Udp.Open(Options.Address, Options.Port, Error))
	{
		std::fprintf(stderr, "VexorCaptureSimulator: %s\n", Error.c_str());
		return 1;
	}
	// Built in every case but opened and used only with a dump folder; it forwards each datagram
	// to the UDP sink.
	FDumpDatagramSink Dump(&Udp);
	if (!Options.DumpFolder.empty() && !Dump.Open(Options.DumpFolder, Error))
	{
		std::fprintf(stderr, "VexorCaptureSimulator: %s\n", Error.c_str());
		return 1;
	}
	IDatagramSink& Sink = Options.DumpFolder.empty() ? static_cast<IDatagramSink&>(Udp) : Dump;

	struct sigaction Action
	{
	};
	Action.sa_handler = OnStopSignal;
	sigemptyset(&Action.sa_mask);
	sigaction(SIGINT, &Action, nullptr);
	sigaction(SIGTERM, &Action, nullptr);

	const uint32_t Rate = Options.Settings.Rate;
	// With --seconds 2.5 at 120 Hz the limit is 300 ticks; any positive duration gives at least
	// one tick, and the smaller of the two limits wins.
	uint64_t MaxTicks = Options.Frames > 0 ? Options.Frames : UINT64_MAX;
	if (Options.Seconds > 0.0)
	{
		MaxTicks = std::min<uint64_t>(MaxTicks, std::max<uint64_t>(1, uint64_t(std::llround(Options.Seconds * Rate))));
	}
	if (!Options.bQuiet)
	{
		for (const std::string& Line : Report)
		{
			std::printf("%s\n", Line.c_str());
		}
		// Subjects.size() is read here, before Subjects is moved into the simulator.
		std::printf("Streaming %zu subject(s) at %u Hz to %s:%u (up %s, %s, seed %llu)\n", Subjects.size(), Rate, Options.Address.c_str(), unsigned(Options.Port),
			Options.Settings.UpAxis == EStreamUpAxis::Z ? "z" : "y", Options.Settings.CentimetersPerUnit == 1.f ? "centimetres" : "metres",
			static_cast<unsigned long long>(Options.Settings.Seed));
		std::fflush(stdout);
	}

	FCaptureSimulator Simulator(Options.Settings, std::move(Subjects), Sink);
	const FFrameSchedule Schedule(Rate);
	int64_t Start = MonotonicNanoseconds();
	uint64_t Stalls = 0;
	for (uint64_t Tick = 0; Tick < MaxTicks && !bStopRequested; ++Tick)
	{
		// Each due time comes from the tick index added to Start, so one late tick does not push
		// later ones back.
		int64_t Due = Start + Schedule.DueNanoseconds(Tick);
		SleepUntil(Due);
		if (bStopRequested)
		{
			break;
		}
		// After a stall (the machine suspended, the process stopped) the stream goes on at its rate
		// from now rather than sending the missed frames in a burst.
		const int64_t Now = MonotonicNanoseconds();
		// More than a second late: Start is moved so that this tick is due now. After a
		// five-second suspend the stream resumes at its rate instead of sending about 600 frames
		// at once at 120 Hz.
		if (Now - Due > 1000000000)
		{
			Start = Now - Schedule.DueNanoseconds(Tick);
			Due = Now;
			++Stalls;
		}
		// The capture time is the due time in seconds, not the moment the tick actually ran.
		Simulator.Tick(double(Due) * 1e-9);
	}
	// Runs on a normal end and after a stop signal alike.
	Simulator.Finish();

	if (!Options.bQuiet)
	{
		const FSimulatorCounters& C = Simulator.GetCounters();
		const FFaultCounters& F = Simulator.GetFaultCounters();
		std::printf("Sent %llu datagrams: %llu frames, %llu descriptions in %llu parts; dropped %llu, duplicated %llu, reordered %llu, corrupted %llu; %llu restarts, %llu skeleton changes, %llu stalls\n",
			static_cast<unsigned long long>(F.Sent), static_cast<unsigned long long>(C.Frames), static_cast<unsigned long long>(C.Descriptions),
			static_cast<unsigned long long>(C.DescriptionParts), static_cast<unsigned long long>(F.Dropped), static_cast<unsigned long long>(F.Duplicated),
			static_cast<unsigned long long>(F.Reordered), static_cast<unsigned long long>(F.Corrupted), static_cast<unsigned long long>(C.Restarts),
			static_cast<unsigned long long>(C.SkeletonChanges), static_cast<unsigned long long>(Stalls));
	}
	// Failed UDP sends leave the exit status at 0; failed dump writes below give 1.
	if (Udp.GetNumSendErrors() > 0)
	{
		std::fprintf(stderr, "VexorCaptureSimulator: %llu datagrams not sent (last: %s)\n", static_cast<unsigned long long>(Udp.GetNumSendErrors()), Udp.GetLastSendError().c_str());
	}
	if (Dump.GetNumWriteErrors() > 0)
	{
		std::fprintf(stderr, "VexorCaptureSimulator: %llu datagrams not written to the dump folder (last: %s)\n", static_cast<unsigned long long>(Dump.GetNumWriteErrors()), Dump.GetLastWriteError().c_str());
		return 1;
	}
	return 0;
}
