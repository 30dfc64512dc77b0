#include "IsolatedReaderProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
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
}

bool RunIsolatedReader(const std::function<std::string()>& Read, FIsolatedReaderOutput& OutOutput, std::string& OutError)
{
	OutOutput = FIsolatedReaderOutput();
	int Pipe[2];
	if (pipe2(Pipe, O_CLOEXEC) != 0)
	{
		OutError = std::string("no pipe to a reader process: ") + std::strerror(errno);
		return false;
	}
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
		// A fault in the reader ends it at once, whatever the parent installed to catch its own faults
		// (a crash reporter, a sanitizer): the parent reports it as a file it could not read.
		for (const int Signal : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
		{
			signal(Signal, SIG_DFL);
		}
		WriteAll(Pipe[1], Read());
		// _exit: the parent's atexit handlers, static destructors and stdio buffers are the parent's.
		_exit(0);
	}

	close(Pipe[1]);
	char Buffer[65536];
	for (;;)
	{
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
	close(Pipe[0]);
	while (waitpid(Child, &OutOutput.WaitStatus, 0) < 0 && errno == EINTR)
	{
	}
	return true;
}

std::string DescribeReaderEnd(int WaitStatus)
{
	if (WIFSIGNALED(WaitStatus))
	{
		return std::string("the reader stopped on ") + strsignal(WTERMSIG(WaitStatus));
	}
	return "the reader gave no answer";
}
