// Frames in the engine's terms: both axis conversions on known poses, units, scale, normalised
// rotations, timecode, names, and the frame's storage reused.
#include "StreamDecoder/StreamDecoderTest.h"
#include "Templates/UniquePtr.h"

#include <array>
#include <cmath>
#include <random>

using namespace StreamTest;

namespace
{
	using FVec = std::array<double, 3>;
	using FQ = std::array<double, 4>;

	// Cosine and sine of an eighth turn, so a quaternion written {…, Half, …, Half} in the cases
	// below is a quarter turn about one axis.
	const float Half = std::sqrt(0.5f);

	/** The stream's right-handed rotation of a vector, done the textbook way. */
	FVec Rotate(const FQ& Q, const FVec& V)
	{
		// Q is read as (x, y, z, w) with its vector part in U; the result is V + w*T2 + U × T2
		// with T2 = 2(U × V), the expanded form of q v q* for a unit quaternion, so Q must be
		// normalised for this to be a pure rotation.
		const FVec U = { Q[0], Q[1], Q[2] };
		auto Cross = [](const FVec& A, const FVec& B)
		{ return FVec{ A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0] }; };
		const FVec T = Cross(U, V);
		const FVec T2 = { 2 * T[0], 2 * T[1], 2 * T[2] };
		const FVec C = Cross(U, T2);
		return { V[0] + Q[3] * T2[0] + C[0], V[1] + Q[3] * T2[1] + C[1], V[2] + Q[3] * T2[2] + C[2] };
	}

	/** The engine's rotation of a vector by a quaternion: the same formula in its left-handed frame. */
	FVec RotateEngine(const FQuat& Q, const FVec& V)
	{
		// Puts the engine's X, Y, Z, W into the (x, y, z, w) layout Rotate expects, widening each
		// component to double.
		return Rotate({ double(Q.X), double(Q.Y), double(Q.Z), double(Q.W) }, V);
	}

	// Maps a stream vector into engine axes: Z-up negates y, so (1, 2, 3) becomes (1, -2, 3); Y-up
	// swaps y and z, so (1, 2, 3) becomes (1, 3, 2). Both are mirrorings, which is why the
	// expected rotations below change the signs of their axes.
	FVec ToEngine(bool bIsZUp, const FVec& V)
	{
		return bIsZUp ? FVec{ V[0], -V[1], V[2] } : FVec{ V[0], V[2], V[1] };
	}

	// Compares component by component; the default tolerance of 1e-4 leaves room for float
	// rounding in results near 100 centimetres.
	void ExpectVector(const FVector& Actual, const FVec& Expected, double Tolerance = 1e-4)
	{
		EXPECT_NEAR(double(Actual.X), Expected[0], Tolerance);
		EXPECT_NEAR(double(Actual.Y), Expected[1], Tolerance);
		EXPECT_NEAR(double(Actual.Z), Expected[2], Tolerance);
	}

	// Components are compared directly, so a quaternion and its negation do not match even though
	// they are the same rotation; expected values must carry the sign the decoder gives.
	void ExpectQuat(const FQuat& Actual, const FQ& Expected)
	{
		EXPECT_NEAR(double(Actual.X), Expected[0], 1e-6);
		EXPECT_NEAR(double(Actual.Y), Expected[1], 1e-6);
		EXPECT_NEAR(double(Actual.Z), Expected[2], 1e-6);
		EXPECT_NEAR(double(Actual.W), Expected[3], 1e-6);
	}

	// One row of the known-pose table: the stream pose fed in under the given up axis, then the
	// centimetre translation, rotation and scale the engine transform must show.
	struct FPoseCase
	{
		const char* What;
		bool bIsZUp;
		FPose Pose;
		FVec Translation;
		FQ Rotation;
		FVec Scale;
	};

	// Narrows the double inputs to the pose's float fields; scale defaults to unit so that rows
	// testing only translation or rotation can leave it out.
	FPose MakePose(FVec T, FQ Q, FVec S = { 1, 1, 1 })
	{
		FPose Pose;
		for (int Index = 0; Index < 3; ++Index)
		{
			Pose.Translation[Index] = float(T[Index]);
			Pose.Scale[Index] = float(S[Index]);
		}
		for (int Index = 0; Index < 4; ++Index)
		{
			Pose.Rotation[Index] = float(Q[Index]);
		}
		return Pose;
	}

	// Swaps in its own decoder for each pose, while the decoded results still land in the base
	// fixture's Description and Frame.
	class FConversionTest : public FStreamDecoderTest
	{
	protected:
		/** One bone, stream in metres, decoded by a decoder with the given up axis. */
		const FTransform& DecodeOne(bool bIsZUp, const FPose& Pose, bool bHasScale)
		{
			// A fresh decoder on each call means sequence numbers 1 and 2 read as new every time,
			// and no description from an earlier call remains.
			Converter = MakeUnique<FVexorStreamDecoder>(bIsZUp);
			FDescription Skeleton = Chain("Performer", 1);
			// Bit 0 of the flags puts per-bone scale in the stream; without it every bone keeps
			// unit scale, as the units test shows.
			Skeleton.Flags = bHasScale ? 1 : 0;
			// Up axis code 1 is y and 2 is z, chosen to agree with the flag given to the decoder's
			// constructor.
			Skeleton.UpAxis = bIsZUp ? 2 : 1;
			// A one-bone chain needs only the first description part.
			EXPECT_EQ(Feed(*Converter, DescriptionParts(Skeleton, Session, 1)[0]), EVexorDatagramResult::Description);
			FFrame One = RestFrame(Skeleton, 1);
			One.Bones[0] = Pose;
			EXPECT_EQ(Feed(*Converter, FrameDatagram(One, Session, 2)), EVexorDatagramResult::Frame);
			// The reference points into the fixture's Frame, so it stays valid only until the next
			// datagram is decoded, which the next DecodeOne call does.
			return Frame.Transforms[0];
		}

		// Owns the decoder for the current call; assigning a new one destroys the previous one.
		TUniquePtr<FVexorStreamDecoder> Converter;
	};
} // namespace

