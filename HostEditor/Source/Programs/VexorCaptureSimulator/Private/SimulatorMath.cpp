/*
 * Provides quaternion arithmetic and the mapping from Y-up, centimetre poses to the stream's up
 * axis and unit, plus the inverse axis mapping for Z-up input.
 */
#include "SimulatorMath.h"

#include <cmath>

// The axis does not have to be unit length; dividing the sine by its length normalises it. For
// example, axis (0,0,2) at pi gives (0,0,1,0). A zero axis gives the default quaternion.
FSimQuat FSimQuat::FromAxisAngle(const FSimVector& Axis, double Radians)
{
	const double Length = std::sqrt(Axis.X * Axis.X + Axis.Y * Axis.Y + Axis.Z * Axis.Z);
	if (Length == 0.0)
	{
		return FSimQuat();
	}
	const double S = std::sin(Radians * 0.5) / Length;
	return FSimQuat{ Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Radians * 0.5) };
}

// Hamilton product with W stored last; A*B rotates by B first, then by A.
FSimQuat FSimQuat::operator*(const FSimQuat& B) const
{
	return FSimQuat{
		W * B.X + X * B.W + Y * B.Z - Z * B.Y,
		W * B.Y - X * B.Z + Y * B.W + Z * B.X,
		W * B.Z + X * B.Y - Y * B.X + Z * B.W,
		W * B.W - X * B.X - Y * B.Y - Z * B.Z
	};
}

FSimVector FSimQuat::Rotate(const FSimVector& V) const
{
	// Computes q v q* with the conjugate; this is a pure rotation only when q is unit length.
	const FSimQuat Result = *this * FSimQuat{ V.X, V.Y, V.Z, 0.0 } * FSimQuat{ -X, -Y, -Z, W };
	return FSimVector{ Result.X, Result.Y, Result.Z };
}

// Translations are divided by CentimetersPerUnit: at 100, 150 cm becomes 1.5. For Z up, (x,y,z)
// maps to (x,-z,y), the quaternion's vector part is mapped the same way and scale swaps Y and Z
// without any sign change.
FSimTransform ToStreamTransform(const FSimTransform& Pose, EStreamUpAxis UpAxis, double CentimetersPerUnit)
{
	const double Units = 1.0 / CentimetersPerUnit;
	const FSimVector& T = Pose.Translation;
	const FSimQuat& Q = Pose.Rotation;
	const FSimVector& S = Pose.Scale;
	if (UpAxis == EStreamUpAxis::Y)
	{
		return FSimTransform{ FSimVector{ T.X * Units, T.Y * Units, T.Z * Units }, Q, S };
	}
	return FSimTransform{
		FSimVector{ T.X * Units, -T.Z * Units, T.Y * Units },
		FSimQuat{ Q.X, -Q.Z, Q.Y, Q.W },
		FSimVector{ S.X, S.Z, S.Y }
	};
}

// Inverse of the Z-up branch above without the unit change: (x,-z,y) maps back to (x,y,z). Scale
// swaps Y and Z again.
FSimTransform FromZUpTransform(const FSimTransform& Pose)
{
	const FSimVector& T = Pose.Translation;
	const FSimQuat& Q = Pose.Rotation;
	const FSimVector& S = Pose.Scale;
	return FSimTransform{
		FSimVector{ T.X, T.Z, -T.Y },
		FSimQuat{ Q.X, Q.Z, -Q.Y, Q.W },
		FSimVector{ S.X, S.Z, S.Y }
	};
}
