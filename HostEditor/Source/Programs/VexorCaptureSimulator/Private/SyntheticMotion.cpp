/*
 * Builds looping test clips: a 53-bone walking performer posed from hand-set rest offsets and
 * sine-driven rotations, a four-wide generated tree of any size, a one-bone prop circling the
 * origin, and a copy of any clip with one more bone. Each generator samples Phase from 0 toward 2π
 * over a whole number of frames, so the last frame leads straight back into the first. RestBone
 * and PerformerRotation both read a capture bone's name and use its "Left" or "Right" prefix to
 * pick a mirror sign, so both depend on the names in CaptureBoneNames.
 */
#include "MotionClip.h"

#include "CaptureBoneMatching.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
	constexpr double Pi = 3.14159265358979323846;
	// One walk cycle; at 60 frames per second it takes 72 frames.
	constexpr double CycleSeconds = 1.2;

	double Radians(double Degrees)
	{
		return Degrees * Pi / 180.0;
	}

	FSimQuat AboutX(double Degrees)
	{
		return FSimQuat::FromAxisAngle(FSimVector{ 1.0, 0.0, 0.0 }, Radians(Degrees));
	}

	FSimQuat AboutY(double Degrees)
	{
		return FSimQuat::FromAxisAngle(FSimVector{ 0.0, 1.0, 0.0 }, Radians(Degrees));
	}

	FSimQuat AboutZ(double Degrees)
	{
		return FSimQuat::FromAxisAngle(FSimVector{ 0.0, 0.0, 1.0 }, Radians(Degrees));
	}

	/** Frames of one whole cycle, so the loop has no seam. */
	int32_t CycleFrames(uint32_t Rate)
	{
		// At Rate 0 lround gives 0, and the max keeps one frame so that Phase stays 0 and no
		// division by zero occurs; Rate 120 gives 144 frames.
		return std::max(1, int32_t(std::lround(CycleSeconds * double(Rate))));
	}

	int32_t CaptureIndex(const std::string& Name)
	{
		const auto Found = std::find_if(CaptureBoneNames.begin(), CaptureBoneNames.end(), [&Name](const char* Candidate)
			{ return Name == Candidate; });
		// A name not found gives CaptureBoneNames.size(), not -1.
		return int32_t(Found - CaptureBoneNames.begin());
	}

	struct FRestBone
	{
		std::string Parent;
		FSimVector Offset;
	};

	/**
	 * Offsets from the parent in centimetres, in the simulator's frame: Y up, the performer facing +Z,
	 * so their left is +X. Right-side bones mirror the left ones in X.
	 */
	FRestBone RestBone(int32_t Index)
	{
		const std::string Name = CaptureBoneNames[size_t(Index)];
		// Right-side bones get Side -1, which negates the X offsets of the left side.
		const bool bRight = Name.compare(0, 5, "Right") == 0;
		const double Side = bRight ? -1.0 : 1.0;
		// Swaps the four-letter "Left" for "Right" on the right side, so "LeftArm" becomes
		// "RightArm".
		const auto Sided = [bRight](const std::string& LeftName)
		{ return bRight ? "Right" + LeftName.substr(4) : LeftName; };
		static const FRestBone Body[] = {
			{ "", { 0.0, 98.0, 0.0 } },		  // Hips
			{ "Hips", { 0.0, 9.0, -1.0 } },	  // Spine
			{ "Spine", { 0.0, 10.0, 0.0 } },  // Spine1
			{ "Spine1", { 0.0, 10.0, 0.0 } }, // Spine2
			{ "Spine2", { 0.0, 10.0, 0.5 } }, // Spine3
			{ "Spine3", { 0.0, 12.0, 1.0 } }, // Neck
			{ "Neck", { 0.0, 10.0, 1.0 } },	  // Head
		};
		// Body is indexed by capture index, so it takes the first seven capture names to be Hips
		// through Head in this order.
		if (Index < 7)
		{
			return Body[Index];
		}
		// Every name after the centre chain is taken to start with "Left" or "Right".
		const std::string Part = Name.substr(bRight ? 5 : 4);
		if (Part == "Shoulder")
		{
			return { "Spine3", { Side * 3.0, 8.0, 0.0 } };
		}
		if (Part == "Arm")
		{
			return { Sided("LeftShoulder"), { Side * 13.0, 0.0, 0.0 } };
		}
		if (Part == "ForeArm")
		{
			return { Sided("LeftArm"), { Side * 28.0, 0.0, 0.0 } };
		}
		if (Part == "Hand")
		{
			return { Sided("LeftForeArm"), { Side * 25.0, 0.0, 0.0 } };
		}
		if (Part == "UpLeg")
		{
			return { "Hips", { Side * 9.0, -5.0, 0.0 } };
		}
		if (Part == "Leg")
		{
			return { Sided("LeftUpLeg"), { 0.0, -43.0, 0.0 } };
		}
		if (Part == "Foot")
		{
			return { Sided("LeftLeg"), { 0.0, -42.0, -1.0 } };
		}
		if (Part == "ToeBase")
		{
			return { Sided("LeftFoot"), { 0.0, -6.0, 12.0 } };
		}
		// Fingers: HandThumb1 ... HandPinky3; the first joint hangs from the hand.
		const std::string Finger = Part.substr(4, Part.size() - 5);
		// For "HandIndex2", Finger is substr(4, 5), which is "Index", and Joint is the last digit,
		// 2.
		const int Joint = Part.back() - '0';
		const std::string FirstJointParent = bRight ? "RightHand" : "LeftHand";
		const FSimVector FirstOffsets[] = { { 3.0, -1.0, 3.0 }, { 9.0, 0.0, 2.5 }, { 9.5, 0.0, 0.8 }, { 9.0, 0.0, -0.8 }, { 8.0, 0.0, -2.5 } };
		const char* const Fingers[] = { "Thumb", "Index", "Middle", "Ring", "Pinky" };
		// The position in Fingers, 0 for the thumb up to 4 for the pinky, picks the first-joint
		// offset.
		const int FingerIndex = int(std::find_if(std::begin(Fingers), std::end(Fingers), [&Finger](const char* F)
										{ return Finger == F; }) -
									std::begin(Fingers));
		if (Joint == 1)
		{
			const FSimVector& O = FirstOffsets[FingerIndex];
			return { FirstJointParent, { Side * O.X, O.Y, O.Z } };
		}
		// Later joints hang from the previous capture index, so a finger's joints must be
		// consecutive in CaptureBoneNames; thumb segments are 3 cm, the others 3.5 - 0.5 * Joint,
		// so joint 2 is 2.5 cm and joint 3 is 2.0 cm.
		return { CaptureBoneNames[size_t(Index - 1)], { Side * (FingerIndex == 0 ? 3.0 : 3.5 - 0.5 * Joint), 0.0, 0.0 } };
	}

	FSimQuat PerformerRotation(const std::string& Name, double Phase)
	{
		const bool bRight = Name.compare(0, 5, "Right") == 0;
		const double Side = bRight ? -1.0 : 1.0;
		// Centre bones have no side prefix and keep their full name as Part.
		const std::string Part = Name.substr(bRight ? 5 : (Name.compare(0, 4, "Left") == 0 ? 4 : 0));
		// The sign flips for the right side, so the left and right limbs swing in opposite
		// directions.
		const double Stride = std::sin(Phase) * Side;
		if (Name == "Hips")
		{
			return AboutY(6.0 * std::sin(Phase));
		}
		if (Name == "Spine" || Name == "Spine1")
		{
			return AboutY(-3.0 * std::sin(Phase)) * AboutX(2.0);
		}
		if (Name == "Head")
		{
			return AboutX(4.0 * std::sin(2.0 * Phase));
		}
		if (Part == "Arm")
		{
			// Down from the T pose, then swinging against the leg of the same side.
			return AboutX(-30.0 * Stride) * AboutZ(-Side * 80.0);
		}
		if (Part == "ForeArm")
		{
			// Adds bend only in the half of the stride where Stride is negative: at Stride -1 the
			// angle is Side * 25°, and at Stride ≥ 0 it stays at Side * 10°.
			return AboutY(Side * (10.0 + 15.0 * std::max(0.0, -Stride)));
		}
		if (Part == "UpLeg")
		{
			return AboutX(-25.0 * Stride);
		}
		if (Part == "Leg")
		{
			// The knee flexes only while the sine is positive, so it stays between 0 and 35
			// degrees; the left side is offset by π so that the two knees alternate.
			return AboutX(35.0 * std::max(0.0, std::sin(Phase * 1.0 + (bRight ? 0.0 : Pi) + 0.8)));
		}
		if (Part == "Foot")
		{
			return AboutX(-10.0 * Stride);
		}
		// Size > 4 leaves out "Hand" itself, so only finger joints curl.
		if (Part.compare(0, 4, "Hand") == 0 && Part.size() > 4)
		{
			// Fingers curl together, the thumb less.
			const double Curl = 20.0 + 15.0 * std::sin(2.0 * Phase);
			// Curl runs from 5 to 35 degrees; at the peak the thumb turns 14 degrees.
			return AboutZ(-Side * (Part.find("Thumb") != std::string::npos ? 0.4 : 1.0) * Curl);
		}
		// Every bone not matched above, such as the shoulders, Spine2, Spine3, Neck and the toes,
		// keeps the identity rotation.
		return FSimQuat();
	}
}

