// The reader's child process under its limits: a reader that runs too long, one that asks for too much
// memory and one the user interrupts each end in a clear refusal, and the program goes on.
#include "IsolatedReaderProcess.h"
#include "ModelFiles.h"
#include "SkeletonImportTest.h"

#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	std::string Answer()
	{
		return "the bones";
	}

	std::string Stall()
	{
		for (;;)
		{
			pause();
		}
	}

	std::string TakeMemory()
	{
		// Touched page by page, as a reader unpacking an archive into memory does.
		std::vector<std::unique_ptr<char[]>> Blocks;
		for (int Index = 0; Index < 64; ++Index)
		{
			Blocks.emplace_back(new char[64u << 20]);
			Blocks.back()[0] = char(Index);
		}
		return "should not get here";
	}

	bool IsSanitized()
	{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
		return true;
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
		return true;
#endif
		return false;
	}

	void InterruptOnSignal(int)
	{
		InterruptIsolatedReaders();
	}
}

TEST(FIsolatedReaderProcessTest, EachLimitEndsTheReaderWithItsReason)
{
	struct FCase
	{
		const char* What;
		std::string (*Read)();
		FIsolatedReaderLimits Limits;
		EIsolatedReaderEnd End;
		const char* Reason;
	};
	const FCase Cases[] = {
		{ "an answer within the limits", &Answer, { 30.0, 1u << 30 }, EIsolatedReaderEnd::Ended, "" },
		{ "a stalled reader", &Stall, { 0.2, 1u << 30 }, EIsolatedReaderEnd::TimedOut, "the reader took longer than its limit of 0.2 s and was stopped" },
		{ "a reader taking 4 GiB", &TakeMemory, { 60.0, 64u << 20 }, EIsolatedReaderEnd::OutOfMemory, "the reader needed more memory than its limit of 64 MiB and was stopped" },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		if (Case.End == EIsolatedReaderEnd::OutOfMemory && IsSanitized())
		{
			// The sanitizer's allocator ends the process itself on refused memory, before the reader can say why.
			continue;
		}
		FIsolatedReaderOutput Output;
		std::string Error;
		ASSERT_TRUE(RunIsolatedReader(Case.Read, Case.Limits, Output, Error)) << Error;
		EXPECT_EQ(Output.End, Case.End);
		if (Case.End == EIsolatedReaderEnd::Ended)
		{
			EXPECT_EQ(Output.Bytes, "the bones");
		}
		else
		{
			EXPECT_EQ(DescribeReaderEnd(Output, Case.Limits), Case.Reason);
		}
	}
}

// Ctrl+C and SIGTERM reach a handler on whichever thread the system picks; the wait ends either way.
TEST(FIsolatedReaderProcessTest, ASignalWhileWaitingStopsTheReader)
{
	struct sigaction Action = {};
	struct sigaction Previous = {};
	Action.sa_handler = &InterruptOnSignal;
	sigemptyset(&Action.sa_mask);
	// As std::signal installs it: interrupted calls restart, so only the wake-up pipe ends the wait.
	Action.sa_flags = SA_RESTART;
	ASSERT_EQ(sigaction(SIGUSR1, &Action, &Previous), 0);

	std::atomic<bool> bDone{ false };
	std::thread Signaller([&bDone]()
		{
		while (!bDone)
		{
			kill(getpid(), SIGUSR1);
			usleep(20000);
		} });
	FIsolatedReaderOutput Output;
	std::string Error;
	const FIsolatedReaderLimits NoTimeLimit{ 0.0, 1u << 30 };
	const bool bRan = RunIsolatedReader(&Stall, NoTimeLimit, Output, Error);
	bDone = true;
	Signaller.join();
	sigaction(SIGUSR1, &Previous, nullptr);

	ASSERT_TRUE(bRan) << Error;
	EXPECT_EQ(Output.End, EIsolatedReaderEnd::Interrupted);
	EXPECT_EQ(DescribeReaderEnd(Output, NoTimeLimit), "the reading was interrupted");
	EXPECT_TRUE(WIFSIGNALED(Output.WaitStatus) && WTERMSIG(Output.WaitStatus) == SIGKILL) << "the child is gone, not left running";

	// The next reading is not interrupted by what came before it.
	ASSERT_TRUE(RunIsolatedReader(&Answer, NoTimeLimit, Output, Error)) << Error;
	EXPECT_EQ(Output.End, EIsolatedReaderEnd::Ended);
	EXPECT_EQ(Output.Bytes, "the bones");
}

TEST_F(FSkeletonImportTest, AnImportPastItsTimeLimitIsAClearErrorAndCreatesNothing)
{
	const FString Filename = WriteFile("take.bvh", ModelFiles::Bvh({ "Hips", { { "Spine", {} } } }));
	FSkeletonImportLimits Limits;
	Limits.TimeLimitSeconds = 1e-6;
	const FSkeletonImportResult Result = FSkeletonImporter::ImportSkeleton(Filename, Package, TEXT("Rig"), Limits);
	EXPECT_EQ(Result.Skeleton, nullptr);
	EXPECT_EQ(ToStd(Result.Error), "Cannot import a skeleton from '" + std::string(TCHAR_TO_UTF8(*Filename)) + "': reading it took longer than the limit of 1e-06 s, so it was stopped (HostEditor --import-time-limit sets the limit).");
	EXPECT_EQ(NumObjectsInPackage(), 0);

	// Within its limits the same file imports.
	EXPECT_NE(Import(Filename).Skeleton, nullptr);
}
