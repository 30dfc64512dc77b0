// A frame rate as a fraction of frames per second, e.g. 30000/1001.
#pragma once

#include "CoreTypes.h"

struct FFrameRate
{
	FFrameRate()
		: Numerator(60000)
		, Denominator(1)
	{
	}
	FFrameRate(uint32 InNumerator, uint32 InDenominator)
		: Numerator(int32(InNumerator))
		, Denominator(int32(InDenominator))
	{
	}

	bool IsValid() const
	{
		return Denominator > 0;
	}
	double AsDecimal() const
	{
		return double(Numerator) / double(Denominator);
	}
	double AsInterval() const
	{
		return double(Denominator) / double(Numerator);
	}
	friend bool operator==(const FFrameRate& A, const FFrameRate& B)
	{
		return int64(A.Numerator) * B.Denominator == int64(B.Numerator) * A.Denominator;
	}
	friend bool operator!=(const FFrameRate& A, const FFrameRate& B)
	{
		return !(A == B);
	}

	int32 Numerator;
	int32 Denominator;
};
