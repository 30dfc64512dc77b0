#include "BoneNames/BoneNameLists.h"
#include "VexorBoneNames.h"

#include <gtest/gtest.h>

namespace
{
	using Names = std::vector<std::string>;

	struct FPatternRow
	{
		const char* CaptureBone;
		const char* Pattern;
		Names Expected;
	};

	const Names Spine = { "spine_01", "spine_02", "spine_03" };
	const Names Shoulder = { "clavicle_l", "clavicle_r" };
	const Names Arm = { "upperarm_l", "upperarm_r", "lowerarm_l", "lowerarm_r" };
	const Names ForeArm = { "lowerarm_l", "lowerarm_r" };
	const Names Hand = { "hand_l", "hand_r" };
	const Names UpLeg = { "thigh_l", "thigh_r" };
	const Names Leg = { "calf_l", "calf_r" };
	const Names Foot = { "foot_l", "foot_r" };
	const Names Toe = { "ball_l", "ball_r" };
	const Names Thumb = { "thumb_01_l", "thumb_02_l", "thumb_03_l", "thumb_01_r", "thumb_02_r", "thumb_03_r" };
	const Names Index = { "index_01_l", "index_02_l", "index_03_l", "index_01_r", "index_02_r", "index_03_r" };
	const Names Middle = { "middle_01_l", "middle_02_l", "middle_03_l", "middle_01_r", "middle_02_r", "middle_03_r" };
	const Names Ring = { "ring_01_l", "ring_02_l", "ring_03_l", "ring_01_r", "ring_02_r", "ring_03_r" };
	const Names Pinky = { "pinky_01_l", "pinky_02_l", "pinky_03_l", "pinky_01_r", "pinky_02_r", "pinky_03_r" };

	// Every mapping row in panel order, its pattern, and what that pattern leaves of the default names.
	const FPatternRow PatternRows[] = {
		{ "Hips", "hips|pelvis", { "pelvis" } },
		{ "Spine", "spine", Spine },
		{ "Spine1", "spine", Spine },
		{ "Spine2", "spine", Spine },
		{ "Spine3", "spine", Spine },
		{ "Neck", "neck", { "neck_01" } },
		{ "Head", "head", { "head" } },
		{ "LeftShoulder", "shoulder|clavicle", Shoulder },
		{ "LeftArm", "arm", Arm },
		{ "LeftForeArm", "forearm|lowerarm", ForeArm },
		{ "LeftHand", "hand([^timrp]|$)", Hand },
		{ "RightShoulder", "shoulder|clavicle", Shoulder },
		{ "RightArm", "arm", Arm },
		{ "RightForeArm", "forearm|lowerarm", ForeArm },
		{ "RightHand", "hand([^timrp]|$)", Hand },
		{ "LeftUpLeg", "upleg|thigh", UpLeg },
		{ "LeftLeg", "leg|calf", Leg },
		{ "LeftFoot", "foot", Foot },
		{ "LeftToeBase", "toe|ball", Toe },
		{ "RightUpLeg", "upleg|thigh", UpLeg },
		{ "RightLeg", "leg|calf", Leg },
		{ "RightFoot", "foot", Foot },
		{ "RightToeBase", "toe|ball", Toe },
		{ "LeftHandThumb1", "thumb", Thumb },
		{ "LeftHandThumb2", "thumb", Thumb },
		{ "LeftHandThumb3", "thumb", Thumb },
		{ "LeftHandIndex1", "index", Index },
		{ "LeftHandIndex2", "index", Index },
		{ "LeftHandIndex3", "index", Index },
		{ "LeftHandMiddle1", "middle", Middle },
		{ "LeftHandMiddle2", "middle", Middle },
		{ "LeftHandMiddle3", "middle", Middle },
		{ "LeftHandRing1", "ring", Ring },
		{ "LeftHandRing2", "ring", Ring },
		{ "LeftHandRing3", "ring", Ring },
		{ "LeftHandPinky1", "pinky", Pinky },
		{ "LeftHandPinky2", "pinky", Pinky },
		{ "LeftHandPinky3", "pinky", Pinky },
		{ "RightHandThumb1", "thumb", Thumb },
		{ "RightHandThumb2", "thumb", Thumb },
		{ "RightHandThumb3", "thumb", Thumb },
		{ "RightHandIndex1", "index", Index },
		{ "RightHandIndex2", "index", Index },
		{ "RightHandIndex3", "index", Index },
		{ "RightHandMiddle1", "middle", Middle },
		{ "RightHandMiddle2", "middle", Middle },
		{ "RightHandMiddle3", "middle", Middle },
		{ "RightHandRing1", "ring", Ring },
		{ "RightHandRing2", "ring", Ring },
		{ "RightHandRing3", "ring", Ring },
		{ "RightHandPinky1", "pinky", Pinky },
		{ "RightHandPinky2", "pinky", Pinky },
		{ "RightHandPinky3", "pinky", Pinky },
	};

