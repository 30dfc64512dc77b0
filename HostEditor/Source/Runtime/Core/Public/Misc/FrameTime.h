// A frame number with a fraction of a frame.
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameNumber.h"

struct FFrameTime
{
	FFrameTime()
		: FrameNumber(0)
		, SubFrame(0.f)
	{
	}
	FFrameTime(int32 InFrameNumber)
		: FrameNumber(InFrameNumber)
		, SubFrame(0.f)
	{
	}
	FFrameTime(FFrameNumber InFrameNumber)
		: FrameNumber(InFrameNumber)
		, SubFrame(0.f)
	{
	}
	FFrameTime(FFrameNumber InFrameNumber, float InSubFrame)
		: FrameNumber(InFrameNumber)
		, SubFrame(InSubFrame)
	{
	}

	FFrameNumber GetFrame() const
	{
		return FrameNumber;
	}
	float GetSubFrame() const
	{
		return SubFrame;
	}
	double AsDecimal() const
	{
		return double(FrameNumber.Value) + SubFrame;
	}

	FFrameNumber FrameNumber;

private:
	float SubFrame;
};
