#include "IsolatedReaderProcess.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	/** The child's exit status when an allocation was refused: no reader ends with it by itself. */
	constexpr int OutOfMemoryExitStatus = 86;

	/** Interrupts are counted, and each also wakes the waiting parent through this pipe. */
	std::atomic<unsigned> NumInterrupts{ 0 };
	std::atomic<int> InterruptWriteEnd{ -1 };

	/** The pipe's end to wait on, made on first use; -1 when it could not be made. */
	int GetInterruptReadEnd()
	{
		static const int ReadEnd = []()
		{
			int Ends[2];
			if (pipe2(Ends, O_CLOEXEC | O_NONBLOCK) != 0)
			{
				return -1;
			}
			InterruptWriteEnd.store(Ends[1]);
			return Ends[0];
		}();
		return ReadEnd;
	}

	bool WriteAll(int Fd, const std::string& Bytes)
	{
		size_t Written = 0;
		while (Written < Bytes.size())
		{
			const ssize_t Count = write(Fd, Bytes.data() + Written, Bytes.size() - Written);
			if (Count < 0 && errno == EINTR)
			{
				continue;
			}
			if (Count <= 0)
			{
				return false;
			}
			Written += size_t(Count);
		}
		return true;
	}

	/** The address space this process has mapped now, from /proc/self/statm (0 when it cannot be read). */
	uint64_t GetMappedBytes()
	{
		const int File = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
		if (File < 0)
		{
			return 0;
		}
		char Text[128] = {};
		const ssize_t Count = read(File, Text, sizeof(Text) - 1);
		close(File);
		uint64_t Pages = 0;
		for (ssize_t Index = 0; Index < Count && Text[Index] >= '0' && Text[Index] <= '9'; ++Index)
		{
			Pages = Pages * 10 + uint64_t(Text[Index] - '0');
		}
		return Pages * uint64_t(sysconf(_SC_PAGESIZE));
	}

	/**
	 * A forked child starts with all of its parent's mappings (the other threads' stacks, the allocator's
	 * arenas), so its limit is what it has plus what it may take.
	 */
	void LimitAddressSpace(uint64_t ExtraBytes)
	{
		const uint64_t Mapped = GetMappedBytes();
		rlimit Limit;
		if (ExtraBytes == 0 || Mapped == 0 || getrlimit(RLIMIT_AS, &Limit) != 0)
		{
			return;
		}
		const rlim_t Wanted = rlim_t(std::min<uint64_t>(Mapped + ExtraBytes, uint64_t(RLIM_INFINITY - 1)));
		if (Limit.rlim_cur == RLIM_INFINITY || Wanted < Limit.rlim_cur)
		{
			Limit.rlim_cur = Limit.rlim_max == RLIM_INFINITY ? Wanted : std::min<rlim_t>(Wanted, Limit.rlim_max);
			setrlimit(RLIMIT_AS, &Limit);
		}
	}

	void EndOnRefusedAllocation()
	{
		_exit(OutOfMemoryExitStatus);
	}

	[[noreturn]] void RunChild(const std::function<std::string()>& Read, const FIsolatedReaderLimits& Limits, int WriteEnd, pid_t Parent)
	{
		// Gone with the program, however it ends: a reader must never run on alone.
		prctl(PR_SET_PDEATHSIG, SIGKILL);
		if (getppid() != Parent)
		{
			_exit(1);
		}
		// A fault in the reader ends it at once, whatever the parent installed to catch its own faults
		// (a crash reporter, a sanitizer): the parent reports it as a file it could not read.
		for (const int Signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM })
		{
			signal(Signal, SIG_DFL);
		}
		// Ctrl+C at a terminal reaches the whole process group; stopping the reader is the parent's call.
		signal(SIGINT, SIG_IGN);
		LimitAddressSpace(Limits.MaxExtraAddressSpaceBytes);
		std::set_new_handler(&EndOnRefusedAllocation);
		WriteAll(WriteEnd, Read());
		// _exit: the parent's atexit handlers, static destructors and stdio buffers are the parent's.
		_exit(0);
	}

	void DrainInterrupts(int ReadEnd)
	{
		char Buffer[64];
		while (read(ReadEnd, Buffer, sizeof(Buffer)) > 0)
		{
		}
	}
}

void InterruptIsolatedReaders()
{
	NumInterrupts.fetch_add(1);
	const int WriteEnd = InterruptWriteEnd.load();
	if (WriteEnd >= 0)
	{
		const int SavedErrno = errno;
		const char Byte = 1;
		// A full pipe wakes the parent all the same.
		[[maybe_unused]] const ssize_t Written = write(WriteEnd, &Byte, 1);
		errno = SavedErrno;
	}
}

