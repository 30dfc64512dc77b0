#include "ModelFiles.h"
#include "SkeletonImportTest.h"

using ModelFiles::FBvhJoint;
using ModelFiles::FFbxModel;

namespace
{
	// Armature > Hips > Spine > Head > Head_End, with a camera under the head and a mesh under the spine;
	// the skin holds the hips, spine and head, so the end joint is a joint no vertex follows.
	const char* const RigNodes = R"([{"name":"Armature","children":[1,5]},
		{"name":"Hips","children":[2]},
		{"name":"Spine","children":[3,7]},
		{"name":"Head","children":[4,6]},
		{"name":"Head_End"},
		{"name":"Body","mesh":0,"skin":0},
		{"name":"HeadCam","camera":0},
		{"name":"Helmet","mesh":0}])";
	const char* const RigSkins = R"([{"joints":[1,2,3],"inverseBindMatrices":3}])";
	const std::vector<std::string> RigBones = { "Hips", "Spine<Hips", "Head<Spine", "Head_End<Head" };

	// The engine mannequin's layout: the skin holds only pelvis and spine, while the unweighted root and
	// its IK joints carry nothing but joints; the mesh is a separate scene node.
	const char* const MannequinNodes = R"([{"name":"root","children":[1,3]},
		{"name":"pelvis","children":[2]},
		{"name":"spine_01"},
		{"name":"ik_foot_root","children":[4]},
		{"name":"ik_foot_l"},
		{"name":"SK_Mannequin","mesh":0,"skin":0}])";
	const char* const MannequinSkins = R"([{"joints":[1,2],"inverseBindMatrices":3}])";

	const FBvhJoint BvhTake{ "Hips", { { "Spine", { { "Head", {} } } }, { "LeftUpLeg", {} } } };

	// A Mixamo rig as Blender exports it, under an "Armature" null. The hips carry a pre-rotation and a
	// rotation pivot, which Assimp would otherwise split into helper nodes; the left hand's cluster is
	// empty and the head top has none, as end joints often do; a lamp hangs under the spine.
	std::vector<FFbxModel> MixamoRig()
	{
		return {
			{ 20, "Armature", "Null", 0, FFbxModel::Unbound, "" },
			{ 21, "mixamorig:Hips", "LimbNode", 20, FFbxModel::Weighted,
				"\t\t\tP: \"PreRotation\", \"Vector3D\", \"Vector\", \"\", 90,0,0\n\t\t\tP: \"RotationPivot\", \"Vector3D\", \"Vector\", \"\", 1,2,3\n" },
			{ 22, "mixamorig:Spine", "LimbNode", 21, FFbxModel::Weighted, "" },
			{ 23, "mixamorig:HeadTop_End", "LimbNode", 22, FFbxModel::Unbound, "" },
			{ 24, "mixamorig:LeftHand", "LimbNode", 22, FFbxModel::EmptyCluster, "" },
			{ 25, "Lamp", "Light", 22, FFbxModel::Unbound, "" },
		};
	}

	struct FImportCase
	{
		const char* What;
		std::string FileName;
		std::string Contents;
		std::vector<std::string> ExpectedBones;
	};
}

