/*
 * Turns the command line into FSimulatorOptions using a table of value options and a table of
 * flags, then derives tick counts and the synthetic or file mode. BuildSimulatedSubjects turns
 * those options into the list of subjects and rejects the list unless CheckSubjects accepts it.
 */
#include "SimulatorOptions.h"

#include "Utf8Text.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>

namespace
{
	bool ParseInteger(const std::string& Text, int64_t Min, int64_t Max, int64_t& OutValue)
	{
		// Digits only, so no sign is accepted. At most 18 digits keeps std::stoll below the int64
		// limit, which has 19 digits; "0120" reads as 120.
		if (Text.empty() || Text.find_first_not_of("0123456789") != std::string::npos || Text.size() > 18)
		{
			return false;
		}
		OutValue = std::stoll(Text);
		return OutValue >= Min && OutValue <= Max;
	}

	bool ParseUnsigned64(const std::string& Text, uint64_t& OutValue)
	{
		// The digit check comes first because strtoull would also take leading spaces and a minus
		// sign; ERANGE then catches anything above 2^64-1.
		if (Text.empty() || Text.find_first_not_of("0123456789") != std::string::npos)
		{
			return false;
		}
		errno = 0;
		char* End = nullptr;
		OutValue = std::strtoull(Text.c_str(), &End, 10);
		return errno == 0 && End && *End == '\0';
	}

	bool ParseReal(const std::string& Text, double Min, double Max, double& OutValue)
	{
		// Only digits and dots are accepted, so there is no sign, exponent, inf or nan. "1.2.3"
		// fails because strtod stops at the second dot and End is not at the terminator.
		if (Text.empty() || Text.find_first_not_of("0123456789.") != std::string::npos)
		{
			return false;
		}
		char* End = nullptr;
		OutValue = std::strtod(Text.c_str(), &End);
		return End && *End == '\0' && std::isfinite(OutValue) && OutValue >= Min && OutValue <= Max;
	}
}

const char* GetSimulatorHelp()
{
	return R"(Usage: VexorCaptureSimulator [options] [FILE...]

Streams skeleton motion as a Vexor capture server does: UDP datagrams in the Vexor stream format,
version 1. Each FILE (BVH, FBX, glTF, GLB or another format Assimp reads) is one subject named after
the file, its bones as the host's skeleton import chooses them, renamed to the 53 capture bone names
where a name is recognised (Hips, pelvis, mixamorig:LeftUpLeg, thigh_l, leftUpperLeg, ...), its first
animation sampled at the rate and looped. Without FILE, a synthetic performer walks in place.

Where to:
  --address A            IPv4 address to send to (default 127.0.0.1)
  --port P               UDP port, 1 to 65535 (default 7010)

What:
  --synthetic            the synthetic performer (53 capture bones, walking, arms swinging)
  --bones N              a synthetic skeleton of N bones (1 to 1023) with long names instead
  --subjects N           N subjects (1 to 1000): Performer1..N, or the files in turn
  --props N              N one-bone props besides, Prop1..N, circling (0 to 1000)
  --file-units m|cm      the unit of the files' positions (default: an FBX file's own, metres for
                         glTF and GLB, centimetres for the others)
  --file-up auto|y|z     the up axis of the files (default auto: Y, or an FBX file's own)

How:
  --rate R               frames per second of each subject, 30 to 240 (default 120)
  --up y|z               the up axis the data is written in (default y); poses are turned to it
  --units m|cm           the stream's unit (default m: 100 centimetres per unit)
  --scale                frames carry each bone's scale
  --timecode             frames carry a timecode at the rate
  --frames N             stop after N frames of each subject
  --seconds S            stop after S seconds (with --frames, whichever comes first)

Faults (probabilities from 0 to 1, per datagram):
  --drop P               never send it (a gap in the sequence numbers)
  --duplicate P          send it twice
  --reorder P            send it after the next one
  --corrupt P            damage it so a reader must refuse it (magic, version, kind, cut short,
                         a float that is not finite)
  --restart-every S      restart the server every S seconds: new session id, frame numbers from 0
  --change-skeleton-every S
                         change every subject's skeleton every S seconds (a bone added, then
                         removed again), with a new description id
  --seed N               seed of the faults and session ids (default: random, printed)

