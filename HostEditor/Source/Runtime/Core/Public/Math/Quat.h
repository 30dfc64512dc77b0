// A rotation quaternion (X, Y, Z, W). Engine 5 made its components double precision; 4.27 keeps them float.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

#include <cmath>

struct CORE_API FQuat
{
	typedef FVector::FReal FReal;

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
	explicit FQuat(EForceInit)
		: X(0)
		, Y(0)
		, Z(0)
		, W(1)
	{
	}
	/** A turn of AngleRad radians about the unit axis Axis. */
	FQuat(FVector Axis, FReal AngleRad)
	{
		const FReal Half = FReal(0.5) * AngleRad;
		const FReal S = std::sin(Half);
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = std::cos(Half);
	}

	bool operator==(const FQuat& Q) const
	{
		return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W;
	}
	bool operator!=(const FQuat& Q) const
	{
		return !(*this == Q);
	}
	FQuat operator*(const FQuat& Q) const
	{
		return FQuat(
			W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
	}
	FReal SizeSquared() const
	{
		return X * X + Y * Y + Z * Z + W * W;
	}
	void Normalize(FReal Tolerance = 1.e-8f)
	{
		const FReal SquareSum = SizeSquared();
		if (SquareSum >= Tolerance)
		{
			const FReal Scale = FReal(1) / std::sqrt(SquareSum);
			X *= Scale;
			Y *= Scale;
			Z *= Scale;
			W *= Scale;
		}
		else
		{
			*this = Identity;
		}
	}
	bool IsNormalized() const
	{
		return std::fabs(FReal(1) - SizeSquared()) < FReal(0.01);
	}
	/** True when both are the same rotation within the tolerance, either sign. */
	bool Equals(const FQuat& Q, FReal Tolerance = 1.e-4f) const
	{
		return (std::fabs(X - Q.X) <= Tolerance && std::fabs(Y - Q.Y) <= Tolerance && std::fabs(Z - Q.Z) <= Tolerance && std::fabs(W - Q.W) <= Tolerance) || (std::fabs(X + Q.X) <= Tolerance && std::fabs(Y + Q.Y) <= Tolerance && std::fabs(Z + Q.Z) <= Tolerance && std::fabs(W + Q.W) <= Tolerance);
	}
	/** The opposite turn; the quaternion must be a unit one. */
	FQuat Inverse() const
	{
		return FQuat(-X, -Y, -Z, W);
	}
	FVector RotateVector(FVector V) const
	{
		// v' = v + 2w(q x v) + 2 q x (q x v)
		const FVector Q(X, Y, Z);
		const FVector T = FVector::CrossProduct(Q, V) * FReal(2);
		return V + (T * W) + FVector::CrossProduct(Q, T);
	}
	FString ToString() const;

	static const FQuat Identity;
};
