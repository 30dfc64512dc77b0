// A whole frame number at some frame rate.
#pragma once

#include "CoreTypes.h"

struct FFrameNumber
{
	FFrameNumber()
		: Value(0)
	{
	}
	FFrameNumber(int32 InValue)
		: Value(InValue)
	{
	}

	friend bool operator==(FFrameNumber A, FFrameNumber B)
	{
		return A.Value == B.Value;
	}
	friend bool operator!=(FFrameNumber A, FFrameNumber B)
	{
		return A.Value != B.Value;
	}

	int32 Value;
};
