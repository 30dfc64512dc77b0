// Hours, minutes, seconds and frames, as a timecode generator stamps them.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/FrameNumber.h"
#include "Misc/FrameRate.h"

struct FTimecode
{
	FTimecode()
		: Hours(0)
		, Minutes(0)
		, Seconds(0)
		, Frames(0)
		, bDropFrameFormat(false)
	{
	}
	FTimecode(int32 InHours, int32 InMinutes, int32 InSeconds, int32 InFrames, bool bInDropFrame)
		: Hours(InHours)
		, Minutes(InMinutes)
		, Seconds(InSeconds)
		, Frames(InFrames)
		, bDropFrameFormat(bInDropFrame)
	{
	}

	/** Non-drop-frame counting at the rate's whole frames per second (drop-frame timecode is not read by the host). */
	FFrameNumber ToFrameNumber(const FFrameRate& InFrameRate) const
	{
		const int32 FramesPerSecond = int32(InFrameRate.AsDecimal() + 0.999999);
		return FFrameNumber(((Hours * 60 + Minutes) * 60 + Seconds) * FramesPerSecond + Frames);
	}
	static FTimecode FromFrameNumber(const FFrameNumber& InFrameNumber, const FFrameRate& InFrameRate)
	{
		const int32 FramesPerSecond = int32(InFrameRate.AsDecimal() + 0.999999);
		if (FramesPerSecond <= 0)
		{
			return FTimecode();
		}
		const int32 TotalSeconds = InFrameNumber.Value / FramesPerSecond;
		return FTimecode(TotalSeconds / 3600, (TotalSeconds / 60) % 60, TotalSeconds % 60, InFrameNumber.Value % FramesPerSecond, false);
	}
	FString ToString() const
	{
		return FString::Printf(TEXT("%02d:%02d:%02d:%02d"), Hours, Minutes, Seconds, Frames);
	}
	friend bool operator==(const FTimecode& A, const FTimecode& B)
	{
		return A.Hours == B.Hours && A.Minutes == B.Minutes && A.Seconds == B.Seconds && A.Frames == B.Frames;
	}

	int32 Hours;
	int32 Minutes;
	int32 Seconds;
	int32 Frames;
	bool bDropFrameFormat;
};
