// What a subject streams: a skeleton and its poses, sampled at the stream's rate and played in a loop.
#pragma once

#include "SimulatorMath.h"

#include <cstdint>
#include <string>
#include <vector>

struct FMotionClip
{
	std::vector<std::string> BoneNames;
	/** Parents come before their children; -1 for the root. */
	std::vector<int32_t> BoneParents;
	/** Local transforms per frame (right-handed, Y up, centimetres), one per bone. */
	std::vector<std::vector<FSimTransform>> Frames;

	int32_t NumBones() const { return int32_t(BoneNames.size()); }
};

/**
 * A performer with the 53 capture bone names, parented as a body, walking in place with swinging
 * arms and curling fingers; one seamless cycle at Rate frames per second.
 */
FMotionClip MakeSyntheticPerformer(uint32_t Rate);

/** NumBones bones (1 to 1024) with long names, each turning a little; for large descriptions. */
FMotionClip MakeSyntheticSkeleton(int32_t NumBones, uint32_t Rate);

/** A one-bone prop circling at table height. */
FMotionClip MakeSyntheticProp(uint32_t Rate, int32_t PropIndex);

/**
 * The clip with one more bone, a leaf under the root, so that the skeleton differs while the motion
 * stays the same.
 */
FMotionClip WithExtraBone(const FMotionClip& Clip);
