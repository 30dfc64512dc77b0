/*
 * Decodes the datagrams of a live stream into subject descriptions and per-frame bone transforms,
 * and keeps per-sender state across datagrams. Read counts each result, and ReadDatagram checks
 * the shared 16-byte header before passing the rest to ReadDescriptionPart or ReadFrame. Each
 * sender has a session, a sliding window of seen sequence numbers, the subjects it has fully
 * described and the descriptions still being assembled from parts. A datagram is checked
 * completely before any sender state changes. Frames are converted only for a subject whose
 * description arrived in the same session with the same description id.
 */
#include "VexorStreamDecoder.h"

namespace VexorStreamReading
{
	constexpr uint8 Magic[4] = { 'V', 'X', 'L', 'S' };
	// Equals the largest length a one-byte prefix can give, so every name fits the fixed buffers
	// below.
	constexpr int32 MaxStringLength = 255;

	/** Reads little-endian values byte by byte, so that no load depends on the buffer's alignment. */
	struct FByteReader
	{
		const uint8* Data;
		int32 Size;
		// Offset of the next unread byte. A read that fails leaves it unchanged, because each read
		// checks Remaining before it touches the data.
		int32 Position;

		int32 Remaining() const { return Size - Position; }

		bool ReadU8(uint8& Out)
		{
			if (Remaining() < 1)
			{
				return false;
			}
			Out = Data[Position++];
			return true;
		}
		bool ReadU16(uint16& Out)
		{
			if (Remaining() < 2)
			{
				return false;
			}
			// Low byte first: the bytes 0x34, 0x12 give 0x1234.
			Out = uint16(Data[Position] | (Data[Position + 1] << 8));
			Position += 2;
			return true;
		}
		bool ReadU32(uint32& Out)
		{
			if (Remaining() < 4)
			{
				return false;
			}
			Out = uint32(Data[Position]) | (uint32(Data[Position + 1]) << 8) | (uint32(Data[Position + 2]) << 16) | (uint32(Data[Position + 3]) << 24);
			Position += 4;
			return true;
		}
		bool ReadU64(uint64& Out)
		{
			uint32 Low = 0;
			uint32 High = 0;
			// Checking all eight bytes first means a failed read never consumes the low half
			// alone.
			if (Remaining() < 8 || !ReadU32(Low) || !ReadU32(High))
			{
				return false;
			}
			Out = uint64(Low) | (uint64(High) << 32);
			return true;
		}
		bool ReadF32(float& Out)
		{
			uint32 Bits = 0;
			if (!ReadU32(Bits))
			{
				return false;
			}
			// The bit pattern is copied byte by byte instead of being reached through a cast
			// pointer, so the integer's bits become the float unchanged.
			FMemoryCopy(&Out, &Bits);
			return true;
		}
		bool ReadF64(double& Out)
		{
			uint64 Bits = 0;
			if (!ReadU64(Bits))
			{
				return false;
			}
			FMemoryCopy(&Out, &Bits);
			return true;
		}
		/** The string's bytes stay in the datagram; only their place is returned. */
		bool ReadString(const uint8*& OutBytes, int32& OutLength)
		{
			uint8 Length = 0;
			// A length of 0 passes here with an empty span. Callers decide whether an empty string
			// is allowed.
			if (!ReadU8(Length) || Remaining() < Length)
			{
				return false;
			}
			OutBytes = Data + Position;
			OutLength = Length;
			Position += Length;
			return true;
		}

		template<typename T, typename U>
		static void FMemoryCopy(T* Out, const U* Bits)
		{
			// A size mismatch would copy too few or too many bytes, so it is stopped at compile
			// time.
			static_assert(sizeof(T) == sizeof(U), "a float is read from an integer of its size");
			const uint8* From = reinterpret_cast<const uint8*>(Bits);
			uint8* To = reinterpret_cast<uint8*>(Out);
			for (int32 Index = 0; Index < int32(sizeof(T)); ++Index)
			{
				To[Index] = From[Index];
			}
		}
	};