FMotionClip MakeSyntheticPerformer(uint32_t Rate)
{
	FMotionClip Clip;
	std::vector<FSimVector> Offsets;
	for (int32_t Index = 0; Index < int32_t(CaptureBoneNames.size()); ++Index)
	{
		const FRestBone Rest = RestBone(Index);
		Clip.BoneNames.push_back(CaptureBoneNames[size_t(Index)]);
		// Parents are resolved by name to their capture index, and the root gets -1.
		Clip.BoneParents.push_back(Rest.Parent.empty() ? -1 : CaptureIndex(Rest.Parent));
		Offsets.push_back(Rest.Offset);
	}
	const int32_t NumFrames = CycleFrames(Rate);
	for (int32_t Frame = 0; Frame < NumFrames; ++Frame)
	{
		// Frame stays below NumFrames, so Phase never reaches 2π and no pose is repeated across
		// the loop seam.
		const double Phase = 2.0 * Pi * double(Frame) / double(NumFrames);
		std::vector<FSimTransform> Pose(Offsets.size());
		for (size_t Bone = 0; Bone < Offsets.size(); ++Bone)
		{
			Pose[Bone].Translation = Offsets[Bone];
			Pose[Bone].Rotation = PerformerRotation(Clip.BoneNames[Bone], Phase);
		}
		// The body bobs twice a cycle and sways over the standing foot.
		Pose[0].Translation.Y += 2.0 * std::cos(2.0 * Phase);
		// Pose[0] is Hips and Pose[6], used next, is Head, following the capture order that Body
		// assumes.
		Pose[0].Translation.X += 2.5 * std::sin(Phase);
		// A slight squash of the head, so that a stream with scale carries a non-uniform one.
		Pose[6].Scale = FSimVector{ 1.0, 1.0 + 0.05 * std::sin(Phase), 0.98 };
		Clip.Frames.push_back(std::move(Pose));
	}
	return Clip;
}