TEST_F(FConversionTest, ConvertsKnownPosesForEitherUpAxis)
{
	const FQ Identity = { 0, 0, 0, 1 };
	// Unit translations show the axis mapping and the factor of 100 from metres to centimetres.
	// Scales swap with the axes but never change sign. Rotations mirror, so stream (x, y, z, w)
	// becomes (-x, -z, -y, w) for Y-up and (-x, y, -z, w) for Z-up. The last three rows expect
	// normalisation: {0,0,0,2} becomes identity; {1e-30,0,0,1e-30} becomes the mirrored quarter
	// turn about x; four equal components of 3e38 become (0.5, 0.5, 0.5, 0.5), then (-0.5, -0.5,
	// -0.5, 0.5).
	const std::vector<FPoseCase> Cases = {
		{ "Y-up: along x", false, MakePose({ 1, 0, 0 }, Identity), { 100, 0, 0 }, Identity, { 1, 1, 1 } },
		{ "Y-up: along y (up)", false, MakePose({ 0, 1, 0 }, Identity), { 0, 0, 100 }, Identity, { 1, 1, 1 } },
		{ "Y-up: along z", false, MakePose({ 0, 0, 1 }, Identity), { 0, 100, 0 }, Identity, { 1, 1, 1 } },
		{ "Z-up: along x", true, MakePose({ 1, 0, 0 }, Identity), { 100, 0, 0 }, Identity, { 1, 1, 1 } },
		{ "Z-up: along y", true, MakePose({ 0, 1, 0 }, Identity), { 0, -100, 0 }, Identity, { 1, 1, 1 } },
		{ "Z-up: along z (up)", true, MakePose({ 0, 0, 1 }, Identity), { 0, 0, 100 }, Identity, { 1, 1, 1 } },
		// A quarter turn about the up axis, counter-clockwise seen from above in the stream, is a
		// quarter turn about the engine's Z the other way round.
		{ "Y-up: quarter turn about up", false, MakePose({ 0, 0, 0 }, { 0, Half, 0, Half }), { 0, 0, 0 }, { 0, 0, -Half, Half }, { 1, 1, 1 } },
		{ "Z-up: quarter turn about up", true, MakePose({ 0, 0, 0 }, { 0, 0, Half, Half }), { 0, 0, 0 }, { 0, 0, -Half, Half }, { 1, 1, 1 } },
		{ "Y-up: quarter turn about x", false, MakePose({ 0, 0, 0 }, { Half, 0, 0, Half }), { 0, 0, 0 }, { -Half, 0, 0, Half }, { 1, 1, 1 } },
		{ "Z-up: quarter turn about y", true, MakePose({ 0, 0, 0 }, { 0, Half, 0, Half }), { 0, 0, 0 }, { 0, Half, 0, Half }, { 1, 1, 1 } },
		{ "Y-up: scale", false, MakePose({ 0, 0, 0 }, Identity, { 2, 3, 4 }), { 0, 0, 0 }, Identity, { 2, 4, 3 } },
		{ "Z-up: scale", true, MakePose({ 0, 0, 0 }, Identity, { 2, 3, 4 }), { 0, 0, 0 }, Identity, { 2, 3, 4 } },
		{ "unnormalised rotation", false, MakePose({ 0, 0, 0 }, { 0, 0, 0, 2 }), { 0, 0, 0 }, Identity, { 1, 1, 1 } },
		{ "tiny rotation", false, MakePose({ 0, 0, 0 }, { 1e-30, 0, 0, 1e-30 }), { 0, 0, 0 }, { -Half, 0, 0, Half }, { 1, 1, 1 } },
		{ "huge rotation", false, MakePose({ 0, 0, 0 }, { 3e38, 3e38, 3e38, 3e38 }), { 0, 0, 0 }, { -0.5, -0.5, -0.5, 0.5 }, { 1, 1, 1 } },
	};
	// Each row runs through DecodeOne with scale enabled, so the scale column is checked as well.
	for (const FPoseCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		const FTransform& Bone = DecodeOne(Case.bIsZUp, Case.Pose, true);
		ExpectVector(Bone.GetTranslation(), Case.Translation);
		ExpectQuat(Bone.GetRotation(), Case.Rotation);
		ExpectVector(Bone.GetScale3D(), Case.Scale);
	}
}

