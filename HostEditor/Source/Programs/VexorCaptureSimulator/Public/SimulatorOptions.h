// The simulator's command line.
#pragma once

#include "AnimationFileReader.h"
#include "CaptureSimulator.h"

#include <cstdint>
#include <string>
#include <vector>

struct FSimulatorOptions
{
	std::string Address = "127.0.0.1";
	uint16_t Port = CaptureStream::DefaultPort;
	/** Animation files, one subject each (cycled when more subjects are asked for). */
	std::vector<std::string> Files;
	bool bSynthetic = false;
	/** A synthetic skeleton of this many long-named bones instead of the capture performer; 0 none. */
	int32_t SyntheticBones = 0;
	/** Subjects to stream; 0 means one per file, or one synthetic performer. */
	int32_t Subjects = 0;
	int32_t Props = 0;
	/** Stop after this many frames of each subject, or after this many seconds; 0 runs until stopped. */
	uint64_t Frames = 0;
	double Seconds = 0.0;
	double CentimetersPerFileUnit = 0.0;
	EFileUpAxis FileUpAxis = EFileUpAxis::Auto;
	std::string DumpFolder;
	double RestartEverySeconds = 0.0;
	double ChangeSkeletonEverySeconds = 0.0;
	bool bSeedGiven = false;
	bool bQuiet = false;
	FSimulatorSettings Settings;
};

enum class EParseResult : uint8_t
{
	Run,
	Help,
	/** A usage error; the program exits with status 2. */
	Error,
};

EParseResult ParseSimulatorOptions(const std::vector<std::string>& Arguments, FSimulatorOptions& OutOptions, std::string& OutError);

const char* GetSimulatorHelp();

/**
 * The subjects the options ask for: synthetic performers, or the files read and named after their
 * file names, then the props. OutReport gets a line per file or kind of subject; false with OutError
 * when a file cannot be read or a subject cannot be streamed.
 */
bool BuildSimulatedSubjects(const FSimulatorOptions& Options, std::vector<FSimulatedSubject>& OutSubjects, std::vector<std::string>& OutReport, std::string& OutError);
