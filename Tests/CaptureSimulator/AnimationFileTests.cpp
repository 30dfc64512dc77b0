#include "AnimationFileReader.h"

#include "SkeletonImport/ModelFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
	class FTempFolder
	{
	public:
		FTempFolder()
		{
			std::string Pattern = (std::filesystem::temp_directory_path() / "CaptureSimulatorTests.XXXXXX").string();
			Path = mkdtemp(Pattern.data());
		}
		~FTempFolder()
		{
			std::error_code Ignored;
			std::filesystem::remove_all(Path, Ignored);
		}
		std::string Write(const std::string& Name, const std::string& Content) const
		{
			const std::string File = (std::filesystem::path(Path) / Name).string();
			std::ofstream(File, std::ios::binary) << Content;
			return File;
		}

	private:
		std::string Path;
	};

	// Two frames half a second apart: the hips move 10 along X, the left thigh turns a quarter about Z.
	const char* const KnownTake = R"(HIERARCHY
ROOT Hips
{
	OFFSET 0 0 0
	CHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation
	JOINT LeftUpLeg
	{
		OFFSET 10 -5 0
		CHANNELS 3 Zrotation Xrotation Yrotation
		End Site
		{
			OFFSET 0 -40 0
		}
	}
	JOINT spine_01
	{
		OFFSET 0 10 0
		CHANNELS 3 Zrotation Xrotation Yrotation
		End Site
		{
			OFFSET 0 10 0
		}
	}
}
MOTION
Frames: 2
Frame Time: 0.5
0 90 0 0 0 0 0 0 0 0 0 0
10 90 0 0 0 0 90 0 0 0 0 0
)";

	void ExpectPose(const FSimTransform& Pose, const FSimVector& Translation, const FSimQuat& Rotation)
	{
		EXPECT_NEAR(Pose.Translation.X, Translation.X, 1e-4);
		EXPECT_NEAR(Pose.Translation.Y, Translation.Y, 1e-4);
		EXPECT_NEAR(Pose.Translation.Z, Translation.Z, 1e-4);
		// q and -q are the same rotation.
		const double Sign = Pose.Rotation.W * Rotation.W + Pose.Rotation.X * Rotation.X + Pose.Rotation.Y * Rotation.Y + Pose.Rotation.Z * Rotation.Z < 0.0 ? -1.0 : 1.0;
		EXPECT_NEAR(Sign * Pose.Rotation.X, Rotation.X, 1e-5);
		EXPECT_NEAR(Sign * Pose.Rotation.Y, Rotation.Y, 1e-5);
		EXPECT_NEAR(Sign * Pose.Rotation.Z, Rotation.Z, 1e-5);
		EXPECT_NEAR(Sign * Pose.Rotation.W, Rotation.W, 1e-5);
	}
}

TEST(AnimationFileReader, SamplesATakeAtTheChosenRate)
{
	const FTempFolder Folder;
	const std::string Path = Folder.Write("Take.bvh", KnownTake);
	FAnimationFileSettings Settings;
	Settings.Rate = 40;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile(Path, Settings, File, Error)) << Error;

	EXPECT_EQ(File.FileBoneNames, (std::vector<std::string>{ "Hips", "LeftUpLeg", "spine_01" }));
	EXPECT_EQ(File.Clip.BoneNames, (std::vector<std::string>{ "Hips", "LeftUpLeg", "Spine" }));
	EXPECT_EQ(File.Clip.BoneParents, (std::vector<int32_t>{ -1, 0, 0 }));
	EXPECT_EQ(File.NumCaptureNames, 3);
	EXPECT_NEAR(File.DurationSeconds, 0.5, 1e-9);
	// From the first key to the last one, both included: 0.5 s at 40 Hz.
	ASSERT_EQ(File.Clip.Frames.size(), 21u);

	const double H = std::sqrt(0.5);
	const double E = std::sin(std::acos(-1.0) / 8.0);
	const double C = std::cos(std::acos(-1.0) / 8.0);
	const FSimQuat Identity;
	ExpectPose(File.Clip.Frames[0][0], { 0, 90, 0 }, Identity);
	ExpectPose(File.Clip.Frames[0][1], { 10, -5, 0 }, Identity);
	ExpectPose(File.Clip.Frames[0][2], { 0, 10, 0 }, Identity);
	// Halfway: positions interpolated, rotations turned half as far.
	ExpectPose(File.Clip.Frames[10][0], { 5, 90, 0 }, Identity);
	ExpectPose(File.Clip.Frames[10][1], { 10, -5, 0 }, { 0, 0, E, C });
	ExpectPose(File.Clip.Frames[20][0], { 10, 90, 0 }, Identity);
	ExpectPose(File.Clip.Frames[20][1], { 10, -5, 0 }, { 0, 0, H, H });
}