	std::string ToUtf8(const FString& String)
	{
		return TCHAR_TO_UTF8(*String);
	}
}

TEST(BoneNameTables, EveryRowHasItsPatternAndNarrowsTheDefaultNames)
{
	ASSERT_EQ(CaptureBoneNames.Num(), int32(std::size(PatternRows)));
	ASSERT_EQ(BoneNamePatterns.Num(), CaptureBoneNames.Num());
	for (int32 Row = 0; Row < CaptureBoneNames.Num(); ++Row)
	{
		const FPatternRow& Expected = PatternRows[Row];
		SCOPED_TRACE(Expected.CaptureBone);
		// Display case matters: the names are the asset's mapping keys.
		EXPECT_EQ(ToUtf8(CaptureBoneNames[Row].ToString()), Expected.CaptureBone);
		EXPECT_EQ(ToUtf8(BoneNamePatterns[Row]), Expected.Pattern);

		TArray<TSharedPtr<FName>> Filtered;
		FilterBoneNames(nullptr, BoneNameLists::Text(Expected.Pattern), Filtered);
		EXPECT_EQ(BoneNameLists::ToStrings(Filtered), Expected.Expected);
	}
}

// The pattern map is module-lifetime state that fills only once, so this is the one test in this
// program that fills it.
TEST(BoneNameTables, PatternMapFillsFromTheFirstListOnly)
{
	ASSERT_EQ(BonePatternMap.Num(), 0) << "another test filled the pattern map first";

	TArray<FName> Longer = CaptureBoneNames;
	Longer.Add(FName(TEXT("Prop_Sword")));
	Longer.Add(FName(TEXT("Tail_01")));
	BuildBonePatternMap(Longer);
	ASSERT_EQ(BonePatternMap.Num(), 55);
	for (int32 Row = 0; Row < CaptureBoneNames.Num(); ++Row)
	{
		const FString* Pattern = BonePatternMap.Find(CaptureBoneNames[Row]);
		ASSERT_NE(Pattern, nullptr) << PatternRows[Row].CaptureBone;
		EXPECT_EQ(ToUtf8(*Pattern), PatternRows[Row].Pattern);
	}
	const FString* PastTheTable = BonePatternMap.Find(FName(TEXT("Tail_01")));
	ASSERT_NE(PastTheTable, nullptr);
	EXPECT_TRUE(PastTheTable->IsEmpty());
	// Keys are names, so a lookup ignores letter case.
	ASSERT_NE(BonePatternMap.Find(FName(TEXT("lefthand"))), nullptr);
	EXPECT_EQ(ToUtf8(*BonePatternMap.Find(FName(TEXT("lefthand")))), "hand([^timrp]|$)");

	const TArray<FName> Other = { FName(TEXT("Hips")), FName(TEXT("Wing_l")) };
	BuildBonePatternMap(Other);
	EXPECT_EQ(BonePatternMap.Num(), 55);
	EXPECT_EQ(ToUtf8(*BonePatternMap.Find(FName(TEXT("Hips")))), "hips|pelvis");
	EXPECT_EQ(BonePatternMap.Find(FName(TEXT("Wing_l"))), nullptr);
}
