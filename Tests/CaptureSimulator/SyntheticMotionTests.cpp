/*
 * Checks that the synthetic performer uses the capture bone names and hierarchy, stays a plausible
 * standing body in every frame, and moves. GlobalPositions turns each frame's local transforms
 * into positions by walking the bones in index order. The tests then compare those positions in
 * the performer's Y-up, centimetre space.
 */
#include "CaptureBoneMatching.h"
#include "MotionClip.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
	/** Each bone's place in the performer's space (Y up, centimetres) for one pose. */
	std::vector<FSimVector> GlobalPositions(const FMotionClip& Clip, const std::vector<FSimTransform>& Pose)
	{
		std::vector<FSimVector> Positions(Pose.size());
		std::vector<FSimQuat> Rotations(Pose.size());
		// Bones are taken in index order, so each parent must come before its children for its
		// position and rotation to be ready; scale plays no part.
		for (size_t Bone = 0; Bone < Pose.size(); ++Bone)
		{
			const int32_t Parent = Clip.BoneParents[Bone];
			if (Parent < 0)
			{
				Positions[Bone] = Pose[Bone].Translation;
				Rotations[Bone] = Pose[Bone].Rotation;
				continue;
			}
			// A child's offset is turned by its parent's accumulated rotation and added to the
			// parent's position, and rotations compose with the parent's first.
			const FSimVector Offset = Rotations[size_t(Parent)].Rotate(Pose[Bone].Translation);
			const FSimVector& Base = Positions[size_t(Parent)];
			Positions[Bone] = FSimVector{ Base.X + Offset.X, Base.Y + Offset.Y, Base.Z + Offset.Z };
			Rotations[Bone] = Rotations[size_t(Parent)] * Pose[Bone].Rotation;
		}
		return Positions;
	}
}

TEST(SyntheticMotion, ThePerformerIsABodyOnCaptureNamesStandingOnTheGround)
{
	const FMotionClip Clip = MakeSyntheticPerformer(120);
	ASSERT_EQ(Clip.BoneNames, std::vector<std::string>(CaptureBoneNames.begin(), CaptureBoneNames.end()));
	// Index gives a bone's place in the name list, and ParentOf reports "(root)" for a negative
	// parent.
	const auto Index = [&Clip](const char* Name)
	{ return size_t(std::find(Clip.BoneNames.begin(), Clip.BoneNames.end(), Name) - Clip.BoneNames.begin()); };
	const auto ParentOf = [&Clip, &Index](const char* Name)
	{ return Clip.BoneParents[Index(Name)] < 0 ? std::string("(root)") : Clip.BoneNames[size_t(Clip.BoneParents[Index(Name)])]; };
	const std::pair<const char*, const char*> Chains[] = {
		{ "Hips", "(root)" },
		{ "Spine", "Hips" },
		{ "Head", "Neck" },
		{ "LeftShoulder", "Spine3" },
		{ "RightArm", "RightShoulder" },
		{ "LeftHand", "LeftForeArm" },
		{ "RightUpLeg", "Hips" },
		{ "LeftToeBase", "LeftFoot" },
		{ "LeftHandThumb1", "LeftHand" },
		{ "RightHandPinky1", "RightHand" },
		{ "RightHandPinky3", "RightHandPinky2" },
		{ "LeftHandIndex2", "LeftHandIndex1" },
	};
	for (const auto& [Bone, Parent] : Chains)
	{
		EXPECT_EQ(ParentOf(Bone), Parent) << Bone;
	}
	// A whole cycle at 120 Hz, so the loop has no seam.
	ASSERT_EQ(Clip.Frames.size(), 144u);
	for (size_t Frame = 0; Frame < Clip.Frames.size(); ++Frame)
	{
		const std::vector<FSimVector> P = GlobalPositions(Clip, Clip.Frames[Frame]);
		SCOPED_TRACE(testing::Message() << "frame " << Frame);
		for (const char* Foot : { "LeftFoot", "RightFoot", "LeftToeBase", "RightToeBase" })
		{
			// In every frame, feet and toes stay between just below the ground and 35 cm up, and
			// the head between 150 and 175 cm.
			EXPECT_GT(P[Index(Foot)].Y, -1.0) << Foot;
			EXPECT_LT(P[Index(Foot)].Y, 35.0) << Foot;
		}
		EXPECT_GT(P[Index("Head")].Y, 150.0);
		EXPECT_LT(P[Index("Head")].Y, 175.0);
		// Arms hang: hands well below the shoulders, on their own side (the performer's left is +X).
		EXPECT_LT(P[Index("LeftHand")].Y, P[Index("LeftShoulder")].Y - 30.0);
		EXPECT_LT(P[Index("RightHand")].Y, P[Index("RightShoulder")].Y - 30.0);
		EXPECT_GT(P[Index("LeftHand")].X, 5.0);
		EXPECT_LT(P[Index("RightHand")].X, -5.0);
		// Fingers go on from the hand, down the hanging arm.
		EXPECT_LT(P[Index("LeftHandMiddle3")].Y, P[Index("LeftHand")].Y - 5.0);
		EXPECT_LT(P[Index("RightHandMiddle3")].Y, P[Index("RightHand")].Y - 5.0);
	}
	// It moves: the left foot swings forward and back.
	double MinZ = 1e9;
	// Wide starting bounds let the first frame set both.
	double MaxZ = -1e9;
	for (const std::vector<FSimTransform>& Pose : Clip.Frames)
	{
		const double Z = GlobalPositions(Clip, Pose)[Index("LeftFoot")].Z;
		MinZ = std::min(MinZ, Z);
		MaxZ = std::max(MaxZ, Z);
	}
	// Along Z, the left foot must cover more than 20 cm over the cycle.
	EXPECT_GT(MaxZ - MinZ, 20.0);
}
