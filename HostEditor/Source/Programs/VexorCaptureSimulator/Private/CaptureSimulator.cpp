/*
 * Turns each subject's motion clip into a timed stream of description and frame datagrams. The
 * constructor starts the writer's first session and builds one state per subject. Each Tick first
 * decides whether a session restart or a skeleton change falls on that tick. It then, for every
 * subject, sends a description when one is due and always sends a frame, each passing through the
 * writer into the fault injector and on to the sink. CheckSubjects has to pass beforehand, because
 * a writer refusal here aborts the process, and Finish releases whatever datagram the injector
 * still holds.
 */
#include "CaptureSimulator.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_set>

namespace
{
	// Folds letters byte by byte; the cast to unsigned char keeps bytes above 127 from reaching
	// std::tolower as negative values.
	std::string Lower(std::string Text)
	{
		for (char& Char : Text)
		{
			Char = char(std::tolower(static_cast<unsigned char>(Char)));
		}
		return Text;
	}

	/** The writer refusing what CheckSubjects passed is a fault of this program. */
	[[noreturn]] void Abort(const std::string& Error)
	{
		std::fprintf(stderr, "VexorCaptureSimulator: internal error: %s\n", Error.c_str());
		// std::abort ends the process without unwinding, so Finish never runs and a held datagram
		// is never sent.
		std::abort();
	}
}

// The seed is XORed with a constant for session ids, so their draws form a different sequence from
// the fault injector's, which gets the plain seed.
FCaptureSimulator::FCaptureSimulator(const FSimulatorSettings& InSettings, std::vector<FSimulatedSubject> InSubjects, IDatagramSink& Sink)
	: Settings(InSettings)
	, SessionRandom(InSettings.Seed ^ 0x5e551011d5eedull)
	, Faults(InSettings.Faults, InSettings.Seed, Sink)
	, Writer(0)
{
	Writer.StartSession(NewSessionId());
	// Keyed by the shared clip's address, so subjects that share one clip (all synthetic
	// performers) also share one widened copy; it is built only when skeleton changes are on.
	std::map<const FMotionClip*, std::shared_ptr<const FMotionClip>> ChangedClips;
	for (FSimulatedSubject& Subject : InSubjects)
	{
		FSubjectState State;
		if (Settings.ChangeSkeletonEveryTicks > 0)
		{
			std::shared_ptr<const FMotionClip>& Changed = ChangedClips[Subject.Clip.get()];
			if (!Changed)
			{
				Changed = std::make_shared<const FMotionClip>(WithExtraBone(*Subject.Clip));
			}
			State.ChangedClip = Changed;
		}
		// The map lookup above reads Subject.Clip, so it has to happen before the subject is moved
		// from.
		State.Subject = std::move(Subject);
		// The frame is kept per subject and reused every tick; only its name and scale flag are
		// fixed here.
		State.Frame.SubjectName = State.Subject.Name;
		State.Frame.bHasScale = Settings.bScale;
		States.push_back(std::move(State));
	}
}

// Returns the first problem found, or an empty string when every subject would be accepted by the
// writer. Names are compared after lowering, so "Actor" and "actor" clash.
std::string FCaptureSimulator::CheckSubjects(const std::vector<FSimulatedSubject>& Subjects, const FSimulatorSettings& Settings)
{
	std::unordered_set<std::string> Names;
	for (const FSimulatedSubject& Subject : Subjects)
	{
		if (!Names.insert(Lower(Subject.Name)).second)
		{
			return "two subjects are named " + Subject.Name;
		}
		if (!Subject.Clip)
		{
			return "subject " + Subject.Name + " has no motion";
		}
		const FMotionClip& Clip = *Subject.Clip;
		FStreamDescription Description;
		Description.SubjectName = Subject.Name;
		Description.BoneNames = Clip.BoneNames;
		for (const int32_t Parent : Clip.BoneParents)
		{
			Description.BoneParents.push_back(int16_t(Parent));
		}
		std::string Error = FCaptureDatagramWriter::Validate(Description);
		// One bone is kept spare because the changed clip carries one bone more than the source.
		if (Error.empty() && Clip.BoneNames.size() + 1 > size_t(CaptureStream::MaxBones))
		{
			Error = "subject " + Subject.Name + " has 1024 bones; a skeleton change adds one";
		}
		// SendFrame picks a pose as tick modulo the frame count, so a clip without frames must
		// never reach it.
		if (Error.empty() && Clip.Frames.empty())
		{
			Error = "subject " + Subject.Name + " has no frames";
		}
		FStreamFrame Frame;
		Frame.SubjectName = Subject.Name;
		Frame.bHasScale = Settings.bScale;
		// Every frame is converted with the run's up axis and units before validation, so the
		// writer sees exactly what SendFrame would hand it; the loop stops at the first error.
		for (size_t Index = 0; Error.empty() && Index < Clip.Frames.size(); ++Index)
		{
			const std::vector<FSimTransform>& Pose = Clip.Frames[Index];
			if (Pose.size() != Clip.BoneNames.size())
			{
				Error = "subject " + Subject.Name + " has a frame with " + std::to_string(Pose.size()) + " bones for " + std::to_string(Clip.BoneNames.size());
				break;
			}
			Frame.Transforms.resize(Pose.size());
			for (size_t Bone = 0; Bone < Pose.size(); ++Bone)
			{
				Frame.Transforms[Bone] = ToStreamTransform(Pose[Bone], Settings.UpAxis, Settings.CentimetersPerUnit);
			}
			Error = FCaptureDatagramWriter::Validate(Frame);
			if (!Error.empty())
			{
				Error += " in frame " + std::to_string(Index);
			}
		}
		if (!Error.empty())
		{
			return Error;
		}
	}
	return std::string();
}

