/*
 * Checks that the simulator's stream transforms describe one body in the engine, whatever up axis
 * and unit scale the stream declares. RandomPose draws poses and ToStreamTransform writes them for
 * a chosen up axis and number of centimetres per unit. EngineFromStream then maps each back by the
 * format's mapping, so every combination must meet one reference. A second test pins exact values
 * for a known pose, both on the stream and back in the simulator's frame.
 */
#include "SimulatorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{
	/** The engine's pose of a stream pose, by the format's own mapping for each up axis. */
	FSimTransform EngineFromStream(const FSimTransform& S, EStreamUpAxis Up, double CentimetersPerUnit)
	{
		const FSimVector& T = S.Translation;
		const FSimQuat& Q = S.Rotation;
		const FSimVector& C = S.Scale;
		const double U = CentimetersPerUnit;
		// Y up swaps the stream's Y and Z into the engine, and swapping two axes changes
		// handedness, so the quaternion's vector part is both swapped and negated while W stays;
		// scale swaps the same way.
		if (Up == EStreamUpAxis::Y)
		{
			return FSimTransform{ { T.X * U, T.Z * U, T.Y * U }, { -Q.X, -Q.Z, -Q.Y, Q.W }, { C.X, C.Z, C.Y } };
		}
		// Z up only flips Y, a mirror in the XZ plane, so the rotation's X and Z parts change sign
		// and Y keeps it; for example stream (0, 0, 10) at 1 cm per unit stays (0, 0, 10).
		return FSimTransform{ { T.X * U, -T.Y * U, T.Z * U }, { -Q.X, Q.Y, -Q.Z, Q.W }, { C.X, C.Y, C.Z } };
	}

	// Translations get 1e-9 and the rest 1e-12, because translations reach about 100 cm and pass
	// through a unit factor of up to 100.
	void ExpectNear(const FSimTransform& A, const FSimTransform& B)
	{
		EXPECT_NEAR(A.Translation.X, B.Translation.X, 1e-9);
		EXPECT_NEAR(A.Translation.Y, B.Translation.Y, 1e-9);
		EXPECT_NEAR(A.Translation.Z, B.Translation.Z, 1e-9);
		EXPECT_NEAR(A.Rotation.X, B.Rotation.X, 1e-12);
		EXPECT_NEAR(A.Rotation.Y, B.Rotation.Y, 1e-12);
		EXPECT_NEAR(A.Rotation.Z, B.Rotation.Z, 1e-12);
		EXPECT_NEAR(A.Rotation.W, B.Rotation.W, 1e-12);
		EXPECT_NEAR(A.Scale.X, B.Scale.X, 1e-12);
		EXPECT_NEAR(A.Scale.Y, B.Scale.Y, 1e-12);
		EXPECT_NEAR(A.Scale.Z, B.Scale.Z, 1e-12);
	}

	FSimTransform RandomPose(std::mt19937& Random)
	{
		std::uniform_real_distribution<double> Value(-2.0, 2.0);
		FSimTransform Pose;
		Pose.Translation = FSimVector{ 50.0 * Value(Random), 50.0 * Value(Random), 50.0 * Value(Random) };
		Pose.Rotation = FSimQuat::FromAxisAngle(FSimVector{ Value(Random), Value(Random), Value(Random) }, Value(Random));
		// Each axis gets its own scale spread, so a scale written on the wrong axis shows up as a
		// mismatch.
		Pose.Scale = FSimVector{ 1.0 + 0.1 * Value(Random), 1.0 + 0.2 * Value(Random), 1.0 + 0.3 * Value(Random) };
		return Pose;
	}
}

TEST(StreamConventions, BothUpAxesAndBothUnitsGiveTheEnginePoseOfTheSameBody)
{
	// A fixed seed gives the same 50 poses on every run, and the trace names the failing case.
	std::mt19937 Random(7);
	for (int Case = 0; Case < 50; ++Case)
	{
		const FSimTransform Pose = RandomPose(Random);
		// The reference is the Y-up reading at 1 cm per unit; the other three combinations must
		// land on it.
		const FSimTransform Reference = EngineFromStream(ToStreamTransform(Pose, EStreamUpAxis::Y, 1.0), EStreamUpAxis::Y, 1.0);
		for (const EStreamUpAxis Up : { EStreamUpAxis::Y, EStreamUpAxis::Z })
		{
			for (const double Units : { 1.0, 100.0 })
			{
				SCOPED_TRACE(testing::Message() << "case " << Case << ", up " << int(Up) << ", cm per unit " << Units);
				ExpectNear(EngineFromStream(ToStreamTransform(Pose, Up, Units), Up, Units), Reference);
			}
		}
	}
}

TEST(StreamConventions, KnownPosesOnTheStream)
{
	// A bone 10 cm up, turned a quarter about the up axis, taller than wide.
	FSimTransform Pose;
	Pose.Translation = FSimVector{ 0.0, 10.0, 0.0 };
	// acos(-1) / 2 is a quarter turn, so the half angle is 45 degrees and both the sine and cosine
	// equal H, the square root of one half.
	Pose.Rotation = FSimQuat::FromAxisAngle(FSimVector{ 0.0, 1.0, 0.0 }, std::acos(-1.0) / 2.0);
	Pose.Scale = FSimVector{ 1.0, 2.0, 1.0 };
	const double H = std::sqrt(0.5);

	// At 100 cm per unit the 10 cm height becomes 0.1, and Y up keeps the simulator's axes.
	const FSimTransform YUp = ToStreamTransform(Pose, EStreamUpAxis::Y, 100.0);
	ExpectNear(YUp, FSimTransform{ { 0.0, 0.1, 0.0 }, { 0.0, H, 0.0, H }, { 1.0, 2.0, 1.0 } });
	// Z up moves the simulator's up axis Y onto Z, so the height, the turn axis and the doubled
	// scale all land on Z.
	const FSimTransform ZUp = ToStreamTransform(Pose, EStreamUpAxis::Z, 1.0);
	ExpectNear(ZUp, FSimTransform{ { 0.0, 0.0, 10.0 }, { 0.0, 0.0, H, H }, { 1.0, 1.0, 2.0 } });
	// In the engine: 10 cm along Z, turned about Z (the sign flips with the handedness).
	ExpectNear(EngineFromStream(ZUp, EStreamUpAxis::Z, 1.0), FSimTransform{ { 0.0, 0.0, 10.0 }, { 0.0, 0.0, -H, H }, { 1.0, 1.0, 2.0 } });

	// A file written Z up comes back into the simulator's frame unchanged.
	ExpectNear(FromZUpTransform(ZUp), Pose);
}