TEST_F(FSkeletonImportTest, BonesOfEachFormatParentsFirst)
{
	WriteFile("rig.bin", ModelFiles::GltfBuffer());
	const FImportCase Cases[] = {
		{ "BVH: the moving joints, end sites left out", "take.bvh", ModelFiles::Bvh(BvhTake), { "Hips", "Spine<Hips", "Head<Spine", "LeftUpLeg<Hips" } },
		{ "BVH under an extension no reader claims, recognised by its content", "take.mocap", ModelFiles::Bvh(BvhTake), { "Hips", "Spine<Hips", "Head<Spine", "LeftUpLeg<Hips" } },
		{ "glTF: skin joints and the end joint below them; meshes, cameras and other nodes left out", "rig.gltf", ModelFiles::GltfJson("[0]", RigNodes, RigSkins), RigBones },
		{ "GLB", "rig.glb", ModelFiles::Glb("[0]", RigNodes, RigSkins), RigBones },
		{ "glTF whose buffer is a file beside it", "external.gltf", ModelFiles::GltfJson("[0]", RigNodes, RigSkins, ModelFiles::EGltfBuffer::External, "rig.bin"), RigBones },
		{ "glTF mannequin: the unweighted root joint above the skin and its IK joints", "mannequin.gltf", ModelFiles::GltfJson("[0,5]", MannequinNodes, MannequinSkins),
			{ "root", "pelvis<root", "spine_01<pelvis", "ik_foot_root<root", "ik_foot_l<ik_foot_root" } },
		{ "FBX: namespaced names kept, no pivot helpers, empty cluster and end joint kept, armature null as root, lamp left out", "mixamo.fbx", ModelFiles::Fbx(MixamoRig()),
			{ "Armature", "mixamorig:Hips<Armature", "mixamorig:Spine<mixamorig:Hips", "mixamorig:HeadTop_End<mixamorig:Spine", "mixamorig:LeftHand<mixamorig:Spine" } },
		{ "COLLADA: joint names rather than document ids", "rig.dae", ModelFiles::ColladaSkinnedRig(), { "Armature", "Hips<Armature", "Spine<Hips" } },
	};
	for (const FImportCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		const FSkeletonImportResult Result = FSkeletonImporter::ImportSkeleton(WriteFile(Case.FileName, Case.Contents), Package, FName(UTF8_TO_TCHAR(Case.FileName.c_str())));
		ASSERT_NE(Result.Skeleton, nullptr) << ToStd(Result.Error);
		EXPECT_TRUE(Result.Error.IsEmpty());
		EXPECT_EQ(DescribeBones(*Result.Skeleton), Case.ExpectedBones);
		EXPECT_EQ(Result.NumBones, int32(Case.ExpectedBones.size()));
	}
}

TEST_F(FSkeletonImportTest, TheSkeletonIsAnAssetInThePackage)
{
	const FSkeletonImportResult Result = Import(WriteFile("take.bvh", ModelFiles::Bvh(BvhTake)));
	ASSERT_NE(Result.Skeleton, nullptr) << ToStd(Result.Error);
	EXPECT_EQ(Result.Skeleton->GetOuter(), Package);
	EXPECT_EQ(Result.Skeleton->GetFName(), FName(TEXT("Rig")));
	EXPECT_TRUE(Result.Skeleton->HasAllFlags(RF_Public | RF_Standalone));
	EXPECT_EQ(NumObjectsInPackage(), 1);
	// Every bone is a raw bone; the final list matches until virtual bones are added.
	EXPECT_EQ(Result.Skeleton->GetReferenceSkeleton().GetNum(), 4);
}