// Parent (Index - 1) / 4 gives bones 1 to 4 parent 0 and bones 5 to 8 parent 1, so 1024 bones sit
// about five levels deep; with NumBones 0 the clip has no bones but still has NumFrames empty
// poses.
FMotionClip MakeSyntheticSkeleton(int32_t NumBones, uint32_t Rate)
{
	FMotionClip Clip;
	for (int32_t Index = 0; Index < NumBones; ++Index)
	{
		Clip.BoneNames.push_back("SyntheticSkeleton_Bone_" + std::to_string(Index) + "_with_a_long_name_as_generated_rigs_have_them");
		// A tree four bones wide: deep enough to matter, shallow enough for 1,024 bones.
		Clip.BoneParents.push_back(Index == 0 ? -1 : (Index - 1) / 4);
	}
	const int32_t NumFrames = CycleFrames(Rate);
	for (int32_t Frame = 0; Frame < NumFrames; ++Frame)
	{
		const double Phase = 2.0 * Pi * double(Frame) / double(NumFrames);
		std::vector<FSimTransform> Pose(static_cast<size_t>(NumBones));
		for (int32_t Bone = 0; Bone < NumBones; ++Bone)
		{
			FSimTransform& Transform = Pose[size_t(Bone)];
			// For Bone % 4 from 0 to 3, X is -3, -1, 1 and 3, which spreads the siblings apart.
			Transform.Translation = Bone == 0 ? FSimVector{ 0.0, 90.0, 0.0 } : FSimVector{ 2.0 * double(Bone % 4) - 3.0, 5.0, 0.5 };
			// The per-bone phase offsets send the motion as a wave down the bone indices.
			Transform.Rotation = AboutY(10.0 * std::sin(Phase + 0.1 * Bone)) * AboutX(5.0 * std::cos(Phase + 0.05 * Bone));
			// The Y scale varies between 0.99 and 1.01 while X and Z stay at 1, so the scale is
			// non-uniform.
			Transform.Scale = FSimVector{ 1.0, 1.0 + 0.01 * std::sin(Phase + Bone), 1.0 };
		}
		Clip.Frames.push_back(std::move(Pose));
	}
	return Clip;
}

