// A 2D vector. Engine 5 made its components double precision; 4.27 keeps them float.
#pragma once

#include "CoreTypes.h"
#include "Runtime/Launch/Resources/Version.h"

struct FVector2D
{
#if ENGINE_MAJOR_VERSION >= 5
	typedef double FReal;
#else
	typedef float FReal;
#endif

	FReal X;
	FReal Y;

	FVector2D()
		: X(0)
		, Y(0)
	{
	}
	FVector2D(FReal InX, FReal InY)
		: X(InX)
		, Y(InY)
	{
	}
	explicit FVector2D(EForceInit)
		: X(0)
		, Y(0)
	{
	}

	FVector2D operator+(const FVector2D& V) const
	{
		return FVector2D(X + V.X, Y + V.Y);
	}
	FVector2D operator-(const FVector2D& V) const
	{
		return FVector2D(X - V.X, Y - V.Y);
	}
	FVector2D operator*(FReal Scale) const
	{
		return FVector2D(X * Scale, Y * Scale);
	}
	bool operator==(const FVector2D& V) const
	{
		return X == V.X && Y == V.Y;
	}
	bool operator!=(const FVector2D& V) const
	{
		return !(*this == V);
	}
	bool IsZero() const
	{
		return X == 0 && Y == 0;
	}

	static CORE_API const FVector2D ZeroVector;
	static CORE_API const FVector2D UnitVector;
};
