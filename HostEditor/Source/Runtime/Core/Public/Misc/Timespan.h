// A span of time in ticks of 100 nanoseconds.
#pragma once

#include "CoreTypes.h"

struct FTimespan
{
	FTimespan()
		: Ticks(0)
	{
	}
	explicit FTimespan(int64 InTicks)
		: Ticks(InTicks)
	{
	}

	int64 GetTicks() const
	{
		return Ticks;
	}
	double GetTotalMilliseconds() const
	{
		return double(Ticks) / 10000.0;
	}
	double GetTotalSeconds() const
	{
		return double(Ticks) / 10000000.0;
	}

	static FTimespan FromMilliseconds(double Milliseconds)
	{
		return FTimespan(int64(Milliseconds * 10000.0 + (Milliseconds >= 0 ? 0.5 : -0.5)));
	}
	static FTimespan FromSeconds(double Seconds)
	{
		return FTimespan(int64(Seconds * 10000000.0 + (Seconds >= 0 ? 0.5 : -0.5)));
	}
	static FTimespan Zero()
	{
		return FTimespan(0);
	}

private:
	int64 Ticks;
};