// Draws until the id is nonzero and differs from the writer's current one, so a restart always
// shows up as a new session; only the low 32 bits of each draw are kept.
uint32_t FCaptureSimulator::NewSessionId()
{
	uint32_t Id = 0;
	do
	{
		Id = uint32_t(SessionRandom());
	} while (Id == 0 || Id == Writer.GetSessionId());
	return Id;
}

// Parts is a member buffer reused on every call; each part goes separately through the fault
// injector, so faults can hit single parts. The tick is recorded so that Tick can resend once Rate
// ticks have passed.
void FCaptureSimulator::SendDescription(FSubjectState& State)
{
	const FMotionClip& Clip = State.Clip();
	FStreamDescription Description;
	Description.SubjectName = State.Subject.Name;
	Description.Kind = State.Subject.Kind;
	Description.DescriptionId = State.DescriptionId;
	Description.UpAxis = Settings.UpAxis;
	Description.bHasScale = Settings.bScale;
	Description.CentimetersPerUnit = Settings.CentimetersPerUnit;
	Description.BoneNames = Clip.BoneNames;
	for (const int32_t Parent : Clip.BoneParents)
	{
		Description.BoneParents.push_back(int16_t(Parent));
	}
	std::string Error;
	if (!Writer.WriteDescription(Description, Parts, Error))
	{
		Abort(Error);
	}
	for (const std::vector<uint8_t>& Part : Parts)
	{
		Faults.Send(Part);
	}
	++Counters.Descriptions;
	Counters.DescriptionParts += Parts.size();
	State.bDescriptionDue = false;
	State.LastDescriptionTick = Counters.Ticks;
}

void FCaptureSimulator::SendFrame(FSubjectState& State, double CaptureTime)
{
	const FMotionClip& Clip = State.Clip();
	// The clip loops: with 240 frames, tick 250 plays frame 10.
	const std::vector<FSimTransform>& Pose = Clip.Frames[size_t(Counters.Ticks % Clip.Frames.size())];
	FStreamFrame& Frame = State.Frame;
	Frame.DescriptionId = State.DescriptionId;
	// Counts from the last restart: after a restart at tick 600, tick 605 is frame 5.
	Frame.FrameNumber = uint32_t(Counters.Ticks - SessionStartTick);
	Frame.CaptureTime = CaptureTime;
	Frame.bHasTimecode = Settings.bTimecode;
	if (Settings.bTimecode)
	{
		// Timecode follows the total tick count, not the session: at 120 Hz, tick 432130 gives
		// 3601 seconds, so 01:00:01 and frame 10; hours wrap after 24.
		const uint64_t Seconds = Counters.Ticks / Settings.Rate;
		Frame.Timecode.Hours = uint8_t(Seconds / 3600 % 24);
		Frame.Timecode.Minutes = uint8_t(Seconds / 60 % 60);
		Frame.Timecode.Seconds = uint8_t(Seconds % 60);
		Frame.Timecode.Frames = uint8_t(Counters.Ticks % Settings.Rate);
		Frame.Timecode.RateNumerator = Settings.Rate;
		Frame.Timecode.RateDenominator = 1;
	}
	Frame.Transforms.resize(Pose.size());
	for (size_t Bone = 0; Bone < Pose.size(); ++Bone)
	{
		Frame.Transforms[Bone] = ToStreamTransform(Pose[Bone], Settings.UpAxis, Settings.CentimetersPerUnit);
	}
	std::string Error;
	if (!Writer.WriteFrame(Frame, Datagram, Error))
	{
		Abort(Error);
	}
	Faults.Send(Datagram);
	++Counters.Frames;
}

void FCaptureSimulator::Tick(double CaptureTime)
{
	const uint64_t Tick = Counters.Ticks;
	// Both checks skip tick 0, so with RestartEveryTicks 600 restarts fall on ticks 600, 1200 and
	// so on.
	const bool bRestart = Settings.RestartEveryTicks > 0 && Tick > 0 && Tick % Settings.RestartEveryTicks == 0;
	const bool bChange = Settings.ChangeSkeletonEveryTicks > 0 && Tick > 0 && Tick % Settings.ChangeSkeletonEveryTicks == 0;
	if (bRestart)
	{
		Writer.StartSession(NewSessionId());
		SessionStartTick = Tick;
		++Counters.Restarts;
	}
	if (bChange)
	{
		++Counters.SkeletonChanges;
	}
	for (FSubjectState& State : States)
	{
		if (bChange)
		{
			// Flips every subject's skeleton and bumps its description id before anything is sent,
			// so this tick's description and frame already carry the new id.
			State.bChanged = !State.bChanged;
			++State.DescriptionId;
		}
		// The description goes before the frame, so a reader has the skeleton before the first
		// frame that uses it; otherwise one is resent every Rate ticks, about once a second.
		if (bRestart || bChange || State.bDescriptionDue || Tick - State.LastDescriptionTick >= Settings.Rate)
		{
			SendDescription(State);
		}
		SendFrame(State, CaptureTime);
	}
	++Counters.Ticks;
}

void FCaptureSimulator::Finish()
{
	// Sends the datagram held back for reordering, if there is one.
	Faults.Flush();
}
