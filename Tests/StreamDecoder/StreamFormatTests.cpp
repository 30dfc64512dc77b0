// Malformed datagrams: every refusal reason, every cut of a valid datagram, and a refused datagram
// changing nothing.
#include "StreamDecoder/StreamDecoderTest.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace StreamTest;

namespace
{
	// Flag bit 0 puts scale in every frame, so each of the three bones takes 40 bytes.
	FDescription SmallSkeleton()
	{
		FDescription Result = Chain("Performer", 3);
		Result.Flags = 1;
		return Result;
	}

	// The timecode and a 120/1 rate are set so the cases below have nonzero fields to spoil.
	FFrame SmallFrame()
	{
		FFrame Result = RestFrame(SmallSkeleton(), 7);
		Result.bHasTimecode = true;
		Result.Timecode[0] = 1;
		Result.RateNumerator = 120;
		Result.RateDenominator = 1;
		return Result;
	}

	// Byte offsets in a frame datagram of SmallFrame(): header, name, id, number, time, flags, timecode.
	constexpr size_t FrameFlagsAt = 16 + 1 + 9 + 4 + 4 + 8;
	// Past the flags byte come four timecode bytes and a 4-byte rate numerator; the denominator
	// takes 4 bytes and the bone count 2.
	constexpr size_t FrameRateDenominatorAt = FrameFlagsAt + 1 + 4 + 4;
	constexpr size_t FrameBoneCountAt = FrameRateDenominatorAt + 4;
	constexpr size_t FrameBonesAt = FrameBoneCountAt + 2;
	// And in a description part: header, name, then kind, id, axis, flags, unit, counts, bones.
	constexpr size_t PartKindAt = 16 + 1 + 9;
	// Kind is one byte, followed by a 4-byte description id.
	constexpr size_t PartAxisAt = PartKindAt + 5;
	constexpr size_t PartFlagsAt = PartAxisAt + 1;
	constexpr size_t PartUnitAt = PartFlagsAt + 1;
	// The units field is a 4-byte float.
	constexpr size_t PartBoneCountAt = PartUnitAt + 4;
	constexpr size_t PartIndexAt = PartBoneCountAt + 2;
	constexpr size_t PartCountAt = PartIndexAt + 2;
	constexpr size_t PartFirstAt = PartCountAt + 2;
	constexpr size_t PartBonesAt = PartFirstAt + 2;
	// The first bone record starts with its 2-byte parent index, followed by the bone name's
	// length byte.
	constexpr size_t PartFirstParentAt = PartBonesAt + 2;

	// Writes low byte first, the little-endian order the datagrams use for 16-bit fields.
	void SetU16(FBytes& Bytes, size_t At, uint16_t Value)
	{
		Bytes[At] = uint8_t(Value);
		Bytes[At + 1] = uint8_t(Value >> 8);
	}
	// Encodes with the writer's own PutF32, so the bytes follow the same float layout the writer
	// produces.
	void SetF32(FBytes& Bytes, size_t At, float Value)
	{
		FBytes Encoded;
		PutF32(Encoded, Value);
		std::copy(Encoded.begin(), Encoded.end(), Bytes.begin() + std::ptrdiff_t(At));
	}

	// A case spoils a fresh valid datagram in place and names the single result the decoder must
	// give for it.
	struct FMalformedCase
	{
		const char* What;
		bool bFrame;
		std::function<void(FBytes&)> Spoil;
		EVexorDatagramResult Expected;
	};

	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const float Infinity = std::numeric_limits<float>::infinity();
} // namespace

