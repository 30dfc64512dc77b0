#pragma once

#include "CoreMinimal.h"

namespace VexorStream
{
	constexpr uint16 DefaultPort = 7010;
	constexpr int32 MaxDatagramSize = 65000;
	constexpr int32 MaxBones = 1024;

	constexpr uint8 Version = 1;
	constexpr int32 HeaderSize = 16;
	/** A server keeps every description part's datagram within this size. */
	constexpr int32 MaxDescriptionPartSize = 1200;
	constexpr uint8 KindDescriptionPart = 1;
	constexpr uint8 KindFrame = 2;
	constexpr uint8 DescriptionFlagScale = 1 << 0;
	constexpr uint8 FrameFlagTimecode = 1 << 0;
	constexpr uint8 FrameFlagScale = 1 << 1;
	constexpr uint8 UpAxisY = 1;
	constexpr uint8 UpAxisZ = 2;

	/** Descriptions being reassembled per sender, and the bone data they may hold between them. */
	constexpr int32 MaxPendingDescriptions = 16;
	constexpr int32 MaxPendingBones = 4 * MaxBones;
	/** Complete descriptions (subjects) kept per sender. */
	constexpr int32 MaxSubjects = 256;
	/** Senders tracked at once; the one heard from least recently makes room for a new one. */
	constexpr int32 MaxSenders = 64;
	/** Out-of-order datagrams are told apart from duplicates this far behind the newest. */
	constexpr int32 SequenceWindow = 64;
} // namespace VexorStream

enum class EVexorSubjectKind : uint8
{
	Performer = 0,
	Prop = 1
};

/** A whole skeleton description, converted to the engine's conventions. */
struct FVexorSubjectDescription
{
	FName SubjectName;
	EVexorSubjectKind Kind = EVexorSubjectKind::Performer;
	uint32 DescriptionId = 0;
	bool bServerIsZUp = false;
	bool bHasScale = false;
	float CentimetersPerUnit = 1.f;
	TArray<FName> BoneNames;
	TArray<int32> BoneParents;
};

/** One frame; Transforms already converted to the engine's axes and centimetres. */
struct FVexorFrame
{
	FName SubjectName;
	uint32 DescriptionId = 0;
	uint32 FrameNumber = 0;
	double CaptureTime = 0.0;
	bool bHasTimecode = false;
	uint8 Hours = 0, Minutes = 0, Seconds = 0, Frames = 0;
	uint32 RateNumerator = 0, RateDenominator = 1;
	/** Reused between frames: no allocation once sized. */
	TArray<FTransform> Transforms;
};

/** What became of one datagram. Every datagram gives exactly one result, and every result is counted. */
enum class EVexorDatagramResult : uint8
{
	/** OutFrame holds a frame. */
	Frame,
	/** OutDescription holds a newly completed description. */
	Description,
	/** A description part kept for reassembly. */
	PartStored,
	/** Dropped: a frame seen before. */
	Duplicate,
	/** Dropped: a frame older than one already read, or a part of a description already replaced. */
	Late,
	/** Dropped: a frame of a description not (yet) complete. */
	UnknownDescription,
	/** Refused: the datagram breaks the format. */
	BadMagic,
	BadVersion,
	BadKind,
	Truncated,
	BadLength,
	BadValue,
	/** Refused: the sender has as many descriptions pending or subjects as one sender may have. */
	LimitReached,
	/** A part of a description already complete and unchanged: nothing new. */
	DescriptionRepeated,
};

namespace VexorStream
{
	constexpr int32 NumDatagramResults = int32(EVexorDatagramResult::DescriptionRepeated) + 1;
}

/**
 * Reads the Vexor stream's datagrams: checks every byte of them, tracks each sender's sequence numbers,
 * reassembles descriptions sent in parts and converts frames to the engine's axes and units. Not
 * thread-safe: its owner calls it from one thread.
 */
class VEXORLIVELINK_API FVexorStreamDecoder
{
public:
	explicit FVexorStreamDecoder(bool bInIsZUp);
	~FVexorStreamDecoder();

	FVexorStreamDecoder(const FVexorStreamDecoder&) = delete;
	FVexorStreamDecoder& operator=(const FVexorStreamDecoder&) = delete;

	/**
	 * Reads one datagram from one sender (SenderId: any stable key of the sender's address). OutFrame
	 * and OutDescription are only meaningful when the result says they were filled.
	 */
	EVexorDatagramResult Read(const uint8* Data, int32 Size, uint64 SenderId, FVexorSubjectDescription& OutDescription, FVexorFrame& OutFrame);

	/** Totals since construction. */
	struct FCounters
	{
		/** Datagrams missing in a sender's sequence; one that arrives late after all is taken back off. */
		uint64 Lost = 0;
		/** Sequence numbers seen twice and those behind the newest, for every kind of datagram. */
		uint64 Duplicates = 0, Late = 0;
		/** Datagrams refused (BadMagic to LimitReached). */
		uint64 Refused = 0;
		uint64 Frames = 0, Descriptions = 0;
		/** Every datagram read, and how many gave each result (indexed by EVexorDatagramResult). */
		uint64 Datagrams = 0;
		uint64 ByResult[VexorStream::NumDatagramResults] = {};
	};
	const FCounters& GetCounters() const;

	/** Whether the result refuses a datagram as malformed or over a limit. */
	static bool IsRefusal(EVexorDatagramResult Result);
	/** A short text for logs and status, e.g. TEXT("truncated datagram"). */
	static const TCHAR* Describe(EVexorDatagramResult Result);

private:
	struct FRawName;
	struct FDescriptionKey;
	struct FKnownSubject;
	struct FPendingDescription;
	struct FSender;

	EVexorDatagramResult ReadDatagram(const uint8* Data, int32 Size, uint64 SenderId, FVexorSubjectDescription& OutDescription, FVexorFrame& OutFrame);
	/** The payload starts at Offset, after the header. */
	EVexorDatagramResult ReadDescriptionPart(const uint8* Data, int32 Size, int32 Offset, uint32 SessionId, uint32 Sequence, uint64 SenderId, FVexorSubjectDescription& OutDescription);
	EVexorDatagramResult ReadFrame(const uint8* Data, int32 Size, int32 Offset, uint32 SessionId, uint32 Sequence, uint64 SenderId, FVexorFrame& OutFrame);
	FSender* FindSender(uint64 SenderId) const;
	FSender& FindOrAddSender(uint64 SenderId);

	bool bIsZUp;
	FCounters Counters;
	TArray<FSender*> Senders;
	uint64 UseClock = 0;
};
