// The capture skeleton's bone names, and file bone names matched onto them.
#pragma once

#include <array>
#include <string>
#include <vector>

/** The 53 bones of the capture performer, in the order of the plug-in's bone tables. */
extern const std::array<const char*, 53> CaptureBoneNames;

/**
 * The capture bone a file's bone name stands for, or nullptr. Letter case, a namespace ("mixamorig:",
 * "Character1:"), a "mixamorig" or "Bip01" prefix and the separators space, "_", "-" and "." are
 * ignored; then the name must be a capture name or one of the common names of that bone in the
 * engine's mannequin ("pelvis", "spine_01", "upperarm_l", "thumb_01_l"), in Mixamo, VRM ("chest",
 * "leftUpperLeg", "leftThumbProximal") and BVH rigs ("LeftCollar", "LeftHip", "LeftKnee").
 */
const char* MatchCaptureBoneName(const std::string& FileBoneName);

/**
 * Names for a skeleton's bones on the stream: the matched capture name where a bone has one that no
 * earlier bone took, the bone's own name otherwise. Bytes that are not UTF-8 become U+FFFD, names are
 * cut to 255 bytes (at a character boundary), an empty name becomes "Bone<index>", and a name equal to an earlier one without regard
 * to letter case takes the first free "_<n>" suffix, as engine names compare.
 */
std::vector<std::string> MapBoneNames(const std::vector<std::string>& FileBoneNames);
