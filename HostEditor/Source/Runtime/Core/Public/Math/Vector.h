// A 3D vector. Engine 5 made its components double precision; 4.27 keeps them float.
#pragma once

#include "CoreTypes.h"
#include "Runtime/Launch/Resources/Version.h"

struct FVector
{
#if ENGINE_MAJOR_VERSION >= 5
	typedef double FReal;
#else
	typedef float FReal;
#endif

	FReal X;
	FReal Y;
	FReal Z;

	// The engine leaves the components uninitialised here; zero them so tests see a stable value.
	FVector()
		: X(0)
		, Y(0)
		, Z(0)
	{
	}
	FVector(FReal InX, FReal InY, FReal InZ)
		: X(InX)
		, Y(InY)
		, Z(InZ)
	{
	}
	explicit FVector(EForceInit)
		: X(0)
		, Y(0)
		, Z(0)
	{
	}

	bool operator==(const FVector& V) const
	{
		return X == V.X && Y == V.Y && Z == V.Z;
	}
	bool operator!=(const FVector& V) const
	{
		return !(*this == V);
	}

	static CORE_API const FVector ZeroVector;
	static CORE_API const FVector OneVector;
};