TEST_F(FConversionTest, RotatesInTheEngineAsTheStreamRotates)
{
	// The fixed seed keeps the 20 random trials for each up axis the same on every run.
	std::mt19937 Random(7);
	std::uniform_real_distribution<float> Unit(-1.f, 1.f);
	for (bool bIsZUp : { false, true })
	{
		for (int Trial = 0; Trial < 20; ++Trial)
		{
			FQ Q = { Unit(Random), Unit(Random), Unit(Random), Unit(Random) };
			// Dividing by the length makes Q a unit quaternion, which Rotate's formula needs.
			const double Length = std::sqrt(Q[0] * Q[0] + Q[1] * Q[1] + Q[2] * Q[2] + Q[3] * Q[3]);
			for (double& Component : Q)
			{
				Component /= Length;
			}
			const FVec V = { Unit(Random), Unit(Random), Unit(Random) };
			// Scale is turned off because only the rotation is compared.
			const FTransform& Bone = DecodeOne(bIsZUp, MakePose({ 0, 0, 0 }, Q), false);
			SCOPED_TRACE(Trial);
			// This line rotates in the stream and then converts; the next converts first and then
			// rotates in the engine by the decoded quaternion. Equal results show that the
			// conversion agrees with rotation for arbitrary turns, not only for the table's
			// quarter turns.
			const FVec Expected = ToEngine(bIsZUp, Rotate(Q, V));
			const FVec Actual = RotateEngine(Bone.GetRotation(), ToEngine(bIsZUp, V));
			for (int Index = 0; Index < 3; ++Index)
			{
				EXPECT_NEAR(Actual[Index], Expected[Index], 1e-5);
			}
		}
	}
}

TEST_F(FConversionTest, AppliesTheDescriptionsUnitsAndScaleFlag)
{
	FDescription Skeleton = Chain("Prop", 2);
	// Each stream unit is 2.54 centimetres.
	Skeleton.CentimetersPerUnit = 2.54f;
	ASSERT_EQ(Describe(Skeleton), EVexorDatagramResult::Description);
	// The chain leaves the scale flag clear and the up axis at y, and the description reports
	// both.
	EXPECT_FALSE(Description.bHasScale);
	EXPECT_FALSE(Description.bServerIsZUp);
	EXPECT_FLOAT_EQ(Description.CentimetersPerUnit, 2.54f);
	FFrame Sent = RestFrame(Skeleton, 1);
	// The Y-up swap and then the units give (10, 20, 30) → (10, 30, 20) × 2.54 = (25.4, 76.2,
	// 50.8). The scale of 5 never shows because the description carries no scale.
	Sent.Bones[1] = MakePose({ 10, 20, 30 }, { 0, 0, 0, 1 }, { 5, 5, 5 });
	ASSERT_EQ(SendFrame(Sent), EVexorDatagramResult::Frame);
	// Without scale in the stream, every bone keeps unit scale.
	ExpectVector(Frame.Transforms[1].GetTranslation(), { 25.4, 76.2, 50.8 });
	ExpectVector(Frame.Transforms[1].GetScale3D(), { 1, 1, 1 });
}