TEST(AnimationFileReader, ALongTakeAtItsOwnRateStreamsEveryKeyAsWritten)
{
	// 6,000 frames at 120 fps, whose rounded frame time is 120.0048 fps taken literally.
	std::string Take = "HIERARCHY\nROOT Hips\n{\n\tOFFSET 0 0 0\n\tCHANNELS 6 Xposition Yposition Zposition Zrotation Xrotation Yrotation\n"
					   "\tEnd Site\n\t{\n\t\tOFFSET 0 10 0\n\t}\n}\nMOTION\nFrames: 6000\nFrame Time: 0.008333\n";
	for (int Frame = 0; Frame < 6000; ++Frame)
	{
		Take += std::to_string(Frame % 2 == 0 ? Frame : -Frame) + " 0 0 0 0 0\n";
	}
	const FTempFolder Folder;
	FAnimationFileSettings Settings;
	Settings.Rate = 120;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile(Folder.Write("Long.bvh", Take), Settings, File, Error)) << Error;
	ASSERT_EQ(File.Clip.Frames.size(), 6000u);
	for (const int Frame : { 0, 1, 2999, 5998, 5999 })
	{
		EXPECT_NEAR(File.Clip.Frames[size_t(Frame)][0].Translation.X, Frame % 2 == 0 ? Frame : -Frame, 1e-3) << Frame;
	}
}

TEST(AnimationFileReader, SamplesAGltfAnimationInMetres)
{
	// Over one second the hips move a metre along X and the thigh turns a quarter about Z.
	const float H = std::sqrt(0.5f);
	std::string Buffer;
	ModelFiles::AppendFloats(Buffer, { 0.f, 1.f });
	ModelFiles::AppendFloats(Buffer, { 0.f, 0.f, 0.f, 1.f, 0.f, 0.f });
	ModelFiles::AppendFloats(Buffer, { 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, H, H });
	const std::string Gltf = R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
		"nodes":[{"name":"Hips","translation":[0,1,0],"children":[1]},{"name":"thigh_l","translation":[0.1,-0.05,0]}],
		"buffers":[{"byteLength":64,"uri":"data:application/octet-stream;base64,)" +
							 ModelFiles::Base64(Buffer) + R"("}],
		"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":8},{"buffer":0,"byteOffset":8,"byteLength":24},{"buffer":0,"byteOffset":32,"byteLength":32}],
		"accessors":[{"bufferView":0,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},
			{"bufferView":1,"componentType":5126,"count":2,"type":"VEC3"},{"bufferView":2,"componentType":5126,"count":2,"type":"VEC4"}],
		"animations":[{"samplers":[{"input":0,"output":1,"interpolation":"LINEAR"},{"input":0,"output":2,"interpolation":"LINEAR"}],
			"channels":[{"sampler":0,"target":{"node":0,"path":"translation"}},{"sampler":1,"target":{"node":1,"path":"rotation"}}]}]})";
	const FTempFolder Folder;
	FAnimationFileSettings Settings;
	Settings.Rate = 30;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile(Folder.Write("Take.gltf", Gltf), Settings, File, Error)) << Error;
	EXPECT_EQ(File.Clip.BoneNames, (std::vector<std::string>{ "Hips", "LeftUpLeg" }));
	ASSERT_EQ(File.Clip.Frames.size(), 31u);
	const double E = std::sin(std::acos(-1.0) / 8.0);
	const double C = std::cos(std::acos(-1.0) / 8.0);
	ExpectPose(File.Clip.Frames[0][0], { 0, 0, 0 }, FSimQuat());
	ExpectPose(File.Clip.Frames[15][0], { 50, 0, 0 }, FSimQuat());
	ExpectPose(File.Clip.Frames[15][1], { 10, -5, 0 }, { 0, 0, E, C });
	ExpectPose(File.Clip.Frames[30][0], { 100, 0, 0 }, FSimQuat());
	ExpectPose(File.Clip.Frames[30][1], { 10, -5, 0 }, { 0, 0, H, H });
}

TEST(AnimationFileReader, AFileWithoutAnimationStreamsItsRestPose)
{
	const std::string Translation = "\t\t\tP: \"Lcl Translation\", \"Lcl Translation\", \"\", \"A\",";
	const std::string Fbx = ModelFiles::Fbx({
		{ 20, "mixamorig:Hips", "LimbNode", 0, ModelFiles::FFbxModel::Weighted, Translation + "0,100,0\n" },
		{ 21, "mixamorig:LeftUpLeg", "LimbNode", 20, ModelFiles::FFbxModel::Weighted, Translation + "10,-5,0\n" },
		// Scaled to nothing, as rigs hide a part: no rotation can be taken from it.
		{ 22, "mixamorig:LeftLeg", "LimbNode", 21, ModelFiles::FFbxModel::Weighted, Translation + "0,-40,0\n\t\t\tP: \"Lcl Scaling\", \"Lcl Scaling\", \"\", \"A\",0,0,0\n" },
	});
	const FTempFolder Folder;
	FAnimationFileSettings Settings;
	Settings.Rate = 60;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile(Folder.Write("Rig.fbx", Fbx), Settings, File, Error)) << Error;
	EXPECT_EQ(File.Clip.BoneNames, (std::vector<std::string>{ "Hips", "LeftUpLeg", "LeftLeg" }));
	EXPECT_EQ(File.DurationSeconds, 0.0);
	ASSERT_EQ(File.Clip.Frames.size(), 1u);
	ExpectPose(File.Clip.Frames[0][0], { 0, 100, 0 }, FSimQuat());
	ExpectPose(File.Clip.Frames[0][1], { 10, -5, 0 }, FSimQuat());
	ExpectPose(File.Clip.Frames[0][2], { 0, -40, 0 }, FSimQuat());
	EXPECT_EQ(File.Clip.Frames[0][2].Scale.Y, 0.0);
}

