#include "ModelFiles.h"
#include "SkeletonImportTest.h"

#include <random>

namespace
{
	std::string Garbage(size_t Size)
	{
		// A fixed seed gives the same bytes on every run, so a failing case can be reproduced.
		std::mt19937 Random(1234);
		std::string Bytes(Size, '\0');
		for (char& Byte : Bytes)
		{
			// Only the low 8 bits of each 32-bit draw are kept, one byte per draw.
			Byte = char(Random() & 0xFF);
		}
		return Bytes;
	}

	struct FErrorCase
	{
		const char* What;
		std::string FileName;
		/** Written into the file; no file at all when null. */
		const std::string* Contents;
		const char* ExpectedReason;
	};

	// The same 600 bytes serve two cases, so the file extension alone decides which reason is
	// expected.
	const std::string GarbageBytes = Garbage(600);
	// The explicit length of 27 keeps the embedded NUL bytes, which a plain char pointer
	// constructor would stop at.
	const std::string BinaryFbxHeaderThenGarbage = std::string("Kaydara FBX Binary  \0\x1a\0\xe8\x1c\0\0", 27) + Garbage(100);
	// The JSON ends in the middle of a node object, so the parse fails rather than the skeleton
	// checks.
	const std::string BrokenJson = R"({"asset":{"version":"2.0"},"nodes":[{"name":"Hips")";
	const std::string Triangle = ModelFiles::ObjTriangle();
	const std::string MeshWithoutSkin = ModelFiles::GltfJson("[0]", R"([{"name":"Body","mesh":0}])", "");
	// Assimp turns a skin into bones only through a mesh that uses it.
	const std::string SkinWithoutMesh = ModelFiles::GltfJson("[0]", R"([{"name":"Hips","children":[1]},{"name":"Spine"}])", R"([{"joints":[0,1],"inverseBindMatrices":3}])");
	// The scene roots nodes 0, 2 and 4, and the skin's joints span both chains, so the bones have
	// two roots, HipsA and HipsB.
	const std::string TwoSkeletons = ModelFiles::GltfJson("[0,2,4]",
		R"([{"name":"HipsA","children":[1]},{"name":"SpineA"},{"name":"HipsB","children":[3]},{"name":"SpineB"},{"name":"Body","mesh":0,"skin":0}])",
		R"([{"joints":[0,1,2,3],"inverseBindMatrices":3}])");
	// The buffer path leads out of the model's folder to a file that exists there.
	const std::string BufferOutsideFolder = ModelFiles::GltfJson("[0,1]", R"([{"name":"Hips"},{"name":"Body","mesh":0,"skin":0}])", R"([{"joints":[0],"inverseBindMatrices":3}])",
		ModelFiles::EGltfBuffer::External, "../outside.bin");
}

