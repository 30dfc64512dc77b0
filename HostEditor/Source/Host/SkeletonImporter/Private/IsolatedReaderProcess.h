// Reading a model file in a child process: a fault of the reader on a broken file ends the child, not
// the program that asked, and so does a reader that runs too long or asks for too much memory. Standard
// library and POSIX only, so that any program may compile it in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct FIsolatedReaderLimits
{
	/** Seconds the child may take, by the clock on the wall; 0 for no limit. */
	double TimeoutSeconds = 30.0;
	/** Bytes of address space the child may take beyond the program it was forked from; 0 for no limit. */
	uint64_t MaxExtraAddressSpaceBytes = uint64_t(1) << 30;
};

enum class EIsolatedReaderEnd : uint8_t
{
	/** The child ended by itself, however (see WaitStatus). */
	Ended,
	/** It ran past the time limit and was stopped. */
	TimedOut,
	/** An allocation beyond the memory limit was refused, and the child ended. */
	OutOfMemory,
	/** InterruptIsolatedReaders was called while the child ran, and it was stopped. */
	Interrupted,
};

struct FIsolatedReaderOutput
{
	/** What the child wrote, whole or cut short where it stopped. */
	std::string Bytes;
	/** How the child ended, as waitpid reports it. */
	int WaitStatus = 0;
	EIsolatedReaderEnd End = EIsolatedReaderEnd::Ended;
};

/**
 * Runs Read in a forked child under the limits and collects the bytes it returns. False, with the reason,
 * when no child could be started; otherwise true, however the child ended. The child never outlives the
 * program.
 */
bool RunIsolatedReader(const std::function<std::string()>& Read, const FIsolatedReaderLimits& Limits, FIsolatedReaderOutput& OutOutput, std::string& OutError);

/**
 * Stops the child being waited for, if any: its wait returns at once with Interrupted. Safe to call from
 * a signal handler (Ctrl+C, SIGTERM) on any thread.
 */
void InterruptIsolatedReaders();

/** Why a child gave no whole answer: the limit it ran into, the signal that stopped it, or that it gave none. */
std::string DescribeReaderEnd(const FIsolatedReaderOutput& Output, const FIsolatedReaderLimits& Limits);
