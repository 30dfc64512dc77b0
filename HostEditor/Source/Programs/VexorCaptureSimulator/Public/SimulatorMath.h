// Poses as the simulator holds them: right-handed, Y up, centimetres, and their form on the stream.
#pragma once

#include <cstdint>

struct FSimVector
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
};

struct FSimQuat
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 1.0;

	static FSimQuat FromAxisAngle(const FSimVector& Axis, double Radians);
	/** The rotation that applies B first, then this. */
	FSimQuat operator*(const FSimQuat& B) const;
	FSimVector Rotate(const FSimVector& V) const;
};

struct FSimTransform
{
	FSimVector Translation;
	FSimQuat Rotation;
	FSimVector Scale{ 1.0, 1.0, 1.0 };
};

/** The up axis a stream's data is written in (the description's byte). */
enum class EStreamUpAxis : uint8_t
{
	Y = 1,
	Z = 2,
};

/**
 * A pose of the simulator's frame (right-handed, Y up, centimetres) as the stream carries it: in the
 * chosen up axis, still right-handed, in stream units. Z up turns the Y-up frame a quarter turn about
 * X, a proper rotation, so a quaternion's vector part maps as a position does.
 */
FSimTransform ToStreamTransform(const FSimTransform& Pose, EStreamUpAxis UpAxis, double CentimetersPerUnit);

/** A pose of a right-handed Z-up frame in the simulator's Y-up frame (the inverse turn). */
FSimTransform FromZUpTransform(const FSimTransform& Pose);
