// The stream decoder reading frames in a steady stream: one subject of 53 bones (the capture
// performer) or 300, and ten subjects taking turns, for either up axis. Beside it, in the same run, the
// least any reader does with a frame: copying its floats out. Frames per second per core, and the
// allocations each frame causes, counted by this program's own operator new.

#include "StreamDecoder/StreamTestWriter.h"
#include "VexorStreamDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace
{
	uint64_t Allocations = 0;

	// One place that frees, so that the compiler does not pair each delete with malloc by name.
	[[gnu::noinline]] void Release(void* Block) noexcept
	{
		std::free(Block);
	}
}

void* operator new(std::size_t Size)
{
	++Allocations;
	if (void* Block = std::malloc(Size ? Size : 1))
	{
		return Block;
	}
	throw std::bad_alloc();
}
void* operator new[](std::size_t Size)
{
	return operator new(Size);
}
void operator delete(void* Block) noexcept
{
	Release(Block);
}
void operator delete[](void* Block) noexcept
{
	Release(Block);
}
void operator delete(void* Block, std::size_t) noexcept
{
	Release(Block);
}
void operator delete[](void* Block, std::size_t) noexcept
{
	Release(Block);
}

namespace
{
	using namespace StreamTest;

	constexpr uint32_t Session = 0x5E5510A1u;

	/** Frames of Subjects subjects of Bones bones each, after their descriptions have gone to Decoder. */
	std::vector<FBytes> Prepare(FVexorStreamDecoder& Decoder, int Subjects, int Bones, uint32_t& Sequence)
	{
		FVexorSubjectDescription Description;
		FVexorFrame Frame;
		std::vector<FBytes> Frames;
		for (int Subject = 0; Subject < Subjects; ++Subject)
		{
			FDescription Skeleton = Chain("Performer" + std::to_string(Subject), Bones, "CaptureBone_");
			for (const FBytes& Part : DescriptionParts(Skeleton, Session, Sequence))
			{
				Decoder.Read(Part.data(), int32(Part.size()), 1, Description, Frame);
				++Sequence;
			}
			FFrame Sent = RestFrame(Skeleton, 1);
			Sent.bHasTimecode = true;
			Sent.RateNumerator = 120;
			Sent.RateDenominator = 1;
			for (FPose& Pose : Sent.Bones)
			{
				Pose.Rotation[0] = 0.1f;
				Pose.Rotation[1] = 0.2f;
				Pose.Rotation[2] = 0.3f;
				Pose.Rotation[3] = 0.927f;
			}
			Frames.push_back(FrameDatagram(Sent, Session, 0));
		}
		return Frames;
	}

	void SetSequence(FBytes& Datagram, uint32_t Sequence)
	{
		for (int Byte = 0; Byte < 4; ++Byte)
		{
			Datagram[12 + Byte] = uint8_t(Sequence >> (8 * Byte));
		}
	}

	void BM_Decode(benchmark::State& State)
	{
		const int Bones = int(State.range(0));
		const int Subjects = int(State.range(1));
		FVexorStreamDecoder Decoder(State.range(2) != 0);
		uint32_t Sequence = 1;
		std::vector<FBytes> Frames = Prepare(Decoder, Subjects, Bones, Sequence);
		FVexorSubjectDescription Description;
		FVexorFrame Frame;
		// The first frame sizes the output; from then on the stream is steady.
		SetSequence(Frames[0], Sequence++);
		Decoder.Read(Frames[0].data(), int32(Frames[0].size()), 1, Description, Frame);

		uint64_t FrameAllocations = 0;
		size_t Next = 0;
		int64_t Decoded = 0;
		for (auto _ : State)
		{
			FBytes& Datagram = Frames[Next];
			Next = Next + 1 == Frames.size() ? 0 : Next + 1;
			SetSequence(Datagram, Sequence++);
			// Counted around the call alone: the benchmark library allocates between runs of the loop.
			const uint64_t AllocationsBefore = Allocations;
			const EVexorDatagramResult Result = Decoder.Read(Datagram.data(), int32(Datagram.size()), 1, Description, Frame);
			FrameAllocations += Allocations - AllocationsBefore;
			Decoded += Result == EVexorDatagramResult::Frame ? 1 : 0;
			benchmark::DoNotOptimize(Frame.Transforms.GetData());
		}
		if (Decoded != int64_t(State.iterations()))
		{
			State.SkipWithError("a frame was not decoded");
		}
		State.SetItemsProcessed(int64_t(State.iterations()));
		State.counters["allocs/frame"] = double(FrameAllocations) / double(State.iterations());
		State.counters["bytes"] = double(Frames[0].size());
	}

	/** The floor: the frame's floats copied out as they are, with no checks and no conversion. */
	void BM_CopyFloats(benchmark::State& State)
	{
		const int Bones = int(State.range(0));
		FVexorStreamDecoder Unused(false);
		uint32_t Sequence = 1;
		const FBytes Datagram = Prepare(Unused, 1, Bones, Sequence)[0];
		std::vector<float> Floats(size_t(Bones) * 7);
		const size_t BonesAt = Datagram.size() - Floats.size() * sizeof(float);
		for (auto _ : State)
		{
			std::memcpy(Floats.data(), Datagram.data() + BonesAt, Floats.size() * sizeof(float));
			benchmark::DoNotOptimize(Floats.data());
			benchmark::ClobberMemory();
		}
		State.SetItemsProcessed(int64_t(State.iterations()));
	}
} // namespace

// Arguments: bones, subjects taking turns, Z-up.
BENCHMARK(BM_Decode)->ArgNames({ "bones", "subjects", "zup" })->Args({ 53, 1, 0 })->Args({ 53, 1, 1 })->Args({ 53, 10, 0 })->Args({ 300, 1, 0 })->Args({ 300, 1, 1 });
BENCHMARK(BM_CopyFloats)->ArgNames({ "bones" })->Arg(53)->Arg(300);

BENCHMARK_MAIN();
