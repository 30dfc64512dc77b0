// When each frame is due: exact times from the start, so that no error adds up over a long run.
#pragma once

#include <cstdint>

class FFrameSchedule
{
public:
	explicit FFrameSchedule(uint32_t InRate)
		: Rate(InRate)
	{
	}

	/** Nanoseconds from the start at which frame Tick is due: the exact time, rounded down. */
	int64_t DueNanoseconds(uint64_t Tick) const
	{
		return int64_t((Tick / Rate) * NanosecondsPerSecond + (Tick % Rate) * NanosecondsPerSecond / Rate);
	}

	/** The number of frames due by Elapsed nanoseconds from the start (the first frame is due at 0). */
	uint64_t TicksDueBy(int64_t Elapsed) const
	{
		if (Elapsed < 0)
		{
			return 0;
		}
		const uint64_t Whole = uint64_t(Elapsed) / NanosecondsPerSecond;
		const uint64_t Rest = uint64_t(Elapsed) % NanosecondsPerSecond;
		// Frame k of a second is due at floor(k * 1e9 / Rate), which is at most Rest while
		// k * 1e9 < (Rest + 1) * Rate.
		return Whole * Rate + ((Rest + 1) * Rate + NanosecondsPerSecond - 1) / NanosecondsPerSecond;
	}

	uint32_t GetRate() const { return Rate; }

private:
	static constexpr uint64_t NanosecondsPerSecond = 1000000000ull;
	uint32_t Rate = 60;
};
