/*
 * Runs the built simulator as a separate process through the shell and checks what it prints, its
 * exit code and the datagrams it dumps. RunProgram captures stdout and stderr together in a
 * temporary file and returns them with the exit code. ReadDump loads a dump folder's files in name
 * order for the StreamTest reader.
 */
#include "StreamTestReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
	struct FProgramRun
	{
		int ExitCode = -1;
		std::string Output;
	};

	/** Runs the simulator with Arguments (no quoting needed: the tests pass plain words). */
	FProgramRun RunProgram(const std::string& Arguments)
	{
		// mkstemp replaces the XXXXXX with a unique suffix and creates the file; it is closed at
		// once because the shell redirection writes to it by path.
		char OutputPath[] = "/tmp/CaptureSimulatorOutput.XXXXXX";
		const int Fd = mkstemp(OutputPath);
		close(Fd);
		const std::string Command = std::string(CAPTURE_SIMULATOR_PROGRAM) + " " + Arguments + " > " + OutputPath + " 2>&1";
		// std::system returns a wait status; if the program ended by a signal, WIFEXITED is false
		// and the run records -1.
		const int Status = std::system(Command.c_str());
		FProgramRun Run;
		Run.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
		std::ifstream File(OutputPath);
		std::stringstream Text;
		Text << File.rdbuf();
		Run.Output = Text.str();
		std::filesystem::remove(OutputPath);
		return Run;
	}

	std::vector<std::vector<uint8_t>> ReadDump(const std::filesystem::path& Folder)
	{
		std::vector<std::filesystem::path> Files;
		for (const auto& Entry : std::filesystem::directory_iterator(Folder))
		{
			Files.push_back(Entry.path());
		}
		// directory_iterator gives no order, so paths are sorted. The dump test then expects
		// sequences 0, 1, 2 and so on, so dumped file names must sort in send order.
		std::sort(Files.begin(), Files.end());
		std::vector<std::vector<uint8_t>> Datagrams;
		for (const std::filesystem::path& File : Files)
		{
			std::ifstream Stream(File, std::ios::binary);
			Datagrams.emplace_back(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
		}
		return Datagrams;
	}
}

TEST(CaptureSimulatorProgram, HelpDocumentsEveryOption)
{
	const FProgramRun Run = RunProgram("--help");
	EXPECT_EQ(Run.ExitCode, 0);
	// Besides every option name, the help must show the default port 7010 and the rate range text
	// "30 to 240".
	for (const char* Option : { "--address", "--port", "--rate", "--subjects", "--props", "--synthetic", "--bones", "--frames", "--seconds", "--up", "--units",
			 "--file-units", "--file-up", "--scale", "--timecode", "--drop", "--duplicate", "--reorder", "--corrupt", "--restart-every",
			 "--change-skeleton-every", "--seed", "--dump", "--quiet", "7010", "30 to 240" })
	{
		EXPECT_NE(Run.Output.find(Option), std::string::npos) << Option;
	}
}

TEST(CaptureSimulatorProgram, BadArgumentsAreClearErrorsWithExitCode2)
{
	// Rates 29 and 241 fall just outside 30 to 240, and 60.5 is not a whole number. Every bad
	// argument must exit with 2 and name the option in its message.
	const std::pair<const char*, const char*> Cases[] = {
		{ "--rate 29", "bad value for --rate: '29'" },
		{ "--rate 241", "bad value for --rate" },
		{ "--rate 60.5", "bad value for --rate" },
		{ "--port 0", "bad value for --port" },
		{ "--port 65536", "bad value for --port" },
		{ "--address 300.1.1.1", "bad value for --address" },
		{ "--address localhost", "bad value for --address" },
		{ "--drop 1.5", "bad value for --drop" },
		{ "--corrupt -0.1", "bad value for --corrupt" },
		{ "--up x", "bad value for --up" },
		{ "--units km", "bad value for --units" },
		{ "--bones 1024", "bad value for --bones" },
		{ "--subjects 0", "bad value for --subjects" },
		{ "--frames 0", "bad value for --frames" },
		{ "--seed abc", "bad value for --seed" },
		{ "--restart-every 0", "bad value for --restart-every" },
		{ "--frames", "--frames needs a value" },
		{ "--fast", "unknown option --fast" },
		{ "--synthetic HostEditor/Content/SampleProject/SourceArt/MocapPerformer.bvh", "leave them out to stream files" },
	};
	for (const auto& [Arguments, Message] : Cases)
	{
		const FProgramRun Run = RunProgram(Arguments);
		EXPECT_EQ(Run.ExitCode, 2) << Arguments;
		EXPECT_NE(Run.Output.find(Message), std::string::npos) << Arguments << ": " << Run.Output;
	}
}

TEST(CaptureSimulatorProgram, AFileItCannotReadEndsTheRunWithExitCode1)
{
	// An unreadable input file ends the run with exit code 1, unlike argument errors, which exit
	// with 2.
	const FProgramRun Run = RunProgram("/nonexistent/take.bvh --frames 1");
	EXPECT_EQ(Run.ExitCode, 1);
	EXPECT_NE(Run.Output.find("/nonexistent/take.bvh: no such file"), std::string::npos) << Run.Output;
}

TEST(CaptureSimulatorProgram, DumpsEveryDatagramItSendsInOrder)
{
	char Folder[] = "/tmp/CaptureSimulatorDump.XXXXXX";
	ASSERT_NE(mkdtemp(Folder), nullptr);
	const std::string Dump = std::string(Folder) + "/datagrams";
	// At 240 Hz for 4 frames with --quiet, the run must print nothing and dump one description
	// followed by four frames, 5 datagrams in all.
	const FProgramRun Run = RunProgram("HostEditor/Content/SampleProject/SourceArt/MocapPerformer.bvh --rate 240 --frames 4 --seed 3 --port 9 --up z --units cm --quiet --dump " + Dump);
	ASSERT_EQ(Run.ExitCode, 0) << Run.Output;
	EXPECT_EQ(Run.Output, "");
	const std::vector<std::vector<uint8_t>> Datagrams = ReadDump(Dump);
	ASSERT_EQ(Datagrams.size(), 5u);
	uint32_t Sequence = 0;
	for (const std::vector<uint8_t>& Datagram : Datagrams)
	{
		const StreamTest::FDatagram Read = StreamTest::Read(Datagram);
		ASSERT_EQ(Read.Error, "");
		EXPECT_EQ(Read.Header.Sequence, Sequence++);
	}
	const StreamTest::FDatagram Description = StreamTest::Read(Datagrams[0]);
	EXPECT_EQ(Description.Header.Kind, 1);
	EXPECT_EQ(Description.Description.SubjectName, "MocapPerformer");
	EXPECT_EQ(Description.Description.NumBones, 31);
	// --up z and --units cm come back as up axis 2 and 1 cm per unit.
	EXPECT_EQ(Description.Description.UpAxis, 2);
	EXPECT_EQ(Description.Description.CentimetersPerUnit, 1.f);
	EXPECT_EQ(Description.Description.Names[0], "Hips");
	const StreamTest::FDatagram Frame = StreamTest::Read(Datagrams[4]);
	EXPECT_EQ(Frame.Header.Kind, 2);
	// Frames are numbered from 0, so the fourth frame carries 3.
	EXPECT_EQ(Frame.Frame.FrameNumber, 3u);
	EXPECT_EQ(Frame.Frame.Bones.size(), 31u);
	std::filesystem::remove_all(Folder);
}
