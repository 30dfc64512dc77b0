#include "CaptureBoneMatching.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

TEST(CaptureBoneMatching, TheCaptureNamesAreThoseOfThePlugInsBoneTables)
{
	// The simulator must not link the plug-in, so it keeps its own copy; the copy must not drift.
	std::ifstream File("Source/VexorLiveLinkEditor/Private/VexorBoneNames.cpp");
	ASSERT_TRUE(File) << "run from the repository's root";
	std::stringstream Text;
	Text << File.rdbuf();
	const std::string Source = Text.str();
	const size_t Start = Source.find("CaptureBoneNames = {");
	const size_t End = Source.find("};", Start);
	ASSERT_NE(Start, std::string::npos);
	const std::string Table = Source.substr(Start, End - Start);
	std::vector<std::string> Names;
	const std::regex Quoted("TEXT\\(\"([A-Za-z0-9]+)\"\\)");
	for (std::sregex_iterator It(Table.begin(), Table.end(), Quoted), Last; It != Last; ++It)
	{
		Names.push_back((*It)[1]);
	}
	EXPECT_EQ(Names, std::vector<std::string>(CaptureBoneNames.begin(), CaptureBoneNames.end()));
}

TEST(CaptureBoneMatching, MatchesTheNamesOfCommonRigs)
{
	const std::pair<const char*, const char*> Cases[] = {
		{ "Hips", "Hips" },
		{ "HIPS", "Hips" },
		{ "pelvis", "Hips" },
		{ "mixamorig:Hips", "Hips" },
		{ "mixamorig:LeftUpLeg", "LeftUpLeg" },
		{ "mixamorig1:Spine2", "Spine2" },
		{ "mixamorig_RightHandPinky3", "RightHandPinky3" },
		{ "Character1:LeftForeArm", "LeftForeArm" },
		{ "spine_01", "Spine" },
		{ "spine_02", "Spine1" },
		{ "neck_01", "Neck" },
		{ "clavicle_l", "LeftShoulder" },
		{ "upperarm_r", "RightArm" },
		{ "lowerarm_l", "LeftForeArm" },
		{ "hand_r", "RightHand" },
		{ "thigh_l", "LeftUpLeg" },
		{ "calf_r", "RightLeg" },
		{ "foot_l", "LeftFoot" },
		{ "ball_r", "RightToeBase" },
		{ "thumb_01_l", "LeftHandThumb1" },
		{ "index_03_r", "RightHandIndex3" },
		{ "pinky_02_l", "LeftHandPinky2" },
		{ "chest", "Spine1" },
		{ "upperChest", "Spine2" },
		{ "leftUpperLeg", "LeftUpLeg" },
		{ "rightLowerArm", "RightForeArm" },
		{ "leftThumbProximal", "LeftHandThumb1" },
		{ "rightLittleDistal", "RightHandPinky3" },
		{ "leftToes", "LeftToeBase" },
		{ "LeftCollar", "LeftShoulder" },
		{ "LeftHip", "LeftUpLeg" },
		{ "RightKnee", "RightLeg" },
		{ "LeftAnkle", "LeftFoot" },
		{ "Bip01 L Thigh", "LeftUpLeg" },
		{ "Bip001 R Hand", "RightHand" },
		{ "Left-Hand", "LeftHand" },
		{ "LHipJoint", nullptr },
		{ "LowerBack", nullptr },
		{ "Neck1", nullptr },
		{ "LThumb", nullptr },
		{ "LeftFingerBase", nullptr },
		{ "root", nullptr },
		{ "", nullptr },
		{ "mixamorig", nullptr },
		{ "hand_index_l", nullptr },
	};
	for (const auto& [File, Capture] : Cases)
	{
		const char* Matched = MatchCaptureBoneName(File);
		EXPECT_EQ(Matched ? std::string(Matched) : std::string("(none)"), Capture ? std::string(Capture) : std::string("(none)")) << File;
	}
}

TEST(CaptureBoneMatching, MappedNamesAreUniqueWithoutRegardToLetterCase)
{
	const std::string Long = std::string(254, 'x') + "\xC3\xA9" + "tail"; // an é across the 255th byte
	const std::vector<std::string> File = { "pelvis", "Hips", "hips", "", "spine_01", "SPINE", "Hips_2", Long, "Kn\xE9"
																											   "e",
		"\xF0\x9F\x98\x80" };
	const std::vector<std::string> Mapped = MapBoneNames(File);
	const std::vector<std::string> Expected = {
		"Hips",	  // the first bone for a capture name takes it
		"Hips_2", // a later one keeps its own name, made unique
		"hips_3",
		"Bone3", // an empty name
		"Spine",
		"SPINE_2",			   // spine_01 took Spine
		"Hips_2_2",			   // its own name was taken by then
		std::string(254, 'x'), // cut to at most 255 bytes, not through a character
		"Kn\xEF\xBF\xBD"
		"e",				// a Latin-1 byte is not UTF-8
		"\xF0\x9F\x98\x80", // four-byte characters stay
	};
	EXPECT_EQ(Mapped, Expected);
}