// Each spoiled datagram must be refused with its own reason, must add one refusal, and must leave
// the decoder as it was, so a good frame with the same sequence number is still taken.
TEST_F(FStreamDecoderTest, RefusesEachMalformedDatagramAndKeepsItsState)
{
	// Bones are 40 bytes here, so FrameBonesAt plus 40 or 80 reaches bones 1 or 2; within a bone,
	// translation, rotation and scale start at 0, 12 and 28. Setting the top two bytes of the
	// little-endian time to 7F F8 gives an all-ones exponent and a nonzero fraction, a NaN
	// whatever the lower bytes hold. Count 2 with 40 bytes removed keeps the length consistent, so
	// only the mismatch with the description's 3 bones is left. 1e37 metres is 1e39 centimetres,
	// beyond float range.
	const std::vector<FMalformedCase> Cases = {
		{ "wrong magic", true, [](FBytes& B)
			{ B[3] = 'X'; },
			EVexorDatagramResult::BadMagic },
		{ "version 2", true, [](FBytes& B)
			{ B[4] = 2; },
			EVexorDatagramResult::BadVersion },
		{ "version 0", false, [](FBytes& B)
			{ B[4] = 0; },
			EVexorDatagramResult::BadVersion },
		{ "kind 0", true, [](FBytes& B)
			{ B[5] = 0; },
			EVexorDatagramResult::BadKind },
		{ "kind 3", false, [](FBytes& B)
			{ B[5] = 3; },
			EVexorDatagramResult::BadKind },
		{ "header only", true, [](FBytes& B)
			{ B.resize(16); },
			EVexorDatagramResult::Truncated },
		{ "one byte", true, [](FBytes& B)
			{ B.resize(1); },
			EVexorDatagramResult::Truncated },
		{ "a byte too many (frame)", true, [](FBytes& B)
			{ B.push_back(0); },
			EVexorDatagramResult::BadLength },
		{ "a byte too many (part)", false, [](FBytes& B)
			{ B.push_back(0); },
			EVexorDatagramResult::BadLength },
		{ "longer than a datagram may be", true, [](FBytes& B)
			{ B.resize(65001); },
			EVexorDatagramResult::BadLength },
		{ "empty subject name", false, [](FBytes& B)
			{ B[16] = 0; },
			EVexorDatagramResult::BadValue },
		{ "empty subject name (frame)", true, [](FBytes& B)
			{ B[16] = 0; },
			EVexorDatagramResult::BadValue },
		{ "subject name not UTF-8", false, [](FBytes& B)
			{ B[17] = 0xC0; },
			EVexorDatagramResult::BadValue },
		{ "subject name with a NUL", false, [](FBytes& B)
			{ B[18] = 0; },
			EVexorDatagramResult::BadValue },
		{ "subject name with a surrogate", false, [](FBytes& B)
			{ B[17] = 0xED; B[18] = 0xA0; B[19] = 0x80; },
			EVexorDatagramResult::BadValue },
		{ "subject kind 2", false, [](FBytes& B)
			{ B[PartKindAt] = 2; },
			EVexorDatagramResult::BadValue },
		{ "up axis 0", false, [](FBytes& B)
			{ B[PartAxisAt] = 0; },
			EVexorDatagramResult::BadValue },
		{ "up axis 3", false, [](FBytes& B)
			{ B[PartAxisAt] = 3; },
			EVexorDatagramResult::BadValue },
		{ "unknown description flag", false, [](FBytes& B)
			{ B[PartFlagsAt] |= 2; },
			EVexorDatagramResult::BadValue },
		{ "zero units", false, [](FBytes& B)
			{ SetF32(B, PartUnitAt, 0.f); },
			EVexorDatagramResult::BadValue },
		{ "negative units", false, [](FBytes& B)
			{ SetF32(B, PartUnitAt, -100.f); },
			EVexorDatagramResult::BadValue },
		{ "units not a number", false, [](FBytes& B)
			{ SetF32(B, PartUnitAt, NaN); },
			EVexorDatagramResult::BadValue },
		{ "infinite units", false, [](FBytes& B)
			{ SetF32(B, PartUnitAt, Infinity); },
			EVexorDatagramResult::BadValue },
		{ "no bones", false, [](FBytes& B)
			{ SetU16(B, PartBoneCountAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "1025 bones", false, [](FBytes& B)
			{ SetU16(B, PartBoneCountAt, 1025); },
			EVexorDatagramResult::BadValue },
		{ "no parts", false, [](FBytes& B)
			{ SetU16(B, PartCountAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "more parts than bones", false, [](FBytes& B)
			{ SetU16(B, PartCountAt, 4); },
			EVexorDatagramResult::BadValue },
		{ "part index past the count", false, [](FBytes& B)
			{ SetU16(B, PartIndexAt, 1); },
			EVexorDatagramResult::BadValue },
		{ "part of no bones", false, [](FBytes& B)
			{ SetU16(B, PartBonesAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "part past the last bone", false, [](FBytes& B)
			{ SetU16(B, PartFirstAt, 1); },
			EVexorDatagramResult::BadValue },
		{ "parent -2", false, [](FBytes& B)
			{ SetU16(B, PartFirstParentAt, uint16_t(-2)); },
			EVexorDatagramResult::BadValue },
		{ "root's parent itself", false, [](FBytes& B)
			{ SetU16(B, PartFirstParentAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "empty bone name", false, [](FBytes& B)
			{ B[PartFirstParentAt + 2] = 0; },
			EVexorDatagramResult::BadValue },
		{ "bone name cut", false, [](FBytes& B)
			{ B[PartFirstParentAt + 2] = 200; },
			EVexorDatagramResult::Truncated },
		{ "unknown frame flag", true, [](FBytes& B)
			{ B[FrameFlagsAt] |= 4; },
			EVexorDatagramResult::BadValue },
		{ "time not a number", true, [](FBytes& B)
			{ B[FrameFlagsAt - 1] = 0x7F; B[FrameFlagsAt - 2] = 0xF8; },
			EVexorDatagramResult::BadValue },
		{ "rate denominator 0", true, [](FBytes& B)
			{ SetU16(B, FrameRateDenominatorAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "rate numerator 0", true, [](FBytes& B)
			{ SetU16(B, FrameRateDenominatorAt - 4, 0); },
			EVexorDatagramResult::BadValue },
		{ "frame of no bones", true, [](FBytes& B)
			{ SetU16(B, FrameBoneCountAt, 0); },
			EVexorDatagramResult::BadValue },
		{ "frame of 1025 bones", true, [](FBytes& B)
			{ SetU16(B, FrameBoneCountAt, 1025); },
			EVexorDatagramResult::BadValue },
		{ "frame says fewer bones", true, [](FBytes& B)
			{ SetU16(B, FrameBoneCountAt, 2); },
			EVexorDatagramResult::BadLength },
		{ "frame says more bones", true, [](FBytes& B)
			{ SetU16(B, FrameBoneCountAt, 4); },
			EVexorDatagramResult::Truncated },
		{ "bone count not the description's", true, [](FBytes& B)
			{ SetU16(B, FrameBoneCountAt, 2); B.resize(B.size() - 40); },
			EVexorDatagramResult::BadValue },
		{ "scale not as described", true, [](FBytes& B)
			{ B[FrameFlagsAt] &= 1; B.resize(FrameBonesAt + 3 * 28); },
			EVexorDatagramResult::BadValue },
		{ "translation not a number", true, [](FBytes& B)
			{ SetF32(B, FrameBonesAt + 4, NaN); },
			EVexorDatagramResult::BadValue },
		{ "infinite rotation", true, [](FBytes& B)
			{ SetF32(B, FrameBonesAt + 40 + 12, -Infinity); },
			EVexorDatagramResult::BadValue },
		{ "rotation all zero", true, [](FBytes& B)
			{ SetF32(B, FrameBonesAt + 80 + 24, 0.f); },
			EVexorDatagramResult::BadValue },
		{ "scale not a number", true, [](FBytes& B)
			{ SetF32(B, FrameBonesAt + 80 + 36, NaN); },
			EVexorDatagramResult::BadValue },
		{ "translation past float range in centimetres", true, [](FBytes& B)
			{ SetF32(B, FrameBonesAt, 1e37f); },
			EVexorDatagramResult::BadValue },
	};

	ASSERT_EQ(Describe(SmallSkeleton()), EVexorDatagramResult::Description);
	for (const FMalformedCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Each case starts from a valid datagram stamped with the same number the recovery frame
		// below then uses.
		FBytes Datagram = Case.bFrame ? FrameDatagram(SmallFrame(), Session, NextSequence)
									  : DescriptionPart(SmallSkeleton(), Session, NextSequence, 0, 1, 0, 3);
		Case.Spoil(Datagram);
		// Each refusal must add exactly one to the refused counter.
		const uint64 RefusedBefore = Decoder.GetCounters().Refused;
		EXPECT_EQ(Feed(Datagram), Case.Expected);
		EXPECT_EQ(Decoder.GetCounters().Refused, RefusedBefore + 1);

		// The refused datagram's sequence number is not taken: the same number still reads as new.
		EXPECT_EQ(SendFrame(SmallFrame()), EVexorDatagramResult::Frame);
	}
	// Each refused number is sent again and accepted, so the accepted frames run without gaps and
	// nothing counts as lost.
	EXPECT_EQ(Decoder.GetCounters().Lost, 0u);
	// The description sent first was accepted, so the refusals are exactly the cases.
	EXPECT_EQ(Decoder.GetCounters().Refused, Cases.size());
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, RefusesEveryCutOfAValidDatagram)
{
	// Numbers 1 and 2 are used independently of NextSequence, on a decoder that has seen nothing
	// yet.
	const FBytes Part = DescriptionParts(SmallSkeleton(), Session, 1)[0];
	const FBytes Whole = FrameDatagram(SmallFrame(), Session, 2);
	for (const FBytes* Datagram : { &Part, &Whole })
	{
		// Every length from zero up to one byte short, including lengths that stop inside the
		// 16-byte header.
		for (size_t Size = 0; Size < Datagram->size(); ++Size)
		{
			SCOPED_TRACE(Size);
			// A copy of exactly that many bytes, so that the sanitizers catch any read past them.
			const FBytes Cut(Datagram->begin(), Datagram->begin() + std::ptrdiff_t(Size));
			// An empty read passes a null pointer, which must also come back Truncated.
			EXPECT_EQ(Decoder.Read(Size ? Cut.data() : nullptr, int32(Size), Sender, Description, Frame), EVexorDatagramResult::Truncated);
		}
	}
	// The intact datagrams are still accepted after all the cuts, so no refused cut left any state
	// behind.
	EXPECT_EQ(Feed(Part), EVexorDatagramResult::Description);
	EXPECT_EQ(Feed(Whole), EVexorDatagramResult::Frame);
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, IgnoresTheReservedHeaderField)
{
	FBytes Part = DescriptionParts(SmallSkeleton(), Session, 1)[0];
	// Bytes 6 and 7 are the reserved field; any value there must be accepted.
	Part[6] = 0xAB;
	Part[7] = 0xCD;
	EXPECT_EQ(Feed(Part), EVexorDatagramResult::Description);
}

TEST_F(FStreamDecoderTest, ReadsFromAnyAlignment)
{
	ASSERT_EQ(Describe(SmallSkeleton()), EVexorDatagramResult::Description);
	const FBytes Whole = FrameDatagram(SmallFrame(), Session, NextSequence);
	// Shifts of 1 to 7 place the datagram at every offset modulo 8, so multi-byte fields are read
	// from misaligned addresses.
	for (size_t Shift = 1; Shift < 8; ++Shift)
	{
		FBytes Shifted(Shift, 0);
		Shifted.insert(Shifted.end(), Whole.begin(), Whole.end());
		// Each shifted copy carries a newer sequence number.
		Shifted[Shift + 12] = uint8_t(NextSequence + Shift);
		EXPECT_EQ(Decoder.Read(Shifted.data() + Shift, int32(Whole.size()), Sender, Description, Frame), EVexorDatagramResult::Frame);
		// Bone 2's X translation reads back as 2 at every shift, so float fields decode the same
		// from misaligned bytes.
		EXPECT_FLOAT_EQ(float(Frame.Transforms[2].GetTranslation().X), 2.f);
	}
}
