// Datagrams of the Vexor stream, version 1, written byte by byte as the format lays them out.
#pragma once

#include "SimulatorMath.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace CaptureStream
{
	constexpr uint8_t Magic[4] = { 'V', 'X', 'L', 'S' };
	constexpr uint8_t Version = 1;
	constexpr uint8_t KindDescriptionPart = 1;
	constexpr uint8_t KindFrame = 2;
	constexpr size_t HeaderSize = 16;
	constexpr size_t MaxDescriptionPartSize = 1200;
	constexpr size_t MaxDatagramSize = 65000;
	constexpr uint16_t DefaultPort = 7010;
	constexpr int32_t MaxBones = 1024;
	constexpr size_t MaxStringBytes = 255;
	constexpr uint8_t DescriptionFlagScale = 1;
	constexpr uint8_t FrameFlagTimecode = 1;
	constexpr uint8_t FrameFlagScale = 2;
}

enum class EStreamSubjectKind : uint8_t
{
	Performer = 0,
	Prop = 1,
};

/** A subject's whole skeleton; the writer splits it into parts. */
struct FStreamDescription
{
	std::string SubjectName;
	EStreamSubjectKind Kind = EStreamSubjectKind::Performer;
	uint32_t DescriptionId = 0;
	EStreamUpAxis UpAxis = EStreamUpAxis::Y;
	bool bHasScale = false;
	float CentimetersPerUnit = 1.f;
	std::vector<std::string> BoneNames;
	std::vector<int16_t> BoneParents;
};

struct FStreamTimecode
{
	uint8_t Hours = 0;
	uint8_t Minutes = 0;
	uint8_t Seconds = 0;
	uint8_t Frames = 0;
	uint32_t RateNumerator = 0;
	uint32_t RateDenominator = 1;
};

/** One frame of a subject; Transforms are already in the stream's axes and units. */
struct FStreamFrame
{
	std::string SubjectName;
	uint32_t DescriptionId = 0;
	uint32_t FrameNumber = 0;
	double CaptureTime = 0.0;
	bool bHasTimecode = false;
	FStreamTimecode Timecode;
	bool bHasScale = false;
	std::vector<FSimTransform> Transforms;
};

/** The bones one description part carries. */
struct FDescriptionPartRange
{
	int32_t FirstBone = 0;
	int32_t NumBones = 0;
};

/**
 * Writes datagrams of one server session: every datagram takes the session id and the next sequence
 * number. A refused input (a value the format cannot carry) writes nothing and uses no sequence number.
 */
class FCaptureDatagramWriter
{
public:
	explicit FCaptureDatagramWriter(uint32_t SessionId, uint32_t FirstSequence = 0);

	/** A server restart: a new session id, and sequence numbers counted from FirstSequence again. */
	void StartSession(uint32_t SessionId, uint32_t FirstSequence = 0);
	uint32_t GetSessionId() const { return SessionId; }
	uint32_t GetNextSequence() const { return NextSequence; }

	/** Why the format cannot carry the description, or empty when it can. */
	static std::string Validate(const FStreamDescription& Description);
	/** Why the format cannot carry the frame, or empty when it can. */
	static std::string Validate(const FStreamFrame& Frame);

	/** The bones of each part, so that every part's datagram is at most MaxDescriptionPartSize bytes. */
	static std::vector<FDescriptionPartRange> SplitDescription(const FStreamDescription& Description);

	/** Replaces OutParts with the description's part datagrams; false with OutError when refused. */
	bool WriteDescription(const FStreamDescription& Description, std::vector<std::vector<uint8_t>>& OutParts, std::string& OutError);
	/** Replaces OutDatagram with the frame's datagram; false with OutError when refused. */
	bool WriteFrame(const FStreamFrame& Frame, std::vector<uint8_t>& OutDatagram, std::string& OutError);

private:
	void WriteHeader(std::vector<uint8_t>& Bytes, uint8_t Kind);

	uint32_t SessionId = 0;
	uint32_t NextSequence = 0;
};
