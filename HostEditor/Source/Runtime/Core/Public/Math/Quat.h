// A rotation quaternion (X, Y, Z vector part, W scalar part). Engine 5 made its components double
// precision; 4.27 keeps them float.
#pragma once

#include "CoreTypes.h"
#include "Runtime/Launch/Resources/Version.h"

struct FQuat
{
#if ENGINE_MAJOR_VERSION >= 5
	typedef double FReal;
#else
	typedef float FReal;
#endif

	FReal X;
	FReal Y;
	FReal Z;
	FReal W;

	// The engine leaves the components uninitialised here; start from the identity instead.
	FQuat()
		: X(0)
		, Y(0)
		, Z(0)
		, W(1)
	{
	}
	FQuat(FReal InX, FReal InY, FReal InZ, FReal InW)
		: X(InX)
		, Y(InY)
		, Z(InZ)
		, W(InW)
	{
	}

	bool operator==(const FQuat& Q) const
	{
		return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W;
	}
	bool operator!=(const FQuat& Q) const
	{
		return !(*this == Q);
	}

	static CORE_API const FQuat Identity;
};
