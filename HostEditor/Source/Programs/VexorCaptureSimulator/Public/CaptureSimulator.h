// The capture server: each tick writes a frame of every subject, and descriptions when they are due.
#pragma once

#include "CaptureDatagramWriter.h"
#include "DatagramSink.h"
#include "FaultInjector.h"
#include "MotionClip.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct FSimulatorSettings
{
	uint32_t Rate = 120;
	EStreamUpAxis UpAxis = EStreamUpAxis::Y;
	/** 100 streams metres, 1 centimetres. */
	float CentimetersPerUnit = 100.f;
	bool bScale = false;
	bool bTimecode = false;
	/** Ticks between restarts (a new session id, frame numbers from 0); 0 never. */
	uint64_t RestartEveryTicks = 0;
	/** Ticks between skeleton changes (a new description id); 0 never. */
	uint64_t ChangeSkeletonEveryTicks = 0;
	FFaultSettings Faults;
	uint64_t Seed = 0;
};

struct FSimulatedSubject
{
	std::string Name;
	EStreamSubjectKind Kind = EStreamSubjectKind::Performer;
	/** Shared: subjects streaming the same file hold one copy of its motion. */
	std::shared_ptr<const FMotionClip> Clip;
};

struct FSimulatorCounters
{
	uint64_t Ticks = 0;
	uint64_t Frames = 0;
	/** Whole descriptions written, and the part datagrams they took. */
	uint64_t Descriptions = 0;
	uint64_t DescriptionParts = 0;
	uint64_t Restarts = 0;
	uint64_t SkeletonChanges = 0;
};

class FCaptureSimulator
{
public:
	/** Subjects must be valid for the stream (see CheckSubjects). */
	FCaptureSimulator(const FSimulatorSettings& InSettings, std::vector<FSimulatedSubject> InSubjects, IDatagramSink& Sink);

	/**
	 * Why the subjects cannot be streamed with these settings (a name too long, too many bones, names
	 * clashing, a pose the format cannot carry), or empty.
	 */
	static std::string CheckSubjects(const std::vector<FSimulatedSubject>& Subjects, const FSimulatorSettings& Settings);

	/**
	 * Writes tick number GetCounters().Ticks: a restart or skeleton change when one is due, the
	 * descriptions that are due (at the first tick, once a second and after a change), then a frame
	 * of every subject stamped with CaptureTime.
	 */
	void Tick(double CaptureTime);
	/** Sends what the faults still hold back. */
	void Finish();

	const FSimulatorCounters& GetCounters() const { return Counters; }
	const FFaultCounters& GetFaultCounters() const { return Faults.GetCounters(); }
	uint32_t GetSessionId() const { return Writer.GetSessionId(); }

private:
	struct FSubjectState
	{
		FSimulatedSubject Subject;
		std::shared_ptr<const FMotionClip> ChangedClip;
		bool bChanged = false;
		uint32_t DescriptionId = 1;
		bool bDescriptionDue = true;
		uint64_t LastDescriptionTick = 0;
		FStreamFrame Frame;

		const FMotionClip& Clip() const { return bChanged ? *ChangedClip : *Subject.Clip; }
	};

	uint32_t NewSessionId();
	void SendDescription(FSubjectState& State);
	void SendFrame(FSubjectState& State, double CaptureTime);

	FSimulatorSettings Settings;
	std::mt19937_64 SessionRandom;
	FFaultInjector Faults;
	FCaptureDatagramWriter Writer;
	std::vector<FSubjectState> States;
	FSimulatorCounters Counters;
	uint64_t SessionStartTick = 0;
	std::vector<std::vector<uint8_t>> Parts;
	std::vector<uint8_t> Datagram;
};