TEST_F(FSkeletonImportTest, BoneNamesAreMadeUniqueAndShortEnoughForNames)
{
	// The longest name Assimp keeps; a suffix must not push it past the name table's limit.
	const std::string LongName(1023, 'A');
	static_assert(NAME_SIZE - 1 == 1023, "the longest name a bone can have");
	const struct
	{
		std::string InFile;
		std::string Expected;
	} Names[] = {
		{ "Hips", "Hips" },
		// Names compare without regard to letter case, so these clash with the first.
		{ "hips", "hips_1" },
		{ "Hips_1", "Hips_1_1" },
		// Assimp 5.2 frees such a scene twice when done with it; the bones are read before that.
		{ "Hips", "Hips_2" },
		{ "", "Bone" },
		{ "Bone", "Bone_1" },
		// The engine's name for no name, in any letter case: a skeleton takes no bone of that name.
		{ "None", "None_1" },
		{ "NONE", "NONE_2" },
		{ "Ctrl\x01Bone\ttab", "Ctrl\x01Bone\ttab" },
		{ "Bip01 L Thigh", "Bip01 L Thigh" },
		{ "Character1_Hips", "Character1_Hips" },
		{ "Überschenkel.L", "Überschenkel.L" },
		{ LongName, LongName },
		{ LongName, LongName.substr(0, 1021) + "_1" },
	};
	std::vector<FFbxModel> Chain;
	std::vector<std::string> Expected;
	for (const auto& Name : Names)
	{
		// The last joint has no cluster: it is kept as a joint below the skin, all the same.
		const bool bLast = &Name == &Names[std::size(Names) - 1];
		Chain.push_back({ int(30 + Chain.size()), Name.InFile, "LimbNode", Chain.empty() ? 0 : Chain.back().Id, bLast ? FFbxModel::Unbound : FFbxModel::Weighted, "" });
		Expected.push_back(Expected.empty() ? Name.Expected : Name.Expected + "<" + Names[Expected.size() - 1].Expected);
	}

	const FSkeletonImportResult Result = Import(WriteFile("names.fbx", ModelFiles::Fbx(Chain)));
	ASSERT_NE(Result.Skeleton, nullptr) << ToStd(Result.Error);
	EXPECT_EQ(DescribeBones(*Result.Skeleton), Expected);
	// The name as the file writes it stays with the bone.
	const TArray<FMeshBoneInfo>& BoneInfo = Result.Skeleton->GetReferenceSkeleton().GetRawRefBoneInfo();
	ASSERT_EQ(BoneInfo.Num(), int32(Expected.size()));
	EXPECT_EQ(BoneInfo[1].ExportName, FString(TEXT("hips")));
	EXPECT_EQ(BoneInfo[4].ExportName, FString());

	// Every bone whose name changed is named in the import's warnings, with why.
	std::vector<std::string> Warnings;
	for (const FText& Warning : Result.Warnings)
	{
		Warnings.push_back(ToStd(Warning));
	}
	const auto Warned = [&Warnings](const std::string& Part)
	{
		int32 Count = 0;
		for (const std::string& Warning : Warnings)
		{
			Count += Warning.find(Part) != std::string::npos ? 1 : 0;
		}
		return Count;
	};
	EXPECT_EQ(Warned("the bone 'None' is named 'None_1' in the skeleton: \"None\" is the engine's name for no bone"), 1);
	EXPECT_EQ(Warned("the bone 'NONE' is named 'NONE_2'"), 1);
	EXPECT_EQ(Warned("the bone 'hips' is named 'hips_1' in the skeleton: another bone has that name"), 1);
	EXPECT_EQ(Warned("the bone '' is named 'Bone' in the skeleton: the bone has no name in the file"), 1);
	EXPECT_EQ(Warned("Ctrl"), 0);
	EXPECT_EQ(Warnings.size(), 8u) << "hips, Hips_1, Hips, the unnamed bone, Bone, None, NONE and the second long name";
}

// The first bone below a bone named "None" was lost with all under it while the import said it worked.
TEST_F(FSkeletonImportTest, ABoneNamedNoneKeepsItselfAndEveryBoneBelowIt)
{
	const FSkeletonImportResult Result = Import(WriteFile("none.bvh", ModelFiles::Bvh({ "Hips", { { "None", { { "Spine", { { "Head", {} } } } } }, { "LeftUpLeg", {} } } })));
	ASSERT_NE(Result.Skeleton, nullptr) << ToStd(Result.Error);
	EXPECT_EQ(DescribeBones(*Result.Skeleton), (std::vector<std::string>{ "Hips", "None_1<Hips", "Spine<None_1", "Head<Spine", "LeftUpLeg<Hips" }));
	EXPECT_EQ(Result.NumBones, 5);
	ASSERT_EQ(Result.Warnings.Num(), 1);
}