Output:
  --dump DIR             also write each datagram to DIR/<number>.bin, numbered in sending order
  --quiet                print nothing but errors
  --help                 this text

Descriptions are sent at the start, every second and at once after a change, in parts of at most
1,200 bytes. A frame's capture timestamp is the time it was due, in seconds of this machine's
monotonic clock; frames keep to their due times however long the run. Exit status: 0 when done or stopped (Ctrl+C), 1 when a file cannot be read or the
socket cannot be opened, 2 for a bad argument.
)";
}

EParseResult ParseSimulatorOptions(const std::vector<std::string>& Arguments, FSimulatorOptions& OutOptions, std::string& OutError)
{
	// Everything starts from the defaults, so earlier contents of OutOptions never leak into the
	// result.
	OutOptions = FSimulatorOptions();
	FSimulatorOptions& O = OutOptions;
	// Kept as int64_t because ParseInteger writes that type; it is copied into Settings.Rate after
	// the loop.
	int64_t Rate = 120;
	using FHandler = std::function<bool(const std::string&)>;
	// Each handler stores the value and returns false when it is bad. Arguments are looked up
	// whole, so "--port=7" is an unknown option; a repeated option overwrites the earlier value.
	const std::map<std::string, FHandler> WithValue = {
		{ "--address", [&O](const std::string& V)
			{ in_addr Parsed{}; O.Address = V; return inet_pton(AF_INET, V.c_str(), &Parsed) == 1; } },
		{ "--port", [&O](const std::string& V)
			{ int64_t P = 0; O.Port = ParseInteger(V, 1, 65535, P) ? uint16_t(P) : 0; return O.Port != 0; } },
		{ "--rate", [&Rate](const std::string& V)
			{ return ParseInteger(V, 30, 240, Rate); } },
		{ "--subjects", [&O](const std::string& V)
			{ int64_t N = 0; const bool bOk = ParseInteger(V, 1, 1000, N); O.Subjects = int32_t(N); return bOk; } },
		{ "--props", [&O](const std::string& V)
			{ int64_t N = 0; const bool bOk = ParseInteger(V, 0, 1000, N); O.Props = int32_t(N); return bOk; } },
		{ "--bones", [&O](const std::string& V)
			{ int64_t N = 0; const bool bOk = ParseInteger(V, 1, CaptureStream::MaxBones - 1, N); O.SyntheticBones = int32_t(N); return bOk; } },
		{ "--frames", [&O](const std::string& V)
			{ return ParseUnsigned64(V, O.Frames) && O.Frames > 0; } },
		{ "--seconds", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1e9, O.Seconds) && O.Seconds > 0.0; } },
		{ "--up", [&O](const std::string& V)
			{ O.Settings.UpAxis = V == "z" ? EStreamUpAxis::Z : EStreamUpAxis::Y; return V == "y" || V == "z"; } },
		{ "--units", [&O](const std::string& V)
			{ O.Settings.CentimetersPerUnit = V == "cm" ? 1.f : 100.f; return V == "m" || V == "cm"; } },
		{ "--file-units", [&O](const std::string& V)
			{ O.CentimetersPerFileUnit = V == "cm" ? 1.0 : 100.0; return V == "m" || V == "cm"; } },
		{ "--file-up", [&O](const std::string& V)
			{ O.FileUpAxis = V == "z" ? EFileUpAxis::Z : V == "y" ? EFileUpAxis::Y : EFileUpAxis::Auto; return V == "auto" || V == "y" || V == "z"; } },
		{ "--drop", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1.0, O.Settings.Faults.Drop); } },
		{ "--duplicate", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1.0, O.Settings.Faults.Duplicate); } },
		{ "--reorder", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1.0, O.Settings.Faults.Reorder); } },
		{ "--corrupt", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1.0, O.Settings.Faults.Corrupt); } },
		{ "--restart-every", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1e9, O.RestartEverySeconds) && O.RestartEverySeconds > 0.0; } },
		{ "--change-skeleton-every", [&O](const std::string& V)
			{ return ParseReal(V, 0.0, 1e9, O.ChangeSkeletonEverySeconds) && O.ChangeSkeletonEverySeconds > 0.0; } },
		{ "--seed", [&O](const std::string& V)
			{ O.bSeedGiven = true; return ParseUnsigned64(V, O.Settings.Seed); } },
		{ "--dump", [&O](const std::string& V)
			{ O.DumpFolder = V; return !V.empty(); } },
	};
	const std::map<std::string, bool*> Flags = {
		{ "--synthetic", &O.bSynthetic },
		{ "--scale", &O.Settings.bScale },
		{ "--timecode", &O.Settings.bTimecode },
		{ "--quiet", &O.bQuiet },
	};

	for (size_t Index = 0; Index < Arguments.size(); ++Index)
	{
		const std::string& Argument = Arguments[Index];
		// Arguments are handled in order, so an error before --help is returned first, while
		// --help ends parsing wherever it comes.
		if (Argument == "--help" || Argument == "-h")
		{
			return EParseResult::Help;
		}
		// Everything after "--" is a file, even names that begin with '-'.
		if (Argument == "--")
		{
			O.Files.insert(O.Files.end(), Arguments.begin() + std::ptrdiff_t(Index) + 1, Arguments.end());
			break;
		}
		// A bare "-" does not count as a file: it is reported as an unknown option.
		if (Argument.compare(0, 1, "-") != 0)
		{
			O.Files.push_back(Argument);
			continue;
		}
		if (const auto Flag = Flags.find(Argument); Flag != Flags.end())
		{
			*Flag->second = true;
			continue;
		}
		const auto Option = WithValue.find(Argument);
		if (Option == WithValue.end())
		{
			OutError = "unknown option " + Argument + " (see --help)";
			return EParseResult::Error;
		}
		if (Index + 1 >= Arguments.size())
		{
			OutError = Argument + " needs a value (see --help)";
			return EParseResult::Error;
		}
		const std::string& Value = Arguments[++Index];
		if (!Option->second(Value))
		{
			OutError = "bad value for " + Argument + ": '" + Value + "' (see --help)";
			return EParseResult::Error;
		}
	}

	// --bones implies synthetic motion, so combining it with files hits the check below.
	if (O.SyntheticBones > 0)
	{
		O.bSynthetic = true;
	}
	if (O.bSynthetic && !O.Files.empty())
	{
		OutError = "--synthetic and --bones stream made-up motion; leave them out to stream files";
		return EParseResult::Error;
	}
	// With no files at all, the synthetic performer streams.
	if (O.Files.empty())
	{
		O.bSynthetic = true;
	}
	O.Settings.Rate = uint32_t(Rate);
	// Converts seconds to ticks at the chosen rate, with a minimum of 1 for any positive time: 0.5
	// s at 120 Hz gives 60, and 0.001 s at 30 Hz rounds to 0 and becomes 1. Zero seconds leaves 0,
	// which turns the feature off.
	const auto Ticks = [&O](double Seconds)
	{ return Seconds > 0.0 ? uint64_t(std::max(1.0, std::round(Seconds * O.Settings.Rate))) : 0; };
	O.Settings.RestartEveryTicks = Ticks(O.RestartEverySeconds);
	O.Settings.ChangeSkeletonEveryTicks = Ticks(O.ChangeSkeletonEverySeconds);
	return EParseResult::Run;
}

