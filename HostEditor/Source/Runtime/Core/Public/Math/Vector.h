// A 3D vector. Engine 5 made its components double precision; 4.27 keeps them float.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Runtime/Launch/Resources/Version.h"

#include <cmath>

struct CORE_API FVector
{
#if ENGINE_MAJOR_VERSION >= 5
	typedef double FReal;
#else
	typedef float FReal;
#endif

	FReal X;
	FReal Y;
	FReal Z;

	/** Leaves the components unset, as the engine's default constructor does; zeroed here for safety. */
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
	explicit FVector(FReal InF)
		: X(InF)
		, Y(InF)
		, Z(InF)
	{
	}
	explicit FVector(EForceInit)
		: X(0)
		, Y(0)
		, Z(0)
	{
	}

	FVector operator+(const FVector& V) const
	{
		return FVector(X + V.X, Y + V.Y, Z + V.Z);
	}
	FVector operator-(const FVector& V) const
	{
		return FVector(X - V.X, Y - V.Y, Z - V.Z);
	}
	FVector operator*(FReal Scale) const
	{
		return FVector(X * Scale, Y * Scale, Z * Scale);
	}
	bool operator==(const FVector& V) const
	{
		return X == V.X && Y == V.Y && Z == V.Z;
	}
	bool operator!=(const FVector& V) const
	{
		return !(*this == V);
	}
	bool Equals(const FVector& V, FReal Tolerance = 1.e-4f) const
	{
		return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance && std::fabs(Z - V.Z) <= Tolerance;
	}
	FReal Size() const
	{
		return std::sqrt(X * X + Y * Y + Z * Z);
	}
	static FVector CrossProduct(const FVector& A, const FVector& B)
	{
		return FVector(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X);
	}
	FString ToString() const;

	static const FVector ZeroVector;
	static const FVector OneVector;
};