TEST(FSkeletonImporterTests, SupportedExtensionsAreLowerCaseWithoutDots)
{
	const TArray<FString> Extensions = FSkeletonImporter::GetSupportedExtensions();
	for (const TCHAR* Expected : { TEXT("fbx"), TEXT("gltf"), TEXT("glb"), TEXT("bvh"), TEXT("dae"), TEXT("obj") })
	{
		EXPECT_TRUE(Extensions.Contains(FString(Expected))) << TCHAR_TO_UTF8(Expected);
	}
	for (const FString& Extension : Extensions)
	{
		EXPECT_FALSE(Extension.IsEmpty());
		EXPECT_EQ(Extension, Extension.ToLower());
		EXPECT_FALSE(Extension.StartsWith(TEXT(".")) || Extension.StartsWith(TEXT("*")));
	}
}

TEST_F(FSkeletonImportTest, TheReferencePoseIsTheRestPoseInTheEngineFrame)
{
	// glTF: metres, Y up. The hips stand 1 m up and half a metre along X, turned a quarter about Y; the
	// spine 25 cm above them; an FBX-style helper-free chain, so each bone is relative to its parent.
	const char* const Nodes = R"([{"name":"Armature","children":[1,3]},
		{"name":"Hips","children":[2],"translation":[0.5,1.0,0.0],"rotation":[0.0,0.70710678,0.0,0.70710678]},
		{"name":"Spine","translation":[0.0,0.25,0.0],"scale":[2.0,1.0,1.0]},
		{"name":"Body","mesh":0,"skin":0}])";
	const FSkeletonImportResult Gltf = Import(WriteFile("posed.gltf", ModelFiles::GltfJson("[0]", Nodes, R"([{"joints":[1,2],"inverseBindMatrices":3}])")));
	ASSERT_NE(Gltf.Skeleton, nullptr) << ToStd(Gltf.Error);
	const FReferenceSkeleton& Reference = Gltf.Skeleton->GetReferenceSkeleton();
	ASSERT_EQ(Reference.GetRawBoneNum(), 2);
	const TArray<FTransform>& Poses = Reference.GetRefBonePose();
	// Engine frame: left-handed, Z up, centimetres; Y-up X, Y, Z become X, Z, Y and the turn reverses.
	const double S = 0.70710678;
	EXPECT_TRUE(Poses[0].GetTranslation().Equals(FVector(50, 0, 100), 1e-3)) << TCHAR_TO_UTF8(*Poses[0].ToString());
	EXPECT_TRUE(Poses[0].GetRotation().Equals(FQuat(0, 0, -S, S), 1e-5)) << TCHAR_TO_UTF8(*Poses[0].ToString());
	EXPECT_TRUE(Poses[1].GetTranslation().Equals(FVector(0, 0, 25), 1e-3)) << TCHAR_TO_UTF8(*Poses[1].ToString());
	EXPECT_TRUE(Poses[1].GetScale3D().Equals(FVector(2, 1, 1), 1e-5)) << TCHAR_TO_UTF8(*Poses[1].ToString());
	EXPECT_EQ(Reference.GetRawRefBonePose().Num(), 2);

	// BVH: centimetres, Y up; offsets are the rest pose, end sites left out.
	const FSkeletonImportResult Take = FSkeletonImporter::ImportSkeleton(WriteFile("take.bvh", ModelFiles::Bvh(BvhTake)), Package, TEXT("Take"));
	ASSERT_NE(Take.Skeleton, nullptr) << ToStd(Take.Error);
	for (const FTransform& Pose : Take.Skeleton->GetReferenceSkeleton().GetRefBonePose())
	{
		EXPECT_TRUE(Pose.GetTranslation().Equals(FVector(0, 0, 10), 1e-4)) << TCHAR_TO_UTF8(*Pose.ToString());
		EXPECT_TRUE(Pose.GetRotation().Equals(FQuat::Identity, 1e-6)) << TCHAR_TO_UTF8(*Pose.ToString());
	}
}