bool BuildSimulatedSubjects(const FSimulatorOptions& Options, std::vector<FSimulatedSubject>& OutSubjects, std::vector<std::string>& OutReport, std::string& OutError)
{
	OutSubjects.clear();
	OutReport.clear();
	const uint32_t Rate = Options.Settings.Rate;
	if (Options.bSynthetic)
	{
		// One clip shared by every performer; a Subjects value below 1 still gives one performer.
		const auto Clip = std::make_shared<const FMotionClip>(Options.SyntheticBones > 0 ? MakeSyntheticSkeleton(Options.SyntheticBones, Rate) : MakeSyntheticPerformer(Rate));
		for (int32_t Index = 0; Index < std::max(1, Options.Subjects); ++Index)
		{
			OutSubjects.push_back(FSimulatedSubject{ "Performer" + std::to_string(Index + 1), EStreamSubjectKind::Performer, Clip });
		}
		OutReport.push_back(std::to_string(OutSubjects.size()) + " synthetic subject(s) of " + std::to_string(Clip->NumBones()) + " bones");
	}
	else
	{
		FAnimationFileSettings FileSettings;
		FileSettings.Rate = Rate;
		FileSettings.CentimetersPerFileUnit = Options.CentimetersPerFileUnit;
		FileSettings.UpAxis = Options.FileUpAxis;
		std::vector<FAnimationFile> Files(Options.Files.size());
		std::vector<std::shared_ptr<const FMotionClip>> Clips;
		for (size_t Index = 0; Index < Files.size(); ++Index)
		{
			// The first file that cannot be read stops the whole build with its error.
			if (!ReadAnimationFile(Options.Files[Index], FileSettings, Files[Index], OutError))
			{
				return false;
			}
			// The report line reads the clip before the move just below empties it.
			OutReport.push_back(Options.Files[Index] + ": " + std::to_string(Files[Index].Clip.NumBones()) + " bones (" + std::to_string(Files[Index].NumCaptureNames) + " on capture names), " + std::to_string(Files[Index].Clip.Frames.size()) + " frames");
			Clips.push_back(std::make_shared<const FMotionClip>(std::move(Files[Index].Clip)));
		}
		std::unordered_set<std::string> Used;
		// Subjects are assigned to files in turn: three subjects from files a and b get a, b, a.
		const size_t NumSubjects = Options.Subjects > 0 ? size_t(Options.Subjects) : Files.size();
		for (size_t Index = 0; Index < NumSubjects; ++Index)
		{
			const size_t FileIndex = Index % Files.size();
			// Room left for a "_<n>" that tells subjects of the same file apart.
			std::string Stem = CutUtf8(ToStreamableUtf8(std::filesystem::path(Options.Files[FileIndex]).stem().string()), 240);
			if (Stem.empty())
			{
				Stem = "Subject";
			}
			std::string Name = Stem;
			const auto Lower = [](std::string Text)
			{
				std::transform(Text.begin(), Text.end(), Text.begin(), [](char C)
					{ return char(std::tolower(static_cast<unsigned char>(C))); });
				return Text;
			};
			// Subject names compare as engine names do, without regard to letter case.
			for (int Suffix = 2; !Used.insert(Lower(Name)).second; ++Suffix)
			{
				Name = Stem + "_" + std::to_string(Suffix);
			}
			OutSubjects.push_back(FSimulatedSubject{ Name, EStreamSubjectKind::Performer, Clips[FileIndex] });
		}
	}
	for (int32_t Index = 0; Index < Options.Props; ++Index)
	{
		// Props are added after the performers, each with its own clip built from its index.
		OutSubjects.push_back(FSimulatedSubject{ "Prop" + std::to_string(Index + 1), EStreamSubjectKind::Prop, std::make_shared<const FMotionClip>(MakeSyntheticProp(Rate, Index)) });
	}
	// An empty message means every subject passed, and it doubles as the return value.
	OutError = FCaptureSimulator::CheckSubjects(OutSubjects, Options.Settings);
	return OutError.empty();
}
