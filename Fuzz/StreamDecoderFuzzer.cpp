// The stream decoder, fed any bytes as a run of datagrams from a few senders: nothing it reads past a
// datagram's end, every datagram gives one result and is counted once, and what it hands out is sound.
//
// Input: one byte of options (bit 0: the source is Z-up; bit 1: the rest is one datagram), then
// datagrams, each as a sender byte, a 16-bit little-endian length and that many bytes.
#include "FuzzInput.h"
#include "VexorStreamDecoder.h"

#include <cmath>
#include <vector>

namespace
{
	// The bone count must lie from 1 to VexorStream::MaxBones, and each rotation's length, summed
	// in double, must be within 1e-3 of 1.
	void CheckFrame(const FVexorFrame& Frame)
	{
		if (Frame.Transforms.Num() < 1 || Frame.Transforms.Num() > VexorStream::MaxBones)
		{
			FFuzzInput::Fail("a frame has 1 to 1024 bones", FString::Printf(TEXT("%d bones"), Frame.Transforms.Num()));
		}
		for (const FTransform& Transform : Frame.Transforms)
		{
			const FQuat Rotation = Transform.GetRotation();
			const FVector Translation = Transform.GetTranslation();
			const FVector Scale = Transform.GetScale3D();
			const double Length = std::sqrt(double(Rotation.X) * Rotation.X + double(Rotation.Y) * Rotation.Y + double(Rotation.Z) * Rotation.Z + double(Rotation.W) * Rotation.W);
			// Written as a negated less-than so that a NaN length fails too.
			if (!(std::fabs(Length - 1.0) < 1e-3))
			{
				FFuzzInput::Fail("rotations are normalised", FString::Printf(TEXT("length %g"), Length));
			}
			const double Values[6] = { double(Translation.X), double(Translation.Y), double(Translation.Z), double(Scale.X), double(Scale.Y), double(Scale.Z) };
			for (double Value : Values)
			{
				if (!std::isfinite(Value))
				{
					FFuzzInput::Fail("translations and scales are finite", FString::Printf(TEXT("%g"), Value));
				}
			}
		}
	}

	void CheckDescription(const FVexorSubjectDescription& Description)
	{
		const int32 Count = Description.BoneNames.Num();
		if (Count < 1 || Count > VexorStream::MaxBones || Description.BoneParents.Num() != Count || Description.SubjectName.IsNone())
		{
			FFuzzInput::Fail("a description names its subject and 1 to 1024 bones, each with a parent entry", FString::Printf(TEXT("%d names, %d parents"), Count, Description.BoneParents.Num()));
		}
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// Each parent is -1 or an index below the bone's own, so walking bones in order always
			// meets a parent before its child.
			if (Description.BoneParents[Index] < -1 || Description.BoneParents[Index] >= Index || Description.BoneNames[Index].IsNone())
			{
				FFuzzInput::Fail("every bone is named and its parent comes before it", FString::Printf(TEXT("bone %d, parent %d"), Index, Description.BoneParents[Index]));
			}
		}
		// The negated greater-than catches NaN and zero, and isfinite catches infinity.
		if (!(Description.CentimetersPerUnit > 0.f) || !std::isfinite(Description.CentimetersPerUnit))
		{
			FFuzzInput::Fail("units are finite and positive", FString::Printf(TEXT("%g"), double(Description.CentimetersPerUnit)));
		}
	}

	void ReadOne(FVexorStreamDecoder& Decoder, const uint8_t* Bytes, size_t Size, uint64 Sender, FVexorSubjectDescription& Description, FVexorFrame& Frame)
	{
		// A copy of exactly the datagram's size, so that a read past its end is caught.
		std::vector<uint8_t> Datagram(Bytes, Bytes + Size);
		// The counters are taken before the read so each one's step can be checked against the
		// result.
		const FVexorStreamDecoder::FCounters Before = Decoder.GetCounters();
		const EVexorDatagramResult Result = Decoder.Read(Datagram.data(), int32(Datagram.size()), Sender, Description, Frame);
		const FVexorStreamDecoder::FCounters& After = Decoder.GetCounters();

		// The result is checked to be in range before it indexes ByResult below.
		const int32 ResultIndex = int32(Result);
		if (ResultIndex < 0 || ResultIndex >= VexorStream::NumDatagramResults)
		{
			FFuzzInput::Fail("the result is one of the results", FString::Printf(TEXT("%d"), ResultIndex));
		}
		const bool bRefused = FVexorStreamDecoder::IsRefusal(Result);
		// Every read adds one datagram and one to its result's count, and adds one to Refused,
		// Frames or Descriptions only when the result is of that kind.
		if (After.Datagrams != Before.Datagrams + 1 || After.ByResult[ResultIndex] != Before.ByResult[ResultIndex] + 1 ||
			After.Refused != Before.Refused + (bRefused ? 1 : 0) || After.Frames != Before.Frames + (Result == EVexorDatagramResult::Frame ? 1 : 0) ||
			After.Descriptions != Before.Descriptions + (Result == EVexorDatagramResult::Description ? 1 : 0))
		{
			FFuzzInput::Fail("each datagram is counted once, under its result", FVexorStreamDecoder::Describe(Result));
		}
		uint64 Total = 0;
		for (uint64 Count : After.ByResult)
		{
			Total += Count;
		}
		if (Total != After.Datagrams)
		{
			FFuzzInput::Fail("the results add up to the datagrams", FString::Printf(TEXT("%llu of %llu"), (unsigned long long)Total, (unsigned long long)After.Datagrams));
		}

		// Description and Frame are shared across every datagram of one input, so they are checked
		// only when this result says they were just filled.
		if (Result == EVexorDatagramResult::Frame)
		{
			CheckFrame(Frame);
		}
		else if (Result == EVexorDatagramResult::Description)
		{
			CheckDescription(Description);
		}
	}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	// At least the options byte is needed.
	if (Size < 1)
	{
		return 0;
	}
	const uint8_t Options = Data[0];
	FVexorStreamDecoder Decoder((Options & 1) != 0);
	FVexorSubjectDescription Description;
	FVexorFrame Frame;
	size_t Position = 1;
	if (Options & 2)
	{
		// Position is 1 and Size at least 1, so the datagram may be empty; it is read as sender 1.
		ReadOne(Decoder, Data + Position, Size - Position, 1, Description, Frame);
		return 0;
	}
	// A header needs three bytes; one or two bytes left at the end are not read.
	while (Size - Position >= 3)
	{
		// Masking to two bits gives four senders, 0 to 3.
		const uint64 Sender = Data[Position] & 3;
		// Little-endian: bytes 0x10 then 0x01 give 0x0110, a length of 272.
		const size_t Length = size_t(Data[Position + 1]) | (size_t(Data[Position + 2]) << 8);
		Position += 3;
		// A length past the input is cut to what is left: 272 with 100 bytes left reads 100, and
		// Position reaches Size so the loop ends.
		const size_t Taken = Length < Size - Position ? Length : Size - Position;
		ReadOne(Decoder, Data + Position, Taken, Sender, Description, Frame);
		Position += Taken;
	}
	return 0;
}
