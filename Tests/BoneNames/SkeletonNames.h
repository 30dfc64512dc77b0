// Bone name lists as real skeletons name their bones: rig prefixes, several ways of writing the side,
// twist, corrective, IK and facial bones. Deterministic for a seed.
#pragma once

#include "CoreMinimal.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace SkeletonNames
{
	/** Every combination of rig prefix, bone and side, shuffled; a realistic pool to draw skeletons from. */
	inline std::vector<std::string> MakePool(uint32 Seed)
	{
		static const char* const Prefixes[] = { "", "Bip01_", "mixamorig:", "CC_Base_", "DEF-", "b_" };
		static const char* const SidedBones[] = { "clavicle", "upperarm", "lowerarm", "hand", "thigh", "calf", "foot", "ball",
			"Shoulder", "Arm", "ForeArm", "Hand", "UpLeg", "Leg", "Foot", "ToeBase",
			"thumb_01", "thumb_02", "thumb_03", "index_01", "index_02", "index_03", "middle_01", "middle_02", "middle_03",
			"ring_01", "ring_02", "ring_03", "pinky_01", "pinky_02", "pinky_03", "index_metacarpal", "pinky_metacarpal",
			"HandThumb1", "HandIndex2", "HandMiddle3", "HandRing1", "HandPinky2",
			"upperarm_twist_01", "upperarm_twist_02", "lowerarm_twist_01", "thigh_twist_01", "calf_twist_01",
			"elbow_correctiveRoot", "knee_correctiveRoot", "wrist_inner", "wrist_outer", "upperarm_bck", "upperarm_fwd",
			"clavicle_pec", "thigh_fwd_lwr", "calf_knee", "ankle_bck", "FACIAL_Eye", "eyelid_upper", "brow_outer" };
		static const char* const CentreBones[] = { "pelvis", "Hips", "root", "spine_01", "spine_02", "spine_03", "spine_04",
			"spine_05", "Spine1", "chest", "neck_01", "neck_02", "head", "Head", "jaw", "tongue_01", "ik_foot_root",
			"ik_hand_gun", "weapon_r", "camera_root", "FACIAL_C_Jaw" };
		static const char* const Sides[][2] = { { "", "_l" }, { "", "_r" }, { "", "_L" }, { "", "_R" }, { "", ".L" },
			{ "", ".R" }, { "Left", "" }, { "Right", "" }, { "l_", "" }, { "r_", "" } };

		std::vector<std::string> Pool;
		for (const char* Prefix : Prefixes)
		{
			for (const char* Bone : CentreBones)
			{
				Pool.push_back(std::string(Prefix) + Bone);
			}
			for (const char* Bone : SidedBones)
			{
				for (const auto& Side : Sides)
				{
					Pool.push_back(std::string(Prefix) + Side[0] + Bone + Side[1]);
				}
			}
		}
		std::mt19937 Random(Seed);
		std::shuffle(Pool.begin(), Pool.end(), Random);
		return Pool;
	}

	/** Count names drawn from the pool; past its end the pool repeats under crowd prefixes, as a scene of many characters does. */
	inline TArray<TSharedPtr<FName>> Make(int32 Count, uint32 Seed = 1)
	{
		const std::vector<std::string> Pool = MakePool(Seed);
		TArray<TSharedPtr<FName>> Names;
		Names.Reserve(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const int32 Round = Index / int32(Pool.size());
			const std::string Prefix = Round > 0 ? "Crowd" + std::to_string(Round) + "_" : std::string();
			Names.Add(MakeShared<FName>((Prefix + Pool[Index % Pool.size()]).c_str()));
		}
		return Names;
	}
}
