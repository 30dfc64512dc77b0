// Reading a model file in a child process: a fault of the reader on a broken file ends the child, not
// the program that asked. Standard library and POSIX only, so that any program may compile it in.
#pragma once

#include <functional>
#include <string>

struct FIsolatedReaderOutput
{
	/** What the child wrote, whole or cut short where it stopped. */
	std::string Bytes;
	/** How the child ended, as waitpid reports it. */
	int WaitStatus = 0;
};

/**
 * Runs Read in a forked child and collects the bytes it returns. False, with the reason, when no child
 * could be started; otherwise true, however the child ended.
 */
bool RunIsolatedReader(const std::function<std::string()>& Read, FIsolatedReaderOutput& OutOutput, std::string& OutError);

/** Why a child gave no whole answer: the signal that stopped it, or that it gave none. */
std::string DescribeReaderEnd(int WaitStatus);