TEST(AnimationFileReader, TakesTheUnitAndUpAxisAskedFor)
{
	const FTempFolder Folder;
	const std::string Path = Folder.Write("Take.bvh", KnownTake);
	FAnimationFileSettings Settings;
	Settings.Rate = 30;
	Settings.CentimetersPerFileUnit = 100.0;
	Settings.UpAxis = EFileUpAxis::Z;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile(Path, Settings, File, Error)) << Error;
	// Metres to centimetres, and the file's Z up turned to the simulator's Y up: (x, z, -y).
	ExpectPose(File.Clip.Frames[0][0], { 0, 0, -9000 }, FSimQuat());
	ExpectPose(File.Clip.Frames[0][1], { 1000, 0, 500 }, FSimQuat());
}

TEST(AnimationFileReader, TheSampleProjectsTakeStreamsOnCaptureNames)
{
	FAnimationFileSettings Settings;
	Settings.Rate = 120;
	FAnimationFile File;
	std::string Error;
	ASSERT_TRUE(ReadAnimationFile("HostEditor/Content/SampleProject/SourceArt/MocapPerformer.bvh", Settings, File, Error)) << Error;
	ASSERT_EQ(File.Clip.NumBones(), 31);
	const std::vector<std::string>& Names = File.Clip.BoneNames;
	for (const char* Capture : { "Hips", "Spine", "Spine1", "Neck", "Head", "LeftShoulder", "LeftArm", "LeftForeArm", "LeftHand", "LeftHandIndex1",
			 "RightShoulder", "RightArm", "RightForeArm", "RightHand", "RightHandIndex1", "LeftUpLeg", "LeftLeg", "LeftFoot", "LeftToeBase",
			 "RightUpLeg", "RightLeg", "RightFoot", "RightToeBase" })
	{
		EXPECT_NE(std::find(Names.begin(), Names.end(), Capture), Names.end()) << Capture;
	}
	EXPECT_EQ(File.NumCaptureNames, 23);
	// Bones without a capture name keep their own, and the hierarchy stays the file's.
	const auto IndexOf = [&Names](const char* Name)
	{ return int32_t(std::find(Names.begin(), Names.end(), Name) - Names.begin()); };
	for (const char* Own : { "LHipJoint", "RHipJoint", "LowerBack", "Neck1", "LeftFingerBase", "LThumb" })
	{
		EXPECT_LT(IndexOf(Own), 31) << Own;
	}
	EXPECT_EQ(File.Clip.BoneParents[size_t(IndexOf("LeftUpLeg"))], IndexOf("LHipJoint"));
	EXPECT_EQ(File.Clip.BoneParents[size_t(IndexOf("LeftHandIndex1"))], IndexOf("LeftFingerBase"));
	EXPECT_EQ(File.Clip.BoneParents[size_t(IndexOf("Hips"))], -1);
	for (const std::vector<FSimTransform>& Pose : File.Clip.Frames)
	{
		ASSERT_EQ(Pose.size(), 31u);
	}
}

TEST(AnimationFileReader, FilesItCannotStreamAreErrorsNamingTheFile)
{
	const FTempFolder Folder;
	struct FCase
	{
		std::string Path;
		const char* Reason;
	};
	const FCase Cases[] = {
		{ Folder.Write("Missing.bvh", "") + ".gone", "no such file" },
		{ Folder.Write("Garbage.bvh", "HIERARCHY\nROOT {{{ nonsense"), "" },
		{ Folder.Write("Triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"), "the file has no bones" },
	};
	for (const FCase& Case : Cases)
	{
		FAnimationFile File;
		std::string Error;
		EXPECT_FALSE(ReadAnimationFile(Case.Path, FAnimationFileSettings(), File, Error)) << Case.Path;
		EXPECT_EQ(Error.rfind(Case.Path + ": ", 0), 0u) << Error;
		EXPECT_NE(Error.find(Case.Reason), std::string::npos) << Error;
		EXPECT_GT(Error.size(), Case.Path.size() + 2) << Error;
		EXPECT_TRUE(File.Clip.Frames.empty());
	}
}