	/**
	 * Turns a name's UTF-8 bytes into UTF-16 code units. Refuses what is not UTF-8 (overlong forms,
	 * surrogates, values past U+10FFFF, cut sequences) and U+0000, which would end the name early.
	 */
	bool DecodeUtf8(const uint8* Bytes, int32 Length, TCHAR* Out, int32& OutLength)
	{
		OutLength = 0;
		int32 Index = 0;
		// Each pass reads one lead byte and its continuation bytes. Example: C3 A9 gives lead bits
		// 0x03 and continuation bits 0x29, so (0x03 << 6) | 0x29 = U+00E9. Out must hold at least
		// Length units.
		while (Index < Length)
		{
			const uint8 Lead = Bytes[Index];
			uint32 CodePoint = 0;
			int32 Continuations = 0;
			uint32 Minimum = 0;
			if (Lead < 0x80)
			{
				CodePoint = Lead;
			}
			else if ((Lead & 0xE0) == 0xC0)
			{
				CodePoint = Lead & 0x1F;
				Continuations = 1;
				Minimum = 0x80;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				CodePoint = Lead & 0x0F;
				Continuations = 2;
				Minimum = 0x800;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				CodePoint = Lead & 0x07;
				Continuations = 3;
				Minimum = 0x10000;
			}
			else
			{
				return false;
			}
			// Makes sure every continuation byte the lead announces lies inside the span before
			// any is read.
			if (Length - Index - 1 < Continuations)
			{
				return false;
			}
			for (int32 Step = 1; Step <= Continuations; ++Step)
			{
				const uint8 Next = Bytes[Index + Step];
				if ((Next & 0xC0) != 0x80)
				{
					return false;
				}
				CodePoint = (CodePoint << 6) | (Next & 0x3F);
			}
			// Minimum rejects overlong forms. Example: C1 BF builds (0x01 << 6) | 0x3F = 0x7F,
			// which is below 0x80, so it is refused.
			if (CodePoint == 0 || CodePoint < Minimum || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
			{
				return false;
			}
			Index += 1 + Continuations;
			// A code point above the 16-bit range becomes a surrogate pair. Example: U+1F600 minus
			// 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
			if (CodePoint >= 0x10000)
			{
				CodePoint -= 0x10000;
				Out[OutLength++] = TCHAR(0xD800 + (CodePoint >> 10));
				Out[OutLength++] = TCHAR(0xDC00 + (CodePoint & 0x3FF));
			}
			else
			{
				Out[OutLength++] = TCHAR(CodePoint);
			}
		}
		return true;
	}

	bool IsValidName(const uint8* Bytes, int32 Length)
	{
		// Four UTF-8 bytes make at most two UTF-16 code units, so a name never needs more units than bytes.
		TCHAR Buffer[MaxStringLength];
		int32 BufferLength = 0;
		// The length test runs before decoding, so the decoder never writes more units than Buffer
		// holds. The decoded text is thrown away because only validity matters here.
		return Length >= 1 && Length <= MaxStringLength && DecodeUtf8(Bytes, Length, Buffer, BufferLength);
	}

	/** Makes the name of bytes IsValidName has accepted. */
	FName MakeName(const uint8* Bytes, int32 Length)
	{
		// One extra unit holds the terminator written after the decoded text.
		TCHAR Buffer[MaxStringLength + 1];
		int32 BufferLength = 0;
		// The result is not checked, because the caller has already passed these bytes through
		// IsValidName.
		DecodeUtf8(Bytes, Length, Buffer, BufferLength);
		Buffer[BufferLength] = 0;
		return FName(BufferLength, Buffer);
	}

	/** The parent index of a bone whose part has not arrived yet. */
	constexpr int32 NoBoneYet = INDEX_NONE - 1;

	/** Serial-number order of 32-bit sequence numbers: how far B is ahead of A (negative: behind). */
	int64 SequenceDistance(uint32 A, uint32 B)
	{
		// Unsigned subtraction wraps. Example: A = 0xFFFFFFFE and B = 1 give Ahead = 3, so B
		// counts as 3 newer. A = 5 and B = 3 give 0xFFFFFFFE, which maps to -2.
		const uint32 Ahead = B - A;
		// Exactly half the number space apart is not newer either way.
		if (Ahead == 0x80000000u)
		{
			return -int64(0x80000000u);
		}
		return Ahead < 0x80000000u ? int64(Ahead) : -int64(0x100000000ull - Ahead);
	}
} // namespace VexorStreamReading

/** A subject's name as it came in, so frames find their subject without making a name each time. */
struct FVexorStreamDecoder::FRawName
{
	uint8 Bytes[VexorStreamReading::MaxStringLength] = {};
	int32 Length = 0;

	// InLength must not exceed MaxStringLength, which the name checks enforce before any name is
	// stored.
	void Set(const uint8* InBytes, int32 InLength)
	{
		Length = InLength;
		for (int32 Index = 0; Index < InLength; ++Index)
		{
			Bytes[Index] = InBytes[Index];
		}
	}
	bool Equals(const uint8* InBytes, int32 InLength) const
	{
		if (InLength != Length)
		{
			return false;
		}
		for (int32 Index = 0; Index < InLength; ++Index)
		{
			if (Bytes[Index] != InBytes[Index])
			{
				return false;
			}
		}
		return true;
	}
};

/** The description fields every part repeats; a part belongs to a description when they all agree. */
struct FVexorStreamDecoder::FDescriptionKey
{
	EVexorSubjectKind Kind = EVexorSubjectKind::Performer;
	uint32 DescriptionId = 0;
	bool bServerIsZUp = false;
	bool bHasScale = false;
	float CentimetersPerUnit = 1.f;
	int32 BoneCount = 0;
	int32 PartCount = 0;