FMotionClip MakeSyntheticProp(uint32_t Rate, int32_t PropIndex)
{
	FMotionClip Clip;
	Clip.BoneNames.push_back("Root");
	Clip.BoneParents.push_back(-1);
	// The prop loops every four seconds rather than over CycleFrames, and Rate 0 still gives one
	// frame.
	const int32_t NumFrames = std::max(1, int32_t(Rate) * 4);
	for (int32_t Frame = 0; Frame < NumFrames; ++Frame)
	{
		// PropIndex shifts the phase by whole radians, so each prop starts at a different point of
		// the same circle.
		const double Phase = 2.0 * Pi * double(Frame) / double(NumFrames) + double(PropIndex);
		FSimTransform Transform;
		Transform.Translation = FSimVector{ 60.0 * std::cos(Phase), 80.0, 60.0 * std::sin(Phase) };
		// Turns by minus the phase angle in degrees, so the prop yaws once around for each lap of
		// its circle.
		Transform.Rotation = AboutY(-Phase * 180.0 / Pi);
		Clip.Frames.push_back({ Transform });
	}
	return Clip;
}

// Leaves the input clip as it is; the first name that no bone already has, ignoring letter case,
// is taken from the series "ExtraBone", "ExtraBone_2", "ExtraBone_3" and so on.
FMotionClip WithExtraBone(const FMotionClip& Clip)
{
	FMotionClip Result = Clip;
	const auto Taken = [&Clip](const std::string& Candidate)
	{
		return std::any_of(Clip.BoneNames.begin(), Clip.BoneNames.end(), [&Candidate](const std::string& Existing)
			{ return std::equal(Existing.begin(), Existing.end(), Candidate.begin(), Candidate.end(), [](char A, char B)
				  { return std::tolower(static_cast<unsigned char>(A)) == std::tolower(static_cast<unsigned char>(B)); }); });
	};
	std::string Name = "ExtraBone";
	for (int Suffix = 2; Taken(Name); ++Suffix)
	{
		Name = "ExtraBone_" + std::to_string(Suffix);
	}
	Result.BoneNames.push_back(Name);
	// The new bone hangs from bone 0, and every frame gets a default transform raised 10 units in
	// Y.
	Result.BoneParents.push_back(0);
	for (std::vector<FSimTransform>& Pose : Result.Frames)
	{
		FSimTransform Extra;
		Extra.Translation = FSimVector{ 0.0, 10.0, 0.0 };
		Pose.push_back(Extra);
	}
	return Result;
}