TEST_F(FStreamDecoderTest, PassesFrameDetailsThrough)
{
	// The subject name is given as UTF-8 bytes and split into two literals so that the hex escape
	// does not run into the following letters. The check below expects the decoder to turn it into
	// the equivalent engine name.
	FDescription Skeleton = Chain("Sch\xC3\xA4"
								  "fer \xF0\x9F\x98\x80",
		2);
	Skeleton.UpAxis = 2;
	ASSERT_EQ(Describe(Skeleton), EVexorDatagramResult::Description);
	EXPECT_TRUE(Description.bServerIsZUp);
	EXPECT_TRUE(Description.SubjectName == FName(TEXT("Sch\u00e4fer \U0001F600")));

	FFrame Sent = RestFrame(Skeleton, 4242);
	Sent.CaptureTime = 12345.678;
	Sent.bHasTimecode = true;
	// The four bytes are hours, minutes, seconds and frames, in the order the checks below read
	// them; 30000/1001 is the frame rate as a fraction.
	const uint8_t Timecode[4] = { 10, 20, 30, 23 };
	std::copy(Timecode, Timecode + 4, Sent.Timecode);
	Sent.RateNumerator = 30000;
	Sent.RateDenominator = 1001;
	ASSERT_EQ(SendFrame(Sent), EVexorDatagramResult::Frame);
	EXPECT_TRUE(Frame.SubjectName == Description.SubjectName);
	EXPECT_EQ(Frame.DescriptionId, 1u);
	EXPECT_EQ(Frame.FrameNumber, 4242u);
	EXPECT_DOUBLE_EQ(Frame.CaptureTime, 12345.678);
	EXPECT_TRUE(Frame.bHasTimecode);
	EXPECT_EQ(Frame.Hours, 10);
	EXPECT_EQ(Frame.Minutes, 20);
	EXPECT_EQ(Frame.Seconds, 30);
	EXPECT_EQ(Frame.Frames, 23);
	EXPECT_EQ(Frame.RateNumerator, 30000u);
	EXPECT_EQ(Frame.RateDenominator, 1001u);

	Sent.bHasTimecode = false;
	ASSERT_EQ(SendFrame(Sent), EVexorDatagramResult::Frame);
	// Clearing the flag must also clear the earlier frame's timecode and reset the rate to 0/1, so
	// nothing carries over in the reused Frame.
	EXPECT_FALSE(Frame.bHasTimecode);
	EXPECT_EQ(Frame.Hours, 0);
	EXPECT_EQ(Frame.RateNumerator, 0u);
	EXPECT_EQ(Frame.RateDenominator, 1u);
}

TEST_F(FStreamDecoderTest, ReusesTheFramesStorage)
{
	// Two subjects are described side by side, one with 53 bones and one with 3.
	const FDescription Large = Chain("Performer", 53);
	const FDescription Small = Chain("Prop", 3);
	ASSERT_EQ(Describe(Large), EVexorDatagramResult::Description);
	ASSERT_EQ(Describe(Small), EVexorDatagramResult::Description);
	ASSERT_EQ(SendFrame(RestFrame(Large, 1)), EVexorDatagramResult::Frame);
	// The storage of the first, larger frame; every later frame must reuse it.
	const FTransform* Storage = Frame.Transforms.GetData();
	for (uint32_t Number = 2; Number < 50; ++Number)
	{
		// Odd numbers send the 3-bone frame and even numbers the 53-bone one, so the array keeps
		// shrinking and growing back to 53 without moving.
		ASSERT_EQ(SendFrame(RestFrame(Number % 2 ? Small : Large, Number)), EVexorDatagramResult::Frame);
		EXPECT_EQ(Frame.Transforms.Num(), Number % 2 ? 3 : 53);
		EXPECT_EQ(Frame.Transforms.GetData(), Storage);
	}
}