	bool operator==(const FDescriptionKey& Other) const
	{
		// CentimetersPerUnit is compared exactly. This works because parts of one description
		// carry the same value and non-finite values are refused earlier.
		return Kind == Other.Kind && DescriptionId == Other.DescriptionId && bServerIsZUp == Other.bServerIsZUp && bHasScale == Other.bHasScale &&
			   CentimetersPerUnit == Other.CentimetersPerUnit && BoneCount == Other.BoneCount && PartCount == Other.PartCount;
	}
	bool operator!=(const FDescriptionKey& Other) const { return !(*this == Other); }
};

// A subject whose description completed in the sender's current session. Frames look it up by its
// raw bytes.
struct FVexorStreamDecoder::FKnownSubject
{
	FRawName RawName;
	FName Name;
	FDescriptionKey Key;
};

// A description whose parts are still arriving. Its arrays are sized from the key when the first
// part is taken.
struct FVexorStreamDecoder::FPendingDescription
{
	FRawName RawName;
	FName Name;
	FDescriptionKey Key;
	/** Per part: its first bone and bone count, count 0 until the part arrived. */
	TArray<uint16> PartFirst;
	// A part always covers at least one bone, so 0 here reliably means the part has not arrived.
	TArray<uint16> PartBones;
	int32 PartsReceived = 0;
	int32 BonesReceived = 0;
	TArray<FName> BoneNames;
	// Starts as NoBoneYet for every bone. A bone that still holds it has not been filled by any
	// part.
	TArray<int32> BoneParents;
};

struct FVexorStreamDecoder::FSender
{
	uint64 SenderId = 0;
	// The decoder's UseClock value at this sender's latest use. The smallest value is the first to
	// be evicted when the sender limit is reached.
	uint64 LastUse = 0;
	bool bHasSession = false;
	uint32 SessionId = 0;
	// Remembered so that late datagrams of the session just replaced are refused instead of
	// starting a new session.
	bool bHasPreviousSession = false;
	uint32 PreviousSessionId = 0;
	uint32 NewestSequence = 0;
	/** Bit N: the datagram N behind the newest has arrived. */
	uint64 SeenWindow = 0;
	/** How far the newest is past the session's first datagram (as far as the window reaches). */
	int64 SessionSpan = 0;
	TArray<FKnownSubject> Subjects;
	TArray<FPendingDescription> Pending;

