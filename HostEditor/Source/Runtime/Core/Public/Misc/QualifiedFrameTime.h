// A frame time together with the rate it counts at.
#pragma once

#include "CoreTypes.h"
#include "Misc/FrameRate.h"
#include "Misc/FrameTime.h"
#include "Misc/Timecode.h"

struct FQualifiedFrameTime
{
	FQualifiedFrameTime()
		: Time(0)
		, Rate(24, 1)
	{
	}
	FQualifiedFrameTime(const FFrameTime& InTime, const FFrameRate& InRate)
		: Time(InTime)
		, Rate(InRate)
	{
	}
	FQualifiedFrameTime(const FTimecode& InTimecode, const FFrameRate& InRate)
		: Time(InTimecode.ToFrameNumber(InRate))
		, Rate(InRate)
	{
	}

	double AsSeconds() const
	{
		return Time.AsDecimal() / Rate.AsDecimal();
	}
	FTimecode ToTimecode() const
	{
		return FTimecode::FromFrameNumber(Time.GetFrame(), Rate);
	}

	FFrameTime Time;
	FFrameRate Rate;
};
