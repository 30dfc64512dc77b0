// Motion from animation files (BVH, FBX, glTF, GLB and the other formats Assimp reads).
#pragma once

#include "MotionClip.h"

#include <cstdint>
#include <string>
#include <vector>

enum class EFileUpAxis : uint8_t
{
	/** Y up, unless the file says otherwise (an FBX file's up axis). */
	Auto,
	Y,
	Z,
};

struct FAnimationFileSettings
{
	/** Frames per second the motion is sampled at. */
	uint32_t Rate = 60;
	/** Centimetres per unit of the file; 0 takes the file's own (FBX), or metres for glTF and GLB, else centimetres. */
	double CentimetersPerFileUnit = 0.0;
	EFileUpAxis UpAxis = EFileUpAxis::Auto;
};

struct FAnimationFile
{
	/** Bones under the names MapBoneNames gives them; poses in the simulator's frame. */
	FMotionClip Clip;
	/** The bones' names as the file writes them, index-aligned with the clip's. */
	std::vector<std::string> FileBoneNames;
	int32_t NumCaptureNames = 0;
	/** The length of the take; 0 for a file without animation, which streams its rest pose. */
	double DurationSeconds = 0.0;
};

/**
 * Reads the bones of a model file as the host's skeleton import chooses them, and their local
 * transforms sampled at the chosen rate over the file's first animation, from its start to its last
 * key. The root bone's transform is its whole transform in the file's scene. The file is read in a
 * child process, so a reader fault on a broken file is an error, not a crash. False with OutError
 * (naming the file) when the file cannot be read or has no bones.
 */
bool ReadAnimationFile(const std::string& Path, const FAnimationFileSettings& Settings, FAnimationFile& OutFile, std::string& OutError);