	FKnownSubject* FindSubject(const uint8* Bytes, int32 Length)
	{
		for (FKnownSubject& Subject : Subjects)
		{
			if (Subject.RawName.Equals(Bytes, Length))
			{
				return &Subject;
			}
		}
		return nullptr;
	}
	int32 FindPending(const uint8* Bytes, int32 Length) const
	{
		for (int32 Index = 0; Index < Pending.Num(); ++Index)
		{
			if (Pending[Index].RawName.Equals(Bytes, Length))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	// Adds the declared bone count of each pending description, not the bones received so far.
	// This bounds the memory that pending descriptions can claim.
	int32 PendingBones() const
	{
		int32 Total = 0;
		for (const FPendingDescription& Description : Pending)
		{
			Total += Description.Key.BoneCount;
		}
		return Total;
	}
};

namespace VexorStreamReading
{
	enum class ESequence : uint8
	{
		Newest,
		Duplicate,
		Late,
	};

	/**
	 * Places a well-formed datagram in its sender's sequence. A new session forgets what the old one
	 * described, since a restarted server may reuse description ids for other skeletons.
	 */
	template<typename FSenderType, typename FCountersType>
	ESequence TrackSequence(FSenderType& Sender, uint32 SessionId, uint32 Sequence, FCountersType& Counters)
	{
		// A sender without a session, or with a different session id, starts a new session. That
		// drops its window, known subjects and pending descriptions.
		if (!Sender.bHasSession || Sender.SessionId != SessionId)
		{
			// Stragglers of the session just left must not switch back to it.
			if (Sender.bHasSession && Sender.bHasPreviousSession && Sender.PreviousSessionId == SessionId)
			{
				++Counters.Late;
				return ESequence::Late;
			}
			Sender.bHasPreviousSession = Sender.bHasSession;
			Sender.PreviousSessionId = Sender.SessionId;
			Sender.bHasSession = true;
			Sender.SessionId = SessionId;
			Sender.NewestSequence = Sequence;
			Sender.SeenWindow = 1;
			Sender.SessionSpan = 0;
			Sender.Subjects.Reset();
			Sender.Pending.Reset();
			return ESequence::Newest;
		}

		const int64 Distance = SequenceDistance(Sender.NewestSequence, Sequence);
		if (Distance > 0)
		{
			Counters.Lost += uint64(Distance - 1);
			// A jump that reaches past the window clears it instead of shifting. Example: newest
			// 10, then 13 gives Distance 3, so Lost grows by 2 and bits 1 and 2 stay clear for 12
			// and 11.
			Sender.SeenWindow = Distance >= int64(VexorStream::SequenceWindow) ? 0 : Sender.SeenWindow << Distance;
			Sender.SeenWindow |= 1;
			Sender.NewestSequence = Sequence;
			// Capped at the window size, so older datagrams are still checked against the bits
			// that remain.
			Sender.SessionSpan = FMath::Min(Sender.SessionSpan + Distance, int64(VexorStream::SequenceWindow));
			return ESequence::Newest;
		}
		const int64 Behind = -Distance;
		// Only a datagram inside a gap of this session was counted lost.
		if (Behind < VexorStream::SequenceWindow && Behind <= Sender.SessionSpan)
		{
			const uint64 Bit = uint64(1) << Behind;
			if (Sender.SeenWindow & Bit)
			{
				++Counters.Duplicates;
				return ESequence::Duplicate;
			}
			// It was counted lost when the gap opened; it only came out of order.
			Sender.SeenWindow |= Bit;
			if (Counters.Lost > 0)
			{
				--Counters.Lost;
			}
		}
		// An older datagram counts as late whether or not it filled a gap.
		++Counters.Late;
		return ESequence::Late;
	}

	/** Reads one bone's transform and converts it; false when a value is unusable. */
	bool ReadBone(FByteReader& Reader, bool bHasScale, bool bIsZUp, float CentimetersPerUnit, FTransform* OutTransform)
	{
		// The last three entries default to a scale of 1, which is used when the bone carries no
		// scale.
		float Values[10] = { 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f };
		const int32 Count = bHasScale ? 10 : 7;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// The caller has checked that the whole bone block is there.
			Reader.ReadF32(Values[Index]);
			if (!FMath::IsFinite(Values[Index]))
			{
				return false;
			}
		}

		// Scaling by the largest component first keeps the sum of squares from overflowing or vanishing.
		float Largest = 0.f;
		for (int32 Index = 3; Index < 7; ++Index)
		{
			Largest = FMath::Max(Largest, FMath::Abs(Values[Index]));
		}
		// A zero quaternion has no direction and cannot be normalized.
		if (Largest == 0.f)
		{
			return false;
		}
		float Quat[4];
		float SquareSum = 0.f;
		for (int32 Index = 0; Index < 4; ++Index)
		{
			// Example: (0, 0, 0, 2) divides by 2 to (0, 0, 0, 1). The sum of squares is 1 and the
			// inverse length is 1.
			Quat[Index] = Values[3 + Index] / Largest;
			SquareSum += Quat[Index] * Quat[Index];
		}
		const float InverseLength = 1.f / FMath::Sqrt(SquareSum);
		for (float& Component : Quat)
		{
			Component *= InverseLength;
		}

		const float X = Values[0] * CentimetersPerUnit;
		const float Y = Values[1] * CentimetersPerUnit;
		const float Z = Values[2] * CentimetersPerUnit;
		// Checked after scaling, because a finite value times CentimetersPerUnit can overflow to
		// infinity.
		if (!FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z))
		{
			return false;
		}
		// A null OutTransform only validates the bone, and the reader still moves past it.
		if (OutTransform)
		{
			// Both conversions are reflections of a right-handed frame into the engine's left-handed
			// one, so a rotation's axis turns like a position and its sense flips.
			if (bIsZUp)
			{
				OutTransform->SetComponents(FQuat(-Quat[0], Quat[1], -Quat[2], Quat[3]), FVector(X, -Y, Z), FVector(Values[7], Values[8], Values[9]));
			}
			else
			{
				// For Y-up, Y and Z swap places in position, rotation axis and scale. Scale has no
				// sign to flip, so it is only reordered.
				OutTransform->SetComponents(FQuat(-Quat[0], -Quat[2], -Quat[1], Quat[3]), FVector(X, Z, Y), FVector(Values[7], Values[9], Values[8]));
			}
		}
		return true;
	}
} // namespace VexorStreamReading

FVexorStreamDecoder::FVexorStreamDecoder(bool bInIsZUp)
	: bIsZUp(bInIsZUp)
{
}

FVexorStreamDecoder::~FVexorStreamDecoder()
{
	// The decoder owns every sender it allocated in FindOrAddSender.
	for (FSender* Sender : Senders)
	{
		delete Sender;
	}
}

const FVexorStreamDecoder::FCounters& FVexorStreamDecoder::GetCounters() const
{
	return Counters;
}

// Only results that reject a malformed or over-limit datagram count as refusals. Duplicate, late,
// repeated and unknown-subject datagrams were well formed.
bool FVexorStreamDecoder::IsRefusal(EVexorDatagramResult Result)
{
	switch (Result)
	{
		case EVexorDatagramResult::BadMagic:
		case EVexorDatagramResult::BadVersion:
		case EVexorDatagramResult::BadKind:
		case EVexorDatagramResult::Truncated:
		case EVexorDatagramResult::BadLength:
		case EVexorDatagramResult::BadValue:
		case EVexorDatagramResult::LimitReached:
			return true;
		default:
			return false;
	}
}

const TCHAR* FVexorStreamDecoder::Describe(EVexorDatagramResult Result)
{
	switch (Result)
	{
		case EVexorDatagramResult::Frame:
			return TEXT("frame");
		case EVexorDatagramResult::Description:
			return TEXT("description complete");
		case EVexorDatagramResult::PartStored:
			return TEXT("description part stored");
		case EVexorDatagramResult::Duplicate:
			return TEXT("duplicate datagram");
		case EVexorDatagramResult::Late:
			return TEXT("late datagram");
		case EVexorDatagramResult::UnknownDescription:
			return TEXT("frame of an unknown description");
		case EVexorDatagramResult::BadMagic:
			return TEXT("not a Vexor stream datagram");
		case EVexorDatagramResult::BadVersion:
			return TEXT("unsupported stream version");
		case EVexorDatagramResult::BadKind:
			return TEXT("unknown datagram kind");
		case EVexorDatagramResult::Truncated:
			return TEXT("truncated datagram");
		case EVexorDatagramResult::BadLength:
			return TEXT("datagram length does not match its content");
		case EVexorDatagramResult::BadValue:
			return TEXT("invalid value in datagram");
		case EVexorDatagramResult::LimitReached:
			return TEXT("too many descriptions from one sender");
		case EVexorDatagramResult::DescriptionRepeated:
			return TEXT("description repeated");
	}
	// Reached for any value that no case above names.
	return TEXT("unknown result");
}

EVexorDatagramResult FVexorStreamDecoder::Read(const uint8* Data, int32 Size, uint64 SenderId, FVexorSubjectDescription& OutDescription, FVexorFrame& OutFrame)
{
	// Each datagram is counted once here, whatever the result, and ByResult is indexed by the
	// result's enum value.
	const EVexorDatagramResult Result = ReadDatagram(Data, Size, SenderId, OutDescription, OutFrame);
	++Counters.Datagrams;
	++Counters.ByResult[int32(Result)];
	if (IsRefusal(Result))
	{
		++Counters.Refused;
	}
	else if (Result == EVexorDatagramResult::Frame)
	{
		++Counters.Frames;
	}
	else if (Result == EVexorDatagramResult::Description)
	{
		++Counters.Descriptions;
	}
	return Result;
}

EVexorDatagramResult FVexorStreamDecoder::ReadDatagram(const uint8* Data, int32 Size, uint64 SenderId, FVexorSubjectDescription& OutDescription, FVexorFrame& OutFrame)
{
	// A null buffer or a negative size is treated as a datagram with no bytes.
	if (!Data || Size < 0)
	{
		return EVexorDatagramResult::Truncated;
	}
	if (Size > VexorStream::MaxDatagramSize)
	{
		return EVexorDatagramResult::BadLength;
	}
	VexorStreamReading::FByteReader Reader{ Data, Size, 0 };

	// Each field is judged as soon as it is there, so a short datagram names its first bad field.
	for (int32 Index = 0; Index < 4; ++Index)
	{
		uint8 Byte = 0;
		if (!Reader.ReadU8(Byte))
		{
			return EVexorDatagramResult::Truncated;
		}
		if (Byte != VexorStreamReading::Magic[Index])
		{
			return EVexorDatagramResult::BadMagic;
		}
	}
	uint8 Version = 0;
	if (!Reader.ReadU8(Version))
	{
		return EVexorDatagramResult::Truncated;
	}
	if (Version != VexorStream::Version)
	{
		return EVexorDatagramResult::BadVersion;
	}
	uint8 Kind = 0;
	if (!Reader.ReadU8(Kind))
	{
		return EVexorDatagramResult::Truncated;
	}
	if (Kind != VexorStream::KindDescriptionPart && Kind != VexorStream::KindFrame)
	{
		return EVexorDatagramResult::BadKind;
	}
	// The reserved field is read to keep the offset right, but its value is not checked.
	uint16 Reserved = 0;
	uint32 SessionId = 0;
	uint32 Sequence = 0;
	if (!Reader.ReadU16(Reserved) || !Reader.ReadU32(SessionId) || !Reader.ReadU32(Sequence))
	{
		return EVexorDatagramResult::Truncated;
	}

	// Both readers start at the end of the header, 16 bytes in, and reread the payload with their
	// own reader.
	return Kind == VexorStream::KindFrame ? ReadFrame(Data, Size, Reader.Position, SessionId, Sequence, SenderId, OutFrame)
										  : ReadDescriptionPart(Data, Size, Reader.Position, SessionId, Sequence, SenderId, OutDescription);
}

FVexorStreamDecoder::FSender* FVexorStreamDecoder::FindSender(uint64 SenderId) const
{
	for (FSender* Sender : Senders)
	{
		if (Sender->SenderId == SenderId)
		{
			return Sender;
		}
	}
	return nullptr;
}

// Every call advances UseClock, so the sender being used always holds the newest stamp.
FVexorStreamDecoder::FSender& FVexorStreamDecoder::FindOrAddSender(uint64 SenderId)
{
	++UseClock;
	FSender* Sender = FindSender(SenderId);
	if (!Sender)
	{
		if (Senders.Num() < VexorStream::MaxSenders)
		{
			Sender = new FSender();
			Senders.Add(Sender);
		}
		else
		{
			// When the table is full, the sender with the oldest LastUse is overwritten in place.
			// The reset clears its session, so the new sender starts fresh without a reallocation.
			Sender = Senders[0];
			for (FSender* Candidate : Senders)
			{
				if (Candidate->LastUse < Sender->LastUse)
				{
					Sender = Candidate;
				}
			}
			*Sender = FSender();
		}
		Sender->SenderId = SenderId;
	}
	Sender->LastUse = UseClock;
	return *Sender;
}

EVexorDatagramResult FVexorStreamDecoder::ReadDescriptionPart(const uint8* Data, int32 Size, int32 Offset, uint32 SessionId, uint32 Sequence, uint64 SenderId, FVexorSubjectDescription& OutDescription)
{
	VexorStreamReading::FByteReader Reader{ Data, Size, Offset };
	const uint8* NameBytes = nullptr;
	int32 NameLength = 0;
	if (!Reader.ReadString(NameBytes, NameLength))
	{
		return EVexorDatagramResult::Truncated;
	}
	if (!VexorStreamReading::IsValidName(NameBytes, NameLength))
	{
		return EVexorDatagramResult::BadValue;
	}

	uint8 KindValue = 0;
	uint32 DescriptionId = 0;
	uint8 UpAxis = 0;
	uint8 Flags = 0;
	float CentimetersPerUnit = 0.f;
	uint16 BoneCount = 0;
	uint16 PartIndex = 0;
	uint16 PartCount = 0;
	uint16 FirstBone = 0;
	uint16 PartBones = 0;
	if (!Reader.ReadU8(KindValue) || !Reader.ReadU32(DescriptionId) || !Reader.ReadU8(UpAxis) || !Reader.ReadU8(Flags) || !Reader.ReadF32(CentimetersPerUnit) ||
		!Reader.ReadU16(BoneCount) || !Reader.ReadU16(PartIndex) || !Reader.ReadU16(PartCount) || !Reader.ReadU16(FirstBone) || !Reader.ReadU16(PartBones))
	{
		return EVexorDatagramResult::Truncated;
	}
	// PartCount cannot exceed BoneCount because each part needs at least one bone. The sum uses
	// int32 so that a large FirstBone plus PartBones cannot wrap. Example: BoneCount 10, FirstBone
	// 8, PartBones 3 gives 11, which is refused.
	if (KindValue > uint8(EVexorSubjectKind::Prop) || (UpAxis != VexorStream::UpAxisY && UpAxis != VexorStream::UpAxisZ) ||
		(Flags & ~VexorStream::DescriptionFlagScale) != 0 || !FMath::IsFinite(CentimetersPerUnit) || CentimetersPerUnit <= 0.f || BoneCount < 1 ||
		BoneCount > VexorStream::MaxBones || PartCount < 1 || PartCount > BoneCount || PartIndex >= PartCount || PartBones < 1 ||
		int32(FirstBone) + int32(PartBones) > int32(BoneCount))
	{
		return EVexorDatagramResult::BadValue;
	}

	// Check every bone before anything is kept; names are made only once the part is taken.
	const int32 BonesStart = Reader.Position;
	for (int32 Index = 0; Index < PartBones; ++Index)
	{
		uint16 ParentBits = 0;
		if (!Reader.ReadU16(ParentBits))
		{
			return EVexorDatagramResult::Truncated;
		}
		const int32 Parent = int32(int16(ParentBits));
		// A parent must be -1 or an earlier bone anywhere in the skeleton, so parents come before
		// children. Example: with FirstBone 4 and Index 0, parents 0 through 3 are allowed, even
		// if their part is still missing.
		if (Parent < -1 || Parent >= FirstBone + Index)
		{
			return EVexorDatagramResult::BadValue;
		}
		const uint8* BoneBytes = nullptr;
		int32 BoneLength = 0;
		if (!Reader.ReadString(BoneBytes, BoneLength))
		{
			return EVexorDatagramResult::Truncated;
		}
		if (!VexorStreamReading::IsValidName(BoneBytes, BoneLength))
		{
			return EVexorDatagramResult::BadValue;
		}
	}
	// Bytes left after the last bone make the length disagree with the content.
	if (Reader.Remaining() != 0)
	{
		return EVexorDatagramResult::BadLength;
	}

	// The sender is added and the sequence tracked only after the whole part has passed its
	// checks. A new session here has already cleared Subjects and Pending before the lookups
	// below.
	FSender& Sender = FindOrAddSender(SenderId);
	const VexorStreamReading::ESequence Order = VexorStreamReading::TrackSequence(Sender, SessionId, Sequence, Counters);
	const bool bIsNewest = Order == VexorStreamReading::ESequence::Newest;

	FDescriptionKey Key;
	Key.Kind = EVexorSubjectKind(KindValue);
	Key.DescriptionId = DescriptionId;
	Key.bServerIsZUp = UpAxis == VexorStream::UpAxisZ;
	Key.bHasScale = (Flags & VexorStream::DescriptionFlagScale) != 0;
	Key.CentimetersPerUnit = CentimetersPerUnit;
	Key.BoneCount = BoneCount;
	Key.PartCount = PartCount;

	const FKnownSubject* Known = Sender.FindSubject(NameBytes, NameLength);
	// A resent part of a completed description with an identical key changes nothing, even if it
	// arrived late or duplicated.
	if (Known && Known->Key == Key)
	{
		return EVexorDatagramResult::DescriptionRepeated;
	}

	int32 PendingIndex = Sender.FindPending(NameBytes, NameLength);
	if (PendingIndex != INDEX_NONE && Sender.Pending[PendingIndex].Key != Key)
	{
		// Only a part sent after the pending description's parts replaces it; an older straggler is dropped.
		if (!bIsNewest)
		{
			return EVexorDatagramResult::Late;
		}
		Sender.Pending.RemoveAt(PendingIndex);
		PendingIndex = INDEX_NONE;
	}
	// A new pending description is started only by the newest datagram, so stragglers cannot
	// revive an abandoned description.
	if (PendingIndex == INDEX_NONE)
	{
		if (!bIsNewest)
		{
			return EVexorDatagramResult::Late;
		}
		// A subject that is already known reuses its slot, so only a new name counts against
		// MaxSubjects.
		if ((!Known && Sender.Subjects.Num() >= VexorStream::MaxSubjects) || Sender.Pending.Num() >= VexorStream::MaxPendingDescriptions ||
			Sender.PendingBones() + BoneCount > VexorStream::MaxPendingBones)
		{
			return EVexorDatagramResult::LimitReached;
		}
		FPendingDescription NewPending;
		NewPending.RawName.Set(NameBytes, NameLength);
		NewPending.Name = VexorStreamReading::MakeName(NameBytes, NameLength);
		NewPending.Key = Key;
		NewPending.PartFirst.SetNumZeroed(PartCount);
		NewPending.PartBones.SetNumZeroed(PartCount);
		NewPending.BoneNames.SetNum(BoneCount);
		NewPending.BoneParents.Init(VexorStreamReading::NoBoneYet, BoneCount);
		PendingIndex = Sender.Pending.Add(MoveTemp(NewPending));
	}

	FPendingDescription& Pending = Sender.Pending[PendingIndex];
	// Receiving a part again is harmless when it covers the same range. A different range under
	// the same index contradicts the first copy.
	if (Pending.PartBones[PartIndex] != 0)
	{
		// A part sent again must cover the bones it covered before.
		if (Pending.PartFirst[PartIndex] != FirstBone || Pending.PartBones[PartIndex] != PartBones)
		{
			return EVexorDatagramResult::BadValue;
		}
		return EVexorDatagramResult::PartStored;
	}
	// Overlap is checked before anything is written, so a refused part leaves the pending
	// description unchanged.
	for (int32 Index = 0; Index < PartBones; ++Index)
	{
		if (Pending.BoneParents[FirstBone + Index] != VexorStreamReading::NoBoneYet)
		{
			return EVexorDatagramResult::BadValue;
		}
	}
	// The second pass rereads the bones checked above, so these reads cannot fail.
	Reader.Position = BonesStart;
	for (int32 Index = 0; Index < PartBones; ++Index)
	{
		uint16 ParentBits = 0;
		const uint8* BoneBytes = nullptr;
		int32 BoneLength = 0;
		Reader.ReadU16(ParentBits);
		Reader.ReadString(BoneBytes, BoneLength);
		Pending.BoneNames[FirstBone + Index] = VexorStreamReading::MakeName(BoneBytes, BoneLength);
		Pending.BoneParents[FirstBone + Index] = int32(int16(ParentBits));
	}
	Pending.PartFirst[PartIndex] = FirstBone;
	Pending.PartBones[PartIndex] = PartBones;
	++Pending.PartsReceived;
	Pending.BonesReceived += PartBones;
	if (Pending.PartsReceived < Pending.Key.PartCount)
	{
		return EVexorDatagramResult::PartStored;
	}
	// Parts never overlap and each has at least one bone, so a shortfall means uncovered bones.
	// Example: BoneCount 10 with parts 0–3 and 6–9 gives 8, and bones 4 and 5 never arrive.
	if (Pending.BonesReceived != Pending.Key.BoneCount)
	{
		// Every part came, yet bones are missing: this description can never complete.
		Sender.Pending.RemoveAt(PendingIndex);
		return EVexorDatagramResult::BadValue;
	}

	OutDescription.SubjectName = Pending.Name;
	OutDescription.Kind = Pending.Key.Kind;
	OutDescription.DescriptionId = Pending.Key.DescriptionId;
	OutDescription.bServerIsZUp = Pending.Key.bServerIsZUp;
	OutDescription.bHasScale = Pending.Key.bHasScale;
	OutDescription.CentimetersPerUnit = Pending.Key.CentimetersPerUnit;
	// The arrays are moved out, which leaves the pending entry emptied just before it is removed.
	OutDescription.BoneNames = MoveTemp(Pending.BoneNames);
	OutDescription.BoneParents = MoveTemp(Pending.BoneParents);

	FKnownSubject* Subject = Sender.FindSubject(NameBytes, NameLength);
	if (!Subject)
	{
		Subject = &Sender.Subjects.AddDefaulted_GetRef();
		Subject->RawName = Pending.RawName;
		Subject->Name = Pending.Name;
	}
	// The key is replaced even for an existing subject, so later frames must carry the new
	// description id.
	Subject->Key = Pending.Key;
	Sender.Pending.RemoveAt(PendingIndex);
	return EVexorDatagramResult::Description;
}

EVexorDatagramResult FVexorStreamDecoder::ReadFrame(const uint8* Data, int32 Size, int32 Offset, uint32 SessionId, uint32 Sequence, uint64 SenderId, FVexorFrame& OutFrame)
{
	VexorStreamReading::FByteReader Reader{ Data, Size, Offset };
	const uint8* NameBytes = nullptr;
	int32 NameLength = 0;
	if (!Reader.ReadString(NameBytes, NameLength))
	{
		return EVexorDatagramResult::Truncated;
	}
	// Only emptiness is checked now. Full name validation waits until it is known whether the
	// bytes match a stored subject.
	if (NameLength < 1)
	{
		return EVexorDatagramResult::BadValue;
	}
	uint32 DescriptionId = 0;
	uint32 FrameNumber = 0;
	double CaptureTime = 0.0;
	uint8 Flags = 0;
	if (!Reader.ReadU32(DescriptionId) || !Reader.ReadU32(FrameNumber) || !Reader.ReadF64(CaptureTime) || !Reader.ReadU8(Flags))
	{
		return EVexorDatagramResult::Truncated;
	}
	if (!FMath::IsFinite(CaptureTime) || (Flags & ~(VexorStream::FrameFlagTimecode | VexorStream::FrameFlagScale)) != 0)
	{
		return EVexorDatagramResult::BadValue;
	}
	const bool bHasTimecode = (Flags & VexorStream::FrameFlagTimecode) != 0;
	const bool bHasScale = (Flags & VexorStream::FrameFlagScale) != 0;
	uint8 Timecode[4] = { 0, 0, 0, 0 };
	uint32 RateNumerator = 0;
	uint32 RateDenominator = 1;
	if (bHasTimecode)
	{
		// Four timecode bytes, then the rate as numerator and denominator. A zero in either would
		// make the rate meaningless.
		if (!Reader.ReadU8(Timecode[0]) || !Reader.ReadU8(Timecode[1]) || !Reader.ReadU8(Timecode[2]) || !Reader.ReadU8(Timecode[3]) ||
			!Reader.ReadU32(RateNumerator) || !Reader.ReadU32(RateDenominator))
		{
			return EVexorDatagramResult::Truncated;
		}
		if (RateNumerator == 0 || RateDenominator == 0)
		{
			return EVexorDatagramResult::BadValue;
		}
	}
	uint16 BoneCount = 0;
	if (!Reader.ReadU16(BoneCount))
	{
		return EVexorDatagramResult::Truncated;
	}
	if (BoneCount < 1 || BoneCount > VexorStream::MaxBones)
	{
		return EVexorDatagramResult::BadValue;
	}
	// Each bone is 7 or 10 floats of 4 bytes. Example: 3 bones without scale need exactly 84
	// bytes.
	const int32 BoneSize = (bHasScale ? 10 : 7) * 4;
	if (Reader.Remaining() < BoneCount * BoneSize)
	{
		return EVexorDatagramResult::Truncated;
	}
	if (Reader.Remaining() > BoneCount * BoneSize)
	{
		return EVexorDatagramResult::BadLength;
	}

	// The subject is looked up without adding the sender: a refused datagram leaves no trace.
	FSender* KnownSender = FindSender(SenderId);
	// A subject is found only when the sender's current session matches. That also keeps Subject
	// valid across TrackSequence below, which clears Subjects only when the session changes.
	const FKnownSubject* Subject =
		KnownSender && KnownSender->bHasSession && KnownSender->SessionId == SessionId ? KnownSender->FindSubject(NameBytes, NameLength) : nullptr;
	// A frame with a different description id is treated as unknown, not as an error.
	const bool bIsKnown = Subject && Subject->Key.DescriptionId == DescriptionId;
	// A frame for the current description must match its bone count and scale flag, or its bone
	// block cannot be read as that skeleton.
	if (bIsKnown && (Subject->Key.BoneCount != BoneCount || Subject->Key.bHasScale != bHasScale))
	{
		return EVexorDatagramResult::BadValue;
	}
	// A known subject's name was checked when its description came; only bytes equal to it get here.
	if (!Subject && !VexorStreamReading::IsValidName(NameBytes, NameLength))
	{
		return EVexorDatagramResult::BadValue;
	}

	if (bIsKnown)
	{
		OutFrame.Transforms.SetNum(BoneCount, false);
		for (int32 Index = 0; Index < BoneCount; ++Index)
		{
			if (!VexorStreamReading::ReadBone(Reader, bHasScale, bIsZUp, Subject->Key.CentimetersPerUnit, &OutFrame.Transforms[Index]))
			{
				return EVexorDatagramResult::BadValue;
			}
		}
	}
	else
	{
		// Frames that will not be used are still checked bone by bone, so their result does not
		// depend on what has been described.
		for (int32 Index = 0; Index < BoneCount; ++Index)
		{
			if (!VexorStreamReading::ReadBone(Reader, bHasScale, bIsZUp, 1.f, nullptr))
			{
				return EVexorDatagramResult::BadValue;
			}
		}
	}

	// FindOrAddSender cannot evict anyone when the sender was already found, so KnownSender and
	// Subject stay where they were.
	FSender& Sender = FindOrAddSender(SenderId);
	const VexorStreamReading::ESequence Order = VexorStreamReading::TrackSequence(Sender, SessionId, Sequence, Counters);
	if (Order == VexorStreamReading::ESequence::Duplicate)
	{
		return EVexorDatagramResult::Duplicate;
	}
	if (Order == VexorStreamReading::ESequence::Late)
	{
		return EVexorDatagramResult::Late;
	}
	// A frame for an unknown subject still moves the sender's sequence forward before it is turned
	// away.
	if (!bIsKnown)
	{
		return EVexorDatagramResult::UnknownDescription;
	}

	// The frame fields are filled only for a Frame result. The transforms were already written
	// above.
	OutFrame.SubjectName = Subject->Name;
	OutFrame.DescriptionId = DescriptionId;
	OutFrame.FrameNumber = FrameNumber;
	OutFrame.CaptureTime = CaptureTime;
	OutFrame.bHasTimecode = bHasTimecode;
	OutFrame.Hours = Timecode[0];
	OutFrame.Minutes = Timecode[1];
	OutFrame.Seconds = Timecode[2];
	OutFrame.Frames = Timecode[3];
	OutFrame.RateNumerator = RateNumerator;
	OutFrame.RateDenominator = RateDenominator;
	return EVexorDatagramResult::Frame;
}