TEST_F(FSkeletonImportTest, BadFilesGetAClearErrorAndCreateNothing)
{
	// folder.fbx is a directory with a model extension, for the "not a file" case. The models
	// subfolder lets escape.gltf reach outside.bin through "../".
	std::filesystem::create_directory(Folder / "folder.fbx");
	std::filesystem::create_directory(Folder / "models");
	WriteFile("outside.bin", ModelFiles::GltfBuffer());

	const FErrorCase Cases[] = {
		{ "missing file", "missing.fbx", nullptr, "the file does not exist" },
		{ "a folder", "folder.fbx", nullptr, "it is not a file" },
		{ "garbage as FBX", "garbage.fbx", &GarbageBytes, "the file could not be read (" },
		{ "binary FBX header, then garbage", "broken.fbx", &BinaryFbxHeaderThenGarbage, "the file could not be read (" },
		{ "broken glTF", "broken.gltf", &BrokenJson, "the file could not be read (" },
		{ "garbage in a format no reader knows", "garbage.xyz", &GarbageBytes, "its format is not one that can be read. Supported formats: 3d, 3ds," },
		{ "OBJ mesh", "triangle.obj", &Triangle, "the file has no bones" },
		{ "glTF mesh without a skin", "mesh.gltf", &MeshWithoutSkin, "the file has no bones" },
		{ "glTF skin no mesh uses", "skin.gltf", &SkinWithoutMesh, "the file has no bones" },
		{ "two skeletons side by side", "pair.gltf", &TwoSkeletons, "its bones form 2 separate hierarchies (HipsA, HipsB)" },
		{ "buffer outside the model's folder", "models/escape.gltf", &BufferOutsideFolder, "the file could not be read (" },
	};
	for (const FErrorCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// When Contents is null, nothing is written: missing.fbx never exists, and folder.fbx is
		// the directory made above.
		const FString Filename = Case.Contents ? WriteFile(Case.FileName, *Case.Contents) : FString(UTF8_TO_TCHAR((Folder / Case.FileName).c_str()));
		const FSkeletonImportResult Result = Import(Filename);
		EXPECT_EQ(Result.Skeleton, nullptr);
		EXPECT_EQ(Result.NumBones, 0);
		const std::string Error = ToStd(Result.Error);
		// Find is used rather than equality because several reasons end in reader text after an
		// open parenthesis.
		EXPECT_NE(Error.find("Cannot import a skeleton from '" + std::string(TCHAR_TO_UTF8(*Filename)) + "': "), std::string::npos) << Error;
		EXPECT_NE(Error.find(Case.ExpectedReason), std::string::npos) << Error;
		// The package is shared by all cases in this test, so anything one case left behind would
		// also fail every later case.
		EXPECT_EQ(NumObjectsInPackage(), 0);
	}
}

TEST_F(FSkeletonImportTest, ATakenNameOrNoPackageLeavesEverythingAsItWas)
{
	const FString Filename = WriteFile("take.bvh", ModelFiles::Bvh({ "Hips", { { "Spine", {} } } }));
	// This takes the name "Rig", which Import always uses.
	USkeleton* Existing = NewObject<USkeleton>(Package, TEXT("Rig"), RF_Public | RF_Standalone);

	const FSkeletonImportResult Taken = Import(Filename);
	EXPECT_EQ(Taken.Skeleton, nullptr);
	EXPECT_NE(ToStd(Taken.Error).find("already holds an object named 'Rig'"), std::string::npos) << ToStd(Taken.Error);
	// The existing object is still the only one, and it gains no bones from the refused import.
	EXPECT_EQ(NumObjectsInPackage(), 1);
	EXPECT_EQ(Existing->GetReferenceSkeleton().GetRawBoneNum(), 0);

	const FSkeletonImportResult NoPackage = FSkeletonImporter::ImportSkeleton(Filename, nullptr, TEXT("Rig"));
	EXPECT_EQ(NoPackage.Skeleton, nullptr);
	EXPECT_NE(ToStd(NoPackage.Error).find("there is no package to create it in"), std::string::npos) << ToStd(NoPackage.Error);
}

// glTF makes inverse bind matrices optional, and Assimp 5.2's reader faults on a skin without them.
// The editor goes on either way: with the skeleton, or with an error naming the file.
TEST_F(FSkeletonImportTest, AReaderFaultOnTheFileIsAnErrorNotACrash)
{
	const FString Filename = WriteFile("nobind.gltf", ModelFiles::GltfJson("[0]", R"([{"name":"Armature","children":[1,4]},{"name":"Hips","children":[2]},{"name":"Spine","children":[3]},{"name":"Head"},{"name":"Body","mesh":0,"skin":0}])", R"([{"joints":[1,2,3]}])"));
	const FSkeletonImportResult Result = Import(Filename);
	// Either outcome passes, as long as the editor keeps running.
	if (Result.Skeleton)
	{
		EXPECT_EQ(DescribeBones(*Result.Skeleton), (std::vector<std::string>{ "Hips", "Spine<Hips", "Head<Spine" }));
	}
	else
	{
		EXPECT_NE(ToStd(Result.Error).find("the model reader failed on the file ("), std::string::npos) << ToStd(Result.Error);
		EXPECT_EQ(NumObjectsInPackage(), 0);
	}
}