bool RunIsolatedReader(const std::function<std::string()>& Read, const FIsolatedReaderLimits& Limits, FIsolatedReaderOutput& OutOutput, std::string& OutError)
{
	OutOutput = FIsolatedReaderOutput();
	const int InterruptReadEnd = GetInterruptReadEnd();
	const unsigned InterruptsBefore = NumInterrupts.load();
	int Pipe[2];
	if (pipe2(Pipe, O_CLOEXEC) != 0)
	{
		OutError = std::string("no pipe to a reader process: ") + std::strerror(errno);
		return false;
	}
	const pid_t Parent = getpid();
	const pid_t Child = fork();
	if (Child < 0)
	{
		const int ForkError = errno;
		close(Pipe[0]);
		close(Pipe[1]);
		OutError = std::string("no reader process: ") + std::strerror(ForkError);
		return false;
	}
	if (Child == 0)
	{
		close(Pipe[0]);
		RunChild(Read, Limits, Pipe[1], Parent);
	}

	close(Pipe[1]);
	using FClock = std::chrono::steady_clock;
	const FClock::time_point Deadline = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(std::max(Limits.TimeoutSeconds, 0.0)));
	char Buffer[65536];
	for (;;)
	{
		if (NumInterrupts.load() != InterruptsBefore)
		{
			OutOutput.End = EIsolatedReaderEnd::Interrupted;
			break;
		}
		int TimeoutMs = -1;
		if (Limits.TimeoutSeconds > 0.0)
		{
			const double Left = std::chrono::duration<double, std::milli>(Deadline - FClock::now()).count();
			if (Left <= 0.0)
			{
				OutOutput.End = EIsolatedReaderEnd::TimedOut;
				break;
			}
			TimeoutMs = int(std::min<double>(std::ceil(Left), INT_MAX));
		}
		pollfd Waits[2] = { { Pipe[0], POLLIN, 0 }, { InterruptReadEnd, POLLIN, 0 } };
		const int Ready = poll(Waits, InterruptReadEnd >= 0 ? 2 : 1, TimeoutMs);
		if (Ready < 0 && errno != EINTR)
		{
			break;
		}
		if (Ready <= 0)
		{
			continue;
		}
		if (InterruptReadEnd >= 0 && Waits[1].revents != 0)
		{
			DrainInterrupts(InterruptReadEnd);
		}
		if (Waits[0].revents == 0)
		{
			continue;
		}
		const ssize_t Count = read(Pipe[0], Buffer, sizeof(Buffer));
		if (Count < 0 && errno == EINTR)
		{
			continue;
		}
		if (Count <= 0)
		{
			break;
		}
		OutOutput.Bytes.append(Buffer, size_t(Count));
	}
	if (OutOutput.End != EIsolatedReaderEnd::Ended)
	{
		kill(Child, SIGKILL);
	}
	close(Pipe[0]);
	while (waitpid(Child, &OutOutput.WaitStatus, 0) < 0 && errno == EINTR)
	{
	}
	if (OutOutput.End == EIsolatedReaderEnd::Ended && WIFEXITED(OutOutput.WaitStatus) && WEXITSTATUS(OutOutput.WaitStatus) == OutOfMemoryExitStatus)
	{
		OutOutput.End = EIsolatedReaderEnd::OutOfMemory;
	}
	return true;
}

std::string DescribeReaderEnd(const FIsolatedReaderOutput& Output, const FIsolatedReaderLimits& Limits)
{
	switch (Output.End)
	{
		case EIsolatedReaderEnd::TimedOut:
		{
			char Seconds[32];
			std::snprintf(Seconds, sizeof(Seconds), "%g", Limits.TimeoutSeconds);
			return std::string("the reader took longer than its limit of ") + Seconds + " s and was stopped";
		}
		case EIsolatedReaderEnd::OutOfMemory:
			return "the reader needed more memory than its limit of " + std::to_string(Limits.MaxExtraAddressSpaceBytes >> 20) + " MiB and was stopped";
		case EIsolatedReaderEnd::Interrupted:
			return "the reading was interrupted";
		case EIsolatedReaderEnd::Ended:
			break;
	}
	if (WIFSIGNALED(Output.WaitStatus))
	{
		return std::string("the reader stopped on ") + strsignal(WTERMSIG(Output.WaitStatus));
	}
	return "the reader gave no answer";
}
