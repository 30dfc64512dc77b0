/*
 * Exercises a host project that keeps each asset as a one-object text file under a content folder:
 * creating, saving, loading, watching the folder and keeping recovery copies. Each fixture test
 * gets a fresh temporary folder and a project opened on it. Unload and Reload stand in for an
 * editor restart: the in-memory asset is deleted and its file is read back. The tests compare
 * exact file bytes and values after round trips. They check that failed saves and loads are
 * reported and leave files alone, and that changes made outside the editor are followed. One test
 * forks so that a folder listing can run as an unprivileged user.
 */
#include "Animation/Skeleton.h"
#include "AssetFile.h"
#include "HostProject.h"
#include "LiveLinkPreset.h"
#include "ReferenceSkeleton.h"
#include "Support/AssetHelpers.h"
#include "Support/GTestPrinters.h"
#include "UObject/Package.h"
#include "VexorLiveLinkRetargetAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace
{
	/** Exact text, where FString's == ignores letter case. */
	std::string Utf8(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text);
	}

	// Reads the whole file as raw bytes, so tests can compare exact file contents, including line
	// ends and encoding marks.
	std::string ReadBytes(const FString& Filename)
	{
		std::ifstream Stream(TCHAR_TO_UTF8(*Filename), std::ios::binary);
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		return Contents.str();
	}

	// Writes raw bytes the way a user or another tool would, bypassing the project's writer.
	void WriteBytes(const FString& Filename, const std::string& Bytes)
	{
		// Creates missing parent folders first, so a test can drop files into folders the project
		// never made, as in B/ or C/D/.
		std::filesystem::create_directories(std::filesystem::path(TCHAR_TO_UTF8(*Filename)).parent_path());
		// The unnamed stream is flushed and closed at the end of this statement, so the bytes are
		// on disk before the next line reads or loads them.
		std::ofstream(TCHAR_TO_UTF8(*Filename), std::ios::binary) << Bytes;
	}

	/** Fails every write as a full disk does, after the file was opened. */
	class FFullDiskWriter : public IProjectFileWriter
	{
	public:
		// Counts calls so a test can see whether a save reached the writer.
		int32 NumAttempts = 0;
		// Touches no file at all, so the file from an earlier save stays exactly as it was, while
		// the caller gets a failure and a system-style reason.
		virtual bool WriteFileAtomically(const FString& Filename, const std::string& Contents, FString& OutReason) override
		{
			++NumAttempts;
			OutReason = TEXT("No space left on device");
			return false;
		}
	};

	/** Each test gets an empty project folder and drops what it loaded. */
	class FHostProjectTest : public ::testing::Test
	{
	protected:
		// The temporary project root; the content folder and Saved/Orphans live under it.
		FString Directory;
		// Reassigned when a test reopens the folder to stand in for a restart; TearDown then
		// cleans up through the new project.
		TSharedPtr<FHostProject> Project;

		// A failed open stops the test here, so test bodies may use Project without checking it.
		virtual void SetUp() override
		{
			// mkdtemp fills in the XXXXXX in place, so the template must be a writable array, not
			// a string literal.
			char Template[] = "/tmp/HostProjectTest-XXXXXX";
			Directory = UTF8_TO_TCHAR(mkdtemp(Template));
			FString Error;
			Project = FHostProject::Open(Directory, Error);
			ASSERT_TRUE(Project.IsValid()) << *Error;
		}

		// Deletes every loaded asset so no object from this test survives into the next, then
		// removes the folder.
		virtual void TearDown() override
		{
			for (UObject* Asset : Project->GetAssets())
			{
				AssetHelpers::DeleteAsset(Asset);
			}
			// Tests take permissions away to provoke failures; giving the owner full rights on the
			// root first lets remove_all delete everything under it. Inner folders are restored by
			// the tests themselves.
			std::filesystem::permissions(TCHAR_TO_UTF8(*Directory), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
			std::filesystem::remove_all(TCHAR_TO_UTF8(*Directory));
		}

		/** Drops the asset from memory, as closing the editor would, so that it can be loaded again. */
		FString Unload(UObject* Asset)
		{
			// The package name is read before the delete, because the object cannot be asked for
			// it afterwards.
			const FString PackageName = Asset->GetOutermost()->GetName();
			AssetHelpers::DeleteAsset(Asset);
			return PackageName;
		}

		// Loads by file name rather than by package, so the object is built only from what was
		// written to disk.
		UObject* Reload(const FString& PackageName)
		{
			FString Error;
			UObject* Asset = Project->LoadAssetFile(Project->GetFilenameForPackage(PackageName), Error);
			// EXPECT rather than ASSERT, because gtest's ASSERT macros can only return from
			// functions returning void.
			EXPECT_NE(Asset, nullptr) << *Error;
			return Asset;
		}

		// Returns null when creation fails or the created object is of another class, since Cast
		// yields null in both cases.
		UVexorLiveLinkRetargetAsset* CreateRetargetAsset(const FString& PackageName)
		{
			FString Error;
			UObject* Asset = Project->CreateAsset(PackageName, UVexorLiveLinkRetargetAsset::StaticClass(), Error);
			EXPECT_NE(Asset, nullptr) << *Error;
			return Cast<UVexorLiveLinkRetargetAsset>(Asset);
		}
	};
}

// Saves one asset of each of three classes, checks the retarget file byte for byte, reloads all
// three and compares values. It ends by checking that re-saving a reloaded skeleton reproduces the
// file.
TEST_F(FHostProjectTest, AssetsReadBackEqualAfterSaveAndReload)
{
	UVexorLiveLinkRetargetAsset* Retarget = CreateRetargetAsset(TEXT("/Game/LiveLink/RA_Vexor"));
	Retarget->bEnableBoneMapping = true;
	Retarget->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Retarget->BoneMapping.Add(TEXT("LeftHand"), TEXT("mixamorig:LeftHand"));

	FString Error;
	USkeleton* Skeleton = Cast<USkeleton>(Project->CreateAsset(TEXT("/Game/Rigs/SK_Odd"), USkeleton::StaticClass(), Error));
	ASSERT_NE(Skeleton, nullptr) << *Error;
	{
		FReferenceSkeletonModifier Modifier(Skeleton);
		// Each name holds something a naive line format would break on: quotes and a backslash,
		// non-ASCII letters, a tab and a semicolon.
		const TCHAR* const Names[] = { TEXT("root"), TEXT("say \"hi\"\\there"), TEXT("Ünïcödé_骨"), TEXT("tab\tand;semicolon") };
		for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Names)); ++Index)
		{
			// Components no short decimal spells, so that only an exact form reads back the same.
			const FTransform Pose(FQuat(FVector(0.6, 0.0, 0.8), 0.1 * (Index + 1)), FVector(1.0 / 3.0, -Index * 7.125, 1e-7), FVector(1.0, 1.0 + Index / 10.0, 1.0));
			// Parent Index - 1 builds a chain: root has -1, and bones 1 to 3 have parents 0 to 2.
			// That is why Bones[3].ParentIndex is expected to be 2.
			Modifier.Add(FMeshBoneInfo(FName(Names[Index]), Names[Index], Index - 1), Index == 0 ? FTransform::Identity : Pose);
		}
	}
	// A virtual bone between the root and the non-ASCII bone, so its saved source and target names
	// go through the same escaping.
	ASSERT_TRUE(Skeleton->AddNewVirtualBone(TEXT("root"), TEXT("Ünïcödé_骨")));
	// A copy, not a reference, because the skeleton holding the original array is deleted by
	// Unload before the comparison.
	const TArray<FTransform> Poses = Skeleton->GetReferenceSkeleton().GetRefBonePose();

	ULiveLinkPreset* Preset = Cast<ULiveLinkPreset>(Project->CreateAsset(TEXT("/Game/LiveLink/LLP_Stage"), ULiveLinkPreset::StaticClass(), Error));
	ASSERT_NE(Preset, nullptr) << *Error;
	// The connection string has quotes and a raw line break, which must be escaped to stay on one
	// line of the preset's file.
	Preset->BuildFromClient({ { TEXT("/Script/X.Factory"), TEXT("(ServerAddress=\"10.0.0.2\",UpAxis=Z)\nsecond line") } });

	TArray<FString> Errors;
	int32 NumSaved = 0;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors, &NumSaved));
	// Three dirty packages were created: the retarget asset, the skeleton and the preset.
	EXPECT_EQ(NumSaved, 3);
	EXPECT_FALSE(Retarget->GetOutermost()->IsDirty());

	// Readable: one line per property in the engine's text form.
	const std::string RetargetText = ReadBytes(Project->GetFilenameForPackage(TEXT("/Game/LiveLink/RA_Vexor")));
	// The expected bytes fix the format: tab-indented properties, True spelled with a capital
	// letter, and the map written as pairs in insertion order.
	EXPECT_EQ(RetargetText,
		"Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=\"RA_Vexor\"\n"
		"\tbEnableBoneMapping=True\n"
		"\tBoneMapping=((\"Hips\",\"pelvis\"),(\"LeftHand\",\"mixamorig:LeftHand\"))\n"
		"End Object\n");

	// All three are unloaded before any reload, so no load can find a still-living object instead
	// of reading its file.
	const FString SkeletonPackage = Unload(Skeleton);
	const FString RetargetPackage = Unload(Retarget);
	const FString PresetPackage = Unload(Preset);

	UVexorLiveLinkRetargetAsset* RetargetRead = Cast<UVexorLiveLinkRetargetAsset>(Reload(RetargetPackage));
	ASSERT_NE(RetargetRead, nullptr);
	EXPECT_TRUE(RetargetRead->bEnableBoneMapping);
	ASSERT_EQ(RetargetRead->BoneMapping.Num(), 2);
	EXPECT_EQ(RetargetRead->BoneMapping[TEXT("LeftHand")], FName(TEXT("mixamorig:LeftHand")));
	// A freshly loaded asset starts with nothing to save.
	EXPECT_FALSE(RetargetRead->GetOutermost()->IsDirty());

	USkeleton* SkeletonRead = Cast<USkeleton>(Reload(SkeletonPackage));
	ASSERT_NE(SkeletonRead, nullptr);
	const TArray<FMeshBoneInfo>& Bones = SkeletonRead->GetReferenceSkeleton().GetRawRefBoneInfo();
	ASSERT_EQ(Bones.Num(), 4);
	EXPECT_EQ(Utf8(Bones[1].Name.ToString()), "say \"hi\"\\there");
	EXPECT_EQ(Utf8(Bones[2].Name.ToString()), "Ünïcödé_骨");
	EXPECT_EQ(Utf8(Bones[3].Name.ToString()), "tab\tand;semicolon");
	// Checks that the parent chain from the creation loop survived.
	EXPECT_EQ(Bones[3].ParentIndex, 2);
	EXPECT_EQ(SkeletonRead->GetVirtualBones().Num(), 1);
	// The reference pose reads back exactly, the virtual bone's worked out again from it.
	const TArray<FTransform>& PosesRead = SkeletonRead->GetReferenceSkeleton().GetRefBonePose();
	ASSERT_EQ(PosesRead.Num(), Poses.Num());
	for (int32 Index = 0; Index < Poses.Num(); ++Index)
	{
		// A tolerance of 0 demands bit-exact components, so the written numbers must read back to
		// the very same values.
		EXPECT_TRUE(PosesRead[Index].Equals(Poses[Index], 0.f)) << Index << ": " << Utf8(PosesRead[Index].ToString()) << " is not " << Utf8(Poses[Index].ToString());
	}

	ULiveLinkPreset* PresetRead = Cast<ULiveLinkPreset>(Reload(PresetPackage));
	ASSERT_NE(PresetRead, nullptr);
	ASSERT_EQ(PresetRead->GetSourcePresets().Num(), 1);
	EXPECT_EQ(Utf8(PresetRead->GetSourcePresets()[0].ConnectionString), "(ServerAddress=\"10.0.0.2\",UpAxis=Z)\nsecond line");

	// Saving what was read writes the same bytes.
	const std::string SkeletonText = ReadBytes(Project->GetFilenameForPackage(SkeletonPackage));
	ASSERT_TRUE(Project->SaveAsset(SkeletonRead, Error)) << *Error;
	EXPECT_EQ(ReadBytes(Project->GetFilenameForPackage(SkeletonPackage)), SkeletonText);
}

// Whatever a name holds, the file keeps it to its line and the next start reads it back: a skeleton
// whose bones came from a model file, and the mapping that names them.
TEST_F(FHostProjectTest, AnyBoneNameReadsBackAfterARestart)
{
	// What names the case in failure output through SCOPED_TRACE; Name is the bone name under
	// test.
	struct FCase
	{
		const char* What;
		FString Name;
	};
	FString Controls;
	// Starts at 1 because a NUL would end the FString's text; this gives the 31 characters 1 to
	// 31.
	for (TCHAR Character = 1; Character < 0x20; ++Character)
	{
		Controls.AppendChar(Character);
	}
	// NUL-terminated arrays, because these unpaired UTF-16 units cannot be written as ordinary
	// string literals.
	const TCHAR LoneLead[] = { TEXT('a'), TCHAR(0xD800), TEXT('1'), 0 };
	const TCHAR LoneTrail[] = { TCHAR(0xDC00), TEXT('b'), 0 };
	const TCHAR Paired[] = { TEXT('x'), TCHAR(0xD83D), TCHAR(0xDE00), 0 };
	const FCase Cases[] = {
		{ "every control character", TEXT("c") + Controls },
		{ "a bell before digits", TEXT("bell\a007") },
		{ "line breaks", TEXT("two\nlines\r\n") },
		{ "an escape spelled out", TEXT("back\\001slash") },
		{ "delete", TEXT("del\x7f") },
		{ "a lone lead surrogate", LoneLead },
		{ "a lone trail surrogate", LoneTrail },
		{ "a surrogate pair", Paired },
	};
	FString Error;
	USkeleton* Skeleton = Cast<USkeleton>(Project->CreateAsset(TEXT("/Game/Rigs/SK_Names"), USkeleton::StaticClass(), Error));
	ASSERT_NE(Skeleton, nullptr) << *Error;
	UVexorLiveLinkRetargetAsset* Retarget = CreateRetargetAsset(TEXT("/Game/Rigs/RA_Names"));
	{
		FReferenceSkeletonModifier Modifier(Skeleton);
		Modifier.Add(FMeshBoneInfo(TEXT("root"), TEXT("root"), INDEX_NONE), FTransform::Identity);
		for (const FCase& Case : Cases)
		{
			// Every case bone is a child of the root at index 0.
			Modifier.Add(FMeshBoneInfo(FName(*Case.Name), Case.Name, 0), FTransform::Identity);
		}
	}
	// Names with control characters are used both as a map value and, through the line-break case,
	// as a map key.
	Retarget->BoneMapping.Add(TEXT("Hips"), FName(*Cases[0].Name));
	Retarget->BoneMapping.Add(FName(*Cases[2].Name), FName(*Cases[5].Name));
	// 8 cases plus the root make 9 bones.
	ASSERT_EQ(Skeleton->GetReferenceSkeleton().GetRawBoneNum(), int32(UE_ARRAY_COUNT(Cases)) + 1);
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors)) << *FString::Join(Errors, TEXT("; "));

	const std::string SkeletonText = ReadBytes(Project->GetFilenameForPackage(TEXT("/Game/Rigs/SK_Names")));
	// With 8 cases the file must have 11 line ends: the Begin line, 9 bone lines and the End line.
	// Any raw line break in a name would add to the count.
	EXPECT_EQ(std::count(SkeletonText.begin(), SkeletonText.end(), '\n'), int32(UE_ARRAY_COUNT(Cases)) + 3) << "one line per bone";
	const FString SkeletonPackage = Unload(Skeleton);
	const FString RetargetPackage = Unload(Retarget);
	const USkeleton* SkeletonRead = Cast<USkeleton>(Reload(SkeletonPackage));
	const UVexorLiveLinkRetargetAsset* RetargetRead = Cast<UVexorLiveLinkRetargetAsset>(Reload(RetargetPackage));
	ASSERT_NE(SkeletonRead, nullptr);
	ASSERT_NE(RetargetRead, nullptr);
	const TArray<FMeshBoneInfo>& Bones = SkeletonRead->GetReferenceSkeleton().GetRawRefBoneInfo();
	ASSERT_EQ(Bones.Num(), int32(UE_ARRAY_COUNT(Cases)) + 1);
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Cases)); ++Index)
	{
		SCOPED_TRACE(Cases[Index].What);
		const FString Read = Bones[Index + 1].Name.ToString();
		// The length check catches a character dropped or added on the way, for example a lone
		// surrogate lost in UTF-8 conversion.
		EXPECT_EQ(Read.Len(), Cases[Index].Name.Len());
		EXPECT_TRUE(Read.Equals(Cases[Index].Name, ESearchCase::CaseSensitive));
	}
	EXPECT_TRUE(RetargetRead->BoneMapping.FindRef(TEXT("Hips")).ToString().Equals(Cases[0].Name, ESearchCase::CaseSensitive));
	EXPECT_TRUE(RetargetRead->BoneMapping.FindRef(FName(*Cases[2].Name)).ToString().Equals(Cases[5].Name, ESearchCase::CaseSensitive));

	// And a file written before names were escaped reads as it did.
	WriteBytes(Project->GetContentDirectory() / TEXT("Old/SK_Old.t3d"),
		"Begin Object Class=/Script/Engine.Skeleton Name=\"SK_Old\"\n"
		"\tCustomProperties Bone Name=\"root\" Parent=-1\n"
		"\tCustomProperties Bone Name=\"say \\\"hi\\\"\\ttab\\000\" Parent=0\n"
		"End Object\n");
	// The old file uses \" and \t escapes and ends the name with \000. The expected name keeps the
	// quote and the tab, and nothing from the \000 is in the name read back.
	const USkeleton* Old = Cast<USkeleton>(Reload(TEXT("/Game/Old/SK_Old")));
	ASSERT_NE(Old, nullptr);
	ASSERT_EQ(Old->GetReferenceSkeleton().GetRawBoneNum(), 2);
	EXPECT_EQ(Utf8(Old->GetReferenceSkeleton().GetBoneName(1).ToString()), "say \"hi\"\ttab");
}

TEST_F(FHostProjectTest, FailedSaveKeepsTheOldFileAndTheUnsavedChange)
{
	// First save gives a file on disk to protect in each failure below.
	UVexorLiveLinkRetargetAsset* Retarget = CreateRetargetAsset(TEXT("/Game/RA_Vexor"));
	FString Error;
	ASSERT_TRUE(Project->SaveAsset(Retarget, Error)) << *Error;
	const FString Filename = Project->GetFilenameForPackage(TEXT("/Game/RA_Vexor"));
	const std::string Saved = ReadBytes(Filename);

	Retarget->bEnableBoneMapping = true;
	// Modify marks the package dirty, so SaveDirtyPackages has this asset to save.
	Retarget->Modify();
	TSharedRef<FFullDiskWriter> FullDisk = MakeShared<FFullDiskWriter>();
	// Every write now fails without touching the disk.
	Project->SetFileWriter(FullDisk);
	TArray<FString> Errors;
	EXPECT_FALSE(Project->SaveDirtyPackages(Errors));
	ASSERT_EQ(Errors.Num(), 1);
	// The error has to name both the file and the writer's reason.
	EXPECT_THAT(TCHAR_TO_UTF8(*Errors[0]), HasSubstr(TCHAR_TO_UTF8(*Filename)));
	EXPECT_THAT(TCHAR_TO_UTF8(*Errors[0]), HasSubstr("No space left on device"));
	EXPECT_EQ(ReadBytes(Filename), Saved);
	// A failed save must leave the package dirty, or the change would be lost without being
	// written.
	EXPECT_TRUE(Retarget->GetOutermost()->IsDirty()) << "the change is still to be saved";

	// The real file system: the asset's folder cannot be made because a file has its name.
	Project->SetFileWriter(FHostProject::MakeFileSystemWriter());
	// The asset's folder does not exist yet; the next line puts a plain file where that folder
	// would go.
	UVexorLiveLinkRetargetAsset* Blocked = CreateRetargetAsset(TEXT("/Game/Blocked/RA_Other"));
	WriteBytes(Project->GetContentDirectory() / TEXT("Blocked"), "not a folder");
	EXPECT_FALSE(Project->SaveAsset(Blocked, Error));
	EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr("Blocked"));
	// The file in the way is not replaced or deleted by the failed save.
	EXPECT_EQ(ReadBytes(Project->GetContentDirectory() / TEXT("Blocked")), "not a folder");

	// A folder the user may not write to (only meaningful when not running as root).
	if (geteuid() != 0)
	{
		// The asset's file sits directly in the content folder, so removing write permission there
		// makes its save fail. Root ignores permission bits, which is why this part only runs for
		// other users.
		std::filesystem::permissions(TCHAR_TO_UTF8(*Project->GetContentDirectory()), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
		// Retarget is still dirty from the failed full-disk save, so this is a real write attempt.
		EXPECT_FALSE(Project->SaveAsset(Retarget, Error));
		EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr("Permission denied"));
		EXPECT_EQ(ReadBytes(Filename), Saved);
		// Permission is given back before the final save and before TearDown.
		std::filesystem::permissions(TCHAR_TO_UTF8(*Project->GetContentDirectory()), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
	}

	// Once the disk has room again, the change is saved and no temporary file is left behind.
	ASSERT_TRUE(Project->SaveAsset(Retarget, Error)) << *Error;
	// Saved with the file-system writer, and with the change still pending from the failed saves.
	EXPECT_THAT(ReadBytes(Filename), HasSubstr("bEnableBoneMapping=True"));
	int32 NumFiles = 0;
	// Counts only regular files directly in the content folder; a leftover temporary file from any
	// of the failed saves would raise the count.
	for (const auto& Entry : std::filesystem::directory_iterator(TCHAR_TO_UTF8(*Project->GetContentDirectory())))
	{
		NumFiles += Entry.is_regular_file() ? 1 : 0;
	}
	// The two files are RA_Vexor's file and the plain file named Blocked; RA_Other was never
	// written.
	EXPECT_EQ(NumFiles, 2) << "the asset and the file in the way of the folder";
}

TEST_F(FHostProjectTest, UnreadableAssetFilesAreReportedNotLoadedAndNeverOverwritten)
{
	// A header with no End Object line, reused to build truncated and otherwise broken files.
	const std::string Retarget = "Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=\"RA_Bad\"\n";
	// Named RA_Bad to match the file name, so the skeleton cases fail on their bone lines and not
	// on the name.
	const std::string Skeleton = "Begin Object Class=/Script/Engine.Skeleton Name=\"RA_Bad\"\n";
	struct FCase
	{
		const char* Name;
		std::string Text;
		const char* Reason;
	};
	// Each case is a file's full text and a fragment the load error must contain, often with the
	// line number it points to.
	const FCase Cases[] = {
		{ "empty", "", "no object" },
		{ "not an asset", "hello\n", "line 1: expected \"Begin Object" },
		{ "truncated", Retarget + "\tbEnableBoneMapping=True\n", "truncated" },
		{ "truncated in a value", Retarget + "\tBoneMapping=((\"Hips\",\"pel", "truncated" },
		{ "unknown class", "Begin Object Class=/Script/Nowhere.Thing Name=\"RA_Bad\"\nEnd Object\n", "unknown class /Script/Nowhere.Thing" },
		{ "not an asset class", "Begin Object Class=/Script/CoreUObject.Package Name=\"RA_Bad\"\nEnd Object\n", "not an asset class" },
		{ "wrong type", Retarget + "\tbEnableBoneMapping=Maybe\nEnd Object\n", "line 2: cannot read bEnableBoneMapping" },
		{ "wrong container", Retarget + "\tBoneMapping=Hips\nEnd Object\n", "line 2: cannot read BoneMapping" },
		{ "trailing text", Retarget + "\tbEnableBoneMapping=True False\nEnd Object\n", "line 2: cannot read bEnableBoneMapping" },
		{ "unknown property", Retarget + "\tColour=Red\nEnd Object\n", "no saved property Colour" },
		{ "property twice", Retarget + "\tbEnableBoneMapping=True\n\tbEnableBoneMapping=False\nEnd Object\n", "line 3: property bEnableBoneMapping is set twice" },
		{ "text after the object", Retarget + "End Object\nmore\n", "line 3: text after" },
		{ "nested object", Retarget + "Begin Object Class=/Script/Engine.Skeleton Name=\"B\"\n", "objects inside it" },
		{ "wrong name", "Begin Object Class=/Script/Engine.Skeleton Name=\"SK_Else\"\nEnd Object\n", "named \"SK_Else\"" },
		{ "bone parent ahead", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1\n\tCustomProperties Bone Name=\"a\" Parent=5\nEnd Object\n", "line 3: bone \"a\" has parent 5" },
		{ "second root", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1\n\tCustomProperties Bone Name=\"a\" Parent=-1\nEnd Object\n", "line 3: bone \"a\" has parent -1" },
		{ "bone twice", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1\n\tCustomProperties Bone Name=\"root\" Parent=0\nEnd Object\n", "listed twice" },
		{ "bone parent overflow", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=99999999999\nEnd Object\n", "a bone needs Parent=" },
		{ "custom data of another class", Retarget + "\tCustomProperties Bone Name=\"root\" Parent=-1\nEnd Object\n", "has no custom data" },
		{ "pose without a rotation", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1 Pose=(Rotation=(X=0,Y=0,Z=0,W=0),Translation=(X=0,Y=0,Z=0),Scale3D=(X=1,Y=1,Z=1))\nEnd Object\n", "line 2: bone \"root\": a reference pose is Pose=" },
		{ "pose not finite", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1 Pose=(Rotation=(X=0,Y=0,Z=0,W=1),Translation=(X=inf,Y=0,Z=0),Scale3D=(X=1,Y=1,Z=1))\nEnd Object\n", "a reference pose is Pose=" },
		{ "pose cut short", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1 Pose=(Rotation=(X=0,Y=0,Z=0,W=1),Translation=(X=0,Y=0\nEnd Object\n", "a reference pose is Pose=" },
		{ "text after the pose", Skeleton + "\tCustomProperties Bone Name=\"root\" Parent=-1 Pose=(Rotation=(X=0,Y=0,Z=0,W=1),Translation=(X=0,Y=0,Z=0),Scale3D=(X=1,Y=1,Z=1)) Extra\nEnd Object\n", "unexpected text after its parent and pose" },
		{ "not UTF-8", Retarget + "\tBoneMapping=((\"Hips\",\"\xff\"))\nEnd Object\n", "not UTF-8" },
		{ "control character", Retarget + std::string("\tbEnableBoneMapping=True\0\nEnd Object\n", 38), "control character" },
	};
	// All cases reuse one file name, and each one overwrites the previous case's text.
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Filename = Project->GetFilenameForPackage(TEXT("/Game/Bad/RA_Bad"));
		WriteBytes(Filename, Case.Text);
		FString Error;
		// A load that fails must return null, not a partly filled object.
		EXPECT_EQ(Project->LoadAssetFile(Filename, Error), nullptr);
		EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr(TCHAR_TO_UTF8(*Filename)));
		EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr(Case.Reason));
		// Nothing half-read is registered under the package either.
		EXPECT_EQ(Project->FindAsset(TEXT("/Game/Bad/RA_Bad")), nullptr) << "nothing half-read is left";

		// Neither a new asset nor a save goes over the file.
		EXPECT_EQ(Project->CreateAsset(TEXT("/Game/Bad/RA_Bad"), UVexorLiveLinkRetargetAsset::StaticClass(), Error), nullptr);
		// Creating an asset over an unreadable file is refused, with an error saying the file is
		// left as it is.
		EXPECT_THAT(TCHAR_TO_UTF8(*Error), HasSubstr("left as it is"));
		// The file still holds exactly the bytes this case wrote.
		EXPECT_EQ(ReadBytes(Filename), Case.Text);
	}
}

TEST_F(FHostProjectTest, LoadingTheContentFolderSkipsOnlyTheUnreadableFiles)
{
	// One good asset is saved and unloaded, so that LoadAllAssets has to read it back from disk.
	UVexorLiveLinkRetargetAsset* Good = CreateRetargetAsset(TEXT("/Game/A/RA_Good"));
	Good->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	Unload(Good);
	// A truncated file, a .t3d whose name has spaces and so is no valid package name, and a
	// non-.t3d file.
	WriteBytes(Project->GetContentDirectory() / TEXT("B/RA_Broken.t3d"), "Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=\"RA_Broken\"\n");
	WriteBytes(Project->GetContentDirectory() / TEXT("B/not an asset name.t3d"), "");
	WriteBytes(Project->GetContentDirectory() / TEXT("B/Readme.txt"), "not an asset file");

	// Only RA_Good loads; the .txt file is not counted as an error.
	EXPECT_EQ(Project->LoadAllAssets(Errors), 1);
	ASSERT_EQ(Errors.Num(), 2);
	EXPECT_THAT(TCHAR_TO_UTF8(*Errors[0]), HasSubstr("not a valid asset path"));
	EXPECT_THAT(TCHAR_TO_UTF8(*Errors[1]), HasSubstr("RA_Broken.t3d: the file ends before"));
	ASSERT_EQ(Project->GetAssets().Num(), 1);
	EXPECT_EQ(Cast<UVexorLiveLinkRetargetAsset>(Project->GetAssets()[0])->BoneMapping.Num(), 1);
	// Both failed .t3d files are remembered as unreadable.
	EXPECT_EQ(Project->GetUnreadableFiles().Num(), 2);
}

// A folder the editor may not list stopped the listing where it stood, and the assets after it were
// never loaded. As root every folder can be listed, so the listing runs as an unprivileged user then.
TEST_F(FHostProjectTest, EveryReadableFolderIsListedAndEachUnreadableOneNamed)
{
	// Five assets spread over folders, so that unreadable folders sit between readable ones, and
	// one of them sits inside a readable folder.
	for (const TCHAR* PackageName : { TEXT("/Game/A/RA_First"), TEXT("/Game/B/RA_Hidden"), TEXT("/Game/C/D/RA_Deep"), TEXT("/Game/C/E/RA_Locked"), TEXT("/Game/F/RA_Last") })
	{
		CreateRetargetAsset(PackageName);
	}
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	// Everything is unloaded so the child's LoadAllAssets has to read every file.
	for (UObject* Asset : Project->GetAssets())
	{
		Unload(Asset);
	}
	const std::filesystem::path Content = TCHAR_TO_UTF8(*Project->GetContentDirectory());
	// mkdtemp makes the root owner-only; opening it to everyone lets the unprivileged child reach
	// the content folder.
	std::filesystem::permissions(TCHAR_TO_UTF8(*Directory), std::filesystem::perms::all, std::filesystem::perm_options::replace);
	for (const std::filesystem::path& Unlistable : { Content / "B", Content / "C" / "E" })
	{
		// B and C/E are made unlistable, so only their assets should be missing.
		std::filesystem::permissions(Unlistable, std::filesystem::perms::none, std::filesystem::perm_options::replace);
	}

	// The child sends its results through a pipe, because its memory, and so anything it loads, is
	// separate from the parent's after fork.
	int Pipe[2];
	ASSERT_EQ(pipe(Pipe), 0);
	// The fork keeps the change of user to the child, since a process that drops root cannot get
	// it back.
	const pid_t Child = fork();
	if (Child == 0)
	{
		// The group is changed before the user, because after setuid the process no longer has the
		// right to change its group. Exit code 2 means the switch failed.
		if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
		{
			_exit(2);
		}
		TArray<FString> ChildErrors;
		// Runs on the child's copy of Project; the parent's project is not changed.
		const int32 NumLoaded = Project->LoadAllAssets(ChildErrors);
		std::string Report = std::to_string(NumLoaded) + "\n";
		for (const FString& Error : ChildErrors)
		{
			Report += std::string(TCHAR_TO_UTF8(*Error)) + "\n";
		}
		for (UObject* Asset : Project->GetAssets())
		{
			Report += std::string(TCHAR_TO_UTF8(*Asset->GetOutermost()->GetName())) + "\n";
		}
		// _exit skips the parent's exit handlers and gtest teardown, which must not run twice.
		// Code 3 means the report was not fully written.
		_exit(write(Pipe[1], Report.data(), Report.size()) == ssize_t(Report.size()) ? 0 : 3);
	}
	// The parent closes its write end, so read sees end-of-file once the child has exited.
	close(Pipe[1]);
	std::string Report;
	char Buffer[4096];
	// Reads until end-of-file, because the report can arrive in more than one piece.
	for (ssize_t Count; (Count = read(Pipe[0], Buffer, sizeof(Buffer))) > 0;)
	{
		Report.append(Buffer, size_t(Count));
	}
	close(Pipe[0]);
	int Status = 0;
	waitpid(Child, &Status, 0);
	for (const std::filesystem::path& Unlistable : { Content / "B", Content / "C" / "E" })
	{
		// Permissions are restored before any assertion, so a failing test still leaves folders
		// TearDown can delete.
		std::filesystem::permissions(Unlistable, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
	}
	// A nonzero status means the child could not switch user or write its report; the report
	// itself is checked below.
	ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the listing could not run unprivileged";

	// Expects 3 loaded, one error per unreadable folder in listing order, then the packages found.
	// RA_Deep shows the listing went on into C after C/E failed, and RA_Last shows it went on past
	// both.
	const std::string Expected = "3\n" + (Content / "B").string() + ": cannot list the folder: Permission denied; the assets in it are not loaded\n" + (Content / "C" / "E").string() + ": cannot list the folder: Permission denied; the assets in it are not loaded\n"
																																														"/Game/A/RA_First\n/Game/C/D/RA_Deep\n/Game/F/RA_Last\n";
	EXPECT_EQ(Report, Expected);
}

// A save killed between writing its temporary file and putting it in place leaves that file beside the
// asset's; the next start takes it out of the content folder, keeps it, and says so.
TEST_F(FHostProjectTest, ATemporaryFileOfAnUnfinishedSaveIsMovedAsideAndReported)
{
	// Gives RA_Saved a finished save, so a temporary file beside it stands for a later save that
	// did not finish.
	UVexorLiveLinkRetargetAsset* Asset = CreateRetargetAsset(TEXT("/Game/Rigs/RA_Saved"));
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	Unload(Asset);
	const std::string Unfinished = "Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=\"RA_Saved\"\n\tbEnableBoneMapping=True\n";
	// Named after the pattern the tests expect for temporary files: a leading dot, the asset file
	// name, .saving- and a suffix.
	WriteBytes(Project->GetContentDirectory() / TEXT("Rigs/.RA_Saved.t3d.saving-Ab12Cd"), Unfinished);
	// An empty temporary file at the top of the content folder, with no asset of its own.
	WriteBytes(Project->GetContentDirectory() / TEXT(".RA_Top.t3d.saving-x9Y8z7"), "");
	// A hidden file that does not match the temporary-file pattern, which must be left alone.
	WriteBytes(Project->GetContentDirectory() / TEXT("Rigs/.hidden-notes.txt"), "a file of the user's");

	TArray<FString> Notices;
	// The one real asset loads, the temporary files cause notices and no errors, and nothing is
	// loaded from them.
	EXPECT_EQ(Project->LoadAllAssets(Errors, &Notices), 1);
	EXPECT_EQ(Errors.Num(), 0) << *FString::Join(Errors, TEXT("; "));
	ASSERT_EQ(Notices.Num(), 2);
	// Sorted so the checks do not depend on the order the folders were listed in.
	Notices.Sort();
	const std::filesystem::path Saved = std::filesystem::path(TCHAR_TO_UTF8(*Directory)) / "Saved" / "Orphans";
	EXPECT_THAT(Utf8(Notices[0]), HasSubstr("Content/.RA_Top.t3d.saving-x9Y8z7: a temporary file left by a save that did not finish, moved to " + (Saved / "RA_Top.t3d.saving-x9Y8z7").string()));
	EXPECT_THAT(Utf8(Notices[1]), HasSubstr("Rigs/.RA_Saved.t3d.saving-Ab12Cd: a temporary file left by a save that did not finish, moved to " + (Saved / "Rigs" / "RA_Saved.t3d.saving-Ab12Cd").string()));
	// Moved to Saved/Orphans under the same subfolder, without the leading dot, and with its bytes
	// unchanged.
	EXPECT_EQ(ReadBytes(UTF8_TO_TCHAR((Saved / "Rigs" / "RA_Saved.t3d.saving-Ab12Cd").c_str())), Unfinished) << "kept as it was";
	EXPECT_FALSE(std::filesystem::exists(TCHAR_TO_UTF8(*(Project->GetContentDirectory() / TEXT("Rigs/.RA_Saved.t3d.saving-Ab12Cd")))));
	EXPECT_EQ(ReadBytes(Project->GetContentDirectory() / TEXT("Rigs/.hidden-notes.txt")), "a file of the user's");
	// The unfinished save had bEnableBoneMapping=True; the loaded asset still has false from its
	// last finished save.
	EXPECT_FALSE(Cast<UVexorLiveLinkRetargetAsset>(Project->FindAsset(TEXT("/Game/Rigs/RA_Saved")))->bEnableBoneMapping) << "the asset is its last finished save";

	// Nothing is left to report the next time.
	for (UObject* Loaded : Project->GetAssets())
	{
		Unload(Loaded);
	}
	Notices.Reset();
	// The temporary files were moved out of the content folder, so a second load finds nothing to
	// report.
	EXPECT_EQ(Project->LoadAllAssets(Errors, &Notices), 1);
	EXPECT_EQ(Notices.Num(), 0);
}

TEST_F(FHostProjectTest, AnAssetFileSavedWithAByteOrderMarkReads)
{
	UVexorLiveLinkRetargetAsset* Asset = CreateRetargetAsset(TEXT("/Game/A/RA_Marked"));
	Asset->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	const FString Filename = Project->GetFilenameForPackage(TEXT("/Game/A/RA_Marked"));
	// As a text editor on another system saves it again.
	WriteBytes(Filename, "\xEF\xBB\xBF" + ReadBytes(Filename));
	// The three bytes prepended just above are the UTF-8 byte order mark. The file must still load
	// with its values.
	const UVexorLiveLinkRetargetAsset* Again = Cast<UVexorLiveLinkRetargetAsset>(Reload(Unload(Asset)));
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->BoneMapping.FindRef(TEXT("Hips")), FName(TEXT("pelvis")));
}

// Saving through a symbolic link must write the link's target and keep the link, while a read-only
// file is refused and left intact.
TEST_F(FHostProjectTest, SavingKeepsLinksAndRefusesReadOnlyFiles)
{
	UVexorLiveLinkRetargetAsset* Linked = CreateRetargetAsset(TEXT("/Game/A/RA_Linked"));
	UVexorLiveLinkRetargetAsset* Locked = CreateRetargetAsset(TEXT("/Game/A/RA_Locked"));
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));

	// The asset file is a link to a file kept elsewhere, as a shared library of rigs would be.
	const std::filesystem::path LinkPath = TCHAR_TO_UTF8(*Project->GetFilenameForPackage(TEXT("/Game/A/RA_Linked")));
	const std::filesystem::path Target = std::filesystem::path(TCHAR_TO_UTF8(*Directory)) / "Shared" / "RA_Linked.t3d";
	std::filesystem::create_directories(Target.parent_path());
	// The saved file moves to Shared, and a link to it takes its place in the content folder.
	std::filesystem::rename(LinkPath, Target);
	std::filesystem::create_symlink(Target, LinkPath);
	const std::filesystem::path LockedPath = TCHAR_TO_UTF8(*Project->GetFilenameForPackage(TEXT("/Game/A/RA_Locked")));
	const std::string LockedBefore = ReadBytes(UTF8_TO_TCHAR(LockedPath.c_str()));
	// Leaves only read permission for everyone, removing all write permission.
	std::filesystem::permissions(LockedPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);

	Linked->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	// Both assets are marked dirty so SaveDirtyPackages tries both; one failure makes the whole
	// call return false.
	Linked->MarkPackageDirty();
	Locked->BoneMapping.Add(TEXT("Head"), TEXT("head"));
	Locked->MarkPackageDirty();
	// Errors still holds the result of the earlier successful save, which the count below takes as
	// adding nothing.
	EXPECT_FALSE(Project->SaveDirtyPackages(Errors));

	EXPECT_TRUE(std::filesystem::is_symlink(LinkPath)) << "the link is kept";
	EXPECT_THAT(ReadBytes(UTF8_TO_TCHAR(Target.c_str())), HasSubstr("pelvis")) << "and its target written";
	ASSERT_EQ(Errors.Num(), 1);
	EXPECT_THAT(TCHAR_TO_UTF8(*Errors[0]), HasSubstr("read-only"));
	EXPECT_EQ(ReadBytes(UTF8_TO_TCHAR(LockedPath.c_str())), LockedBefore);
	// The save must not give itself write permission to get past the read-only file.
	EXPECT_EQ(std::filesystem::status(LockedPath).permissions() & std::filesystem::perms::owner_write, std::filesystem::perms::none);
	EXPECT_TRUE(Locked->GetOutermost()->IsDirty()) << "the change is kept to be saved later";
}

// Checks package-name validation on its own, with no project needed.
TEST(HostProjectNames, PackageNamesStayInsideTheContentFolder)
{
	struct FCase
	{
		const TCHAR* PackageName;
		bool bValid;
	};
	// Valid names start with /Game/ and use letters, digits, hyphens and underscores in non-empty
	// segments. Each invalid one breaks one of these, or uses .. to climb out of the content
	// folder.
	const FCase Cases[] = {
		{ TEXT("/Game/RA_Vexor"), true },
		{ TEXT("/Game/Characters/Mannequin/SK_Mannequin"), true },
		{ TEXT("/Game/rig-2_b"), true },
		{ TEXT("/Game/"), false },
		{ TEXT("/Game/../../etc/passwd"), false },
		{ TEXT("/Game/a/../b"), false },
		{ TEXT("/Game//b"), false },
		{ TEXT("/Game/a b"), false },
		{ TEXT("/Game/a\\b"), false },
		{ TEXT("/Engine/Thing"), false },
		{ TEXT("Game/Thing"), false },
		{ TEXT("/Game/Thing/"), false },
	};
	for (const FCase& Case : Cases)
	{
		FString Reason;
		// On failure, prints the name together with the reason the check gave.
		EXPECT_EQ(FHostProject::IsValidPackageName(Case.PackageName, Reason), Case.bValid) << *FString(Case.PackageName) << ": " << *Reason;
	}
}

namespace
{
	// The same first line the project writes for a retarget asset, as checked byte for byte in the
	// first test.
	const std::string RetargetHeader = "Begin Object Class=/Script/VexorLiveLink.VexorLiveLinkRetargetAsset Name=";

	// A complete, readable retarget file with an empty map, used to stand in for another tool's or
	// a colleague's write.
	std::string RetargetText(const std::string& Name, bool bEnabled)
	{
		return RetargetHeader + "\"" + Name + "\"\n\tbEnableBoneMapping=" + (bEnabled ? "True" : "False") + "\n\tBoneMapping=()\nEnd Object\n";
	}

	FString ChangeKinds(const TArray<FContentFolderChange>& Changes)
	{
		// Indexed by the kind's numeric value, so this order must follow the order of the change
		// kinds' declaration.
		static const TCHAR* const Names[] = { TEXT("reloaded"), TEXT("added"), TEXT("deleted"), TEXT("conflict"), TEXT("unreadable") };
		TArray<FString> Described;
		for (const FContentFolderChange& Change : Changes)
		{
			// Each change is shown as the package name and its kind, comma-separated in the order
			// PollChanges returned them.
			Described.Add(Change.PackageName + TEXT(" ") + Names[int32(Change.Kind)]);
		}
		return FString::Join(Described, TEXT(", "));
	}
}

// Files changed, added and deleted outside the editor while it runs: what has no unsaved changes follows
// the disk, what has is left to the user, and the editor's own saves are not taken for changes.
TEST_F(FHostProjectTest, ChangesMadeOutsideTheEditorAreFollowed)
{
	// One asset for each kind of outside change: reloaded, conflicting, deleted, and rewritten
	// with unchanged bytes.
	for (const TCHAR* PackageName : { TEXT("/Game/A/RA_Clean"), TEXT("/Game/A/RA_Edited"), TEXT("/Game/A/RA_Doomed"), TEXT("/Game/A/RA_Touched") })
	{
		CreateRetargetAsset(PackageName);
	}
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	FString Error;
	// Watching starts after the first save, so that save is the known state of every file.
	ASSERT_TRUE(Project->StartWatching(Error)) << *Error;
	const auto FileOf = [this](const TCHAR* PackageName)
	{ return Project->GetFilenameForPackage(PackageName); };
	const auto Retarget = [this](const TCHAR* PackageName)
	{ return Cast<UVexorLiveLinkRetargetAsset>(Project->FindAsset(PackageName)); };

	// An unsaved change only; it makes this asset's later outside change a conflict rather than a
	// reload.
	Retarget(TEXT("/Game/A/RA_Edited"))->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Retarget(TEXT("/Game/A/RA_Edited"))->MarkPackageDirty();
	EXPECT_EQ(ChangeKinds(Project->PollChanges()), FString()) << "the editor's own saves are no change";

	// Clean is rewritten and Edited clashes with its unsaved change. Doomed is deleted, Touched
	// gets its own bytes back, and a new file plus a truncated one appear.
	WriteBytes(FileOf(TEXT("/Game/A/RA_Clean")), RetargetText("RA_Clean", true));
	WriteBytes(FileOf(TEXT("/Game/A/RA_Edited")), RetargetText("RA_Edited", true));
	std::filesystem::remove(TCHAR_TO_UTF8(*FileOf(TEXT("/Game/A/RA_Doomed"))));
	WriteBytes(FileOf(TEXT("/Game/A/RA_Touched")), ReadBytes(FileOf(TEXT("/Game/A/RA_Touched"))));
	WriteBytes(FileOf(TEXT("/Game/B/RA_New")), RetargetText("RA_New", true));
	WriteBytes(FileOf(TEXT("/Game/A/RA_Broken")), RetargetHeader + "\"RA_Broken\"\n");
	// Touched is not listed, so rewriting identical bytes is no change. The list comes back in
	// package-name order.
	EXPECT_EQ(ChangeKinds(Project->PollChanges()), FString(TEXT("/Game/A/RA_Broken unreadable, /Game/A/RA_Clean reloaded, /Game/A/RA_Doomed deleted, /Game/A/RA_Edited conflict, /Game/B/RA_New added")));

	EXPECT_TRUE(Retarget(TEXT("/Game/A/RA_Clean"))->bEnableBoneMapping) << "read again";
	EXPECT_FALSE(Retarget(TEXT("/Game/A/RA_Clean"))->GetOutermost()->IsDirty());
	EXPECT_EQ(Retarget(TEXT("/Game/A/RA_Edited"))->BoneMapping.Num(), 1) << "the editor's unsaved version is kept";
	// The deleted asset stays loaded and is marked unsaved, so the next save writes its file
	// again.
	ASSERT_NE(Retarget(TEXT("/Game/A/RA_Doomed")), nullptr) << "still held";
	EXPECT_TRUE(Retarget(TEXT("/Game/A/RA_Doomed"))->GetOutermost()->IsDirty()) << "and unsaved";
	ASSERT_NE(Retarget(TEXT("/Game/B/RA_New")), nullptr);
	EXPECT_TRUE(Retarget(TEXT("/Game/B/RA_New"))->bEnableBoneMapping);
	EXPECT_EQ(ChangeKinds(Project->PollChanges()), FString()) << "each change is reported once";

	// Saving asks before writing over the file changed on disk; the deleted one is written again.
	TArray<FString> ChangedOnDisk;
	int32 NumSaved = 0;
	// Edited changed on disk, so it is skipped and listed in ChangedOnDisk. Only Doomed is
	// written, which makes NumSaved 1 and the return false.
	EXPECT_FALSE(Project->SaveDirtyPackages(Errors, &NumSaved, TSet<FString>(), &ChangedOnDisk));
	EXPECT_EQ(NumSaved, 1);
	EXPECT_EQ(ChangedOnDisk, TArray<FString>{ FileOf(TEXT("/Game/A/RA_Edited")) });
	EXPECT_THAT(ReadBytes(FileOf(TEXT("/Game/A/RA_Edited"))), HasSubstr("bEnableBoneMapping=True"));
	EXPECT_TRUE(std::filesystem::exists(TCHAR_TO_UTF8(*FileOf(TEXT("/Game/A/RA_Doomed")))));
	TSet<FString> MayOverwrite;
	MayOverwrite.Add(FileOf(TEXT("/Game/A/RA_Edited")));
	// The set names files the caller allows to be written over, so Edited's unsaved mapping now
	// replaces the outside change.
	EXPECT_TRUE(Project->SaveDirtyPackages(Errors, &NumSaved, MayOverwrite));
	EXPECT_THAT(ReadBytes(FileOf(TEXT("/Game/A/RA_Edited"))), HasSubstr("pelvis"));

	// A folder that comes with files, and the broken file mended.
	WriteBytes(Project->GetContentDirectory() / TEXT("C/D/RA_Deep.t3d"), RetargetText("RA_Deep", false));
	// An unreadable file that becomes readable is reported as added, not reloaded, because it was
	// never loaded.
	WriteBytes(FileOf(TEXT("/Game/A/RA_Broken")), RetargetText("RA_Broken", true));
	// A new folder with a file inside is found without any asset being in it before.
	EXPECT_EQ(ChangeKinds(Project->PollChanges()), FString(TEXT("/Game/A/RA_Broken added, /Game/C/D/RA_Deep added")));
	EXPECT_EQ(ChangeKinds(Project->PollChanges()), FString());
}

// Without the watch too: a save never writes over a file that changed since the editor read it.
TEST_F(FHostProjectTest, SavingNeverWritesOverAFileChangedOnDiskUnasked)
{
	// The same check made when saving a single asset, without StartWatching.
	UVexorLiveLinkRetargetAsset* Asset = CreateRetargetAsset(TEXT("/Game/RA_Shared"));
	FString Error;
	ASSERT_TRUE(Project->SaveAsset(Asset, Error)) << *Error;
	const FString Filename = Project->GetFilenameForPackage(TEXT("/Game/RA_Shared"));
	// The file now differs from what the editor last saved.
	WriteBytes(Filename, RetargetText("RA_Shared", true) + "; a colleague's change\n");
	Asset->BoneMapping.Add(TEXT("Head"), TEXT("head"));
	Asset->MarkPackageDirty();
	bool bChangedOnDisk = false;
	// The third argument is false, so the save must stop and set bChangedOnDisk instead of
	// writing.
	EXPECT_FALSE(Project->SaveAsset(Asset, Error, false, &bChangedOnDisk));
	EXPECT_TRUE(bChangedOnDisk);
	EXPECT_THAT(Utf8(Error), HasSubstr("the file changed on disk since the editor read it"));
	EXPECT_THAT(ReadBytes(Filename), HasSubstr("a colleague's change"));
	// With the third argument true the save writes over the outside change.
	EXPECT_TRUE(Project->SaveAsset(Asset, Error, true)) << *Error;
	EXPECT_THAT(ReadBytes(Filename), HasSubstr("\"head\""));

	// A new asset where a file turned up after the asset was made.
	UVexorLiveLinkRetargetAsset* Fresh = CreateRetargetAsset(TEXT("/Game/RA_Fresh"));
	// The file appears after the asset was created but before its first save, so it counts as a
	// change on disk too.
	WriteBytes(Project->GetFilenameForPackage(TEXT("/Game/RA_Fresh")), "someone else's");
	EXPECT_FALSE(Project->SaveAsset(Fresh, Error, false, &bChangedOnDisk));
	EXPECT_TRUE(bChangedOnDisk);
	EXPECT_EQ(ReadBytes(Project->GetFilenameForPackage(TEXT("/Game/RA_Fresh"))), "someone else's");
}

// The editor stopped with unsaved changes keeps them; the next start takes them back as unsaved
// changes, and one whose file changed since is not written over unasked.
TEST_F(FHostProjectTest, RecoveryCopiesBringUnsavedChangesToTheNextStart)
{
	// Three assets are saved, then all get unsaved changes, and a fourth is created and never
	// saved.
	UVexorLiveLinkRetargetAsset* Kept = CreateRetargetAsset(TEXT("/Game/A/RA_Kept"));
	UVexorLiveLinkRetargetAsset* Moved = CreateRetargetAsset(TEXT("/Game/A/RA_Moved"));
	UVexorLiveLinkRetargetAsset* Saved = CreateRetargetAsset(TEXT("/Game/A/RA_Saved"));
	TArray<FString> Errors;
	ASSERT_TRUE(Project->SaveDirtyPackages(Errors));
	Kept->BoneMapping.Add(TEXT("Hips"), TEXT("pelvis"));
	Kept->MarkPackageDirty();
	Moved->bEnableBoneMapping = true;
	Moved->MarkPackageDirty();
	Saved->bEnableBoneMapping = true;
	Saved->MarkPackageDirty();
	// A new asset that was never saved; it still gets a recovery copy below.
	UVexorLiveLinkRetargetAsset* Created = CreateRetargetAsset(TEXT("/Game/B/RA_Created"));
	Created->BoneMapping.Add(TEXT("Head"), TEXT("head"));
	// Returns the packages copied, in this order. The text passed in must show up in each copy's
	// description.
	EXPECT_EQ(Project->KeepRecoveryCopies(TEXT("kept on a test day (SIGTERM)"), Errors), (TArray<FString>{ TEXT("/Game/A/RA_Kept"), TEXT("/Game/A/RA_Moved"), TEXT("/Game/A/RA_Saved"), TEXT("/Game/B/RA_Created") }));
	FString Error;
	// Saving an asset after its copy was kept drops that copy.
	ASSERT_TRUE(Project->SaveAsset(Saved, Error)) << *Error;

	// The next start: what is on disk is loaded, the copies are offered.
	for (UObject* Asset : Project->GetAssets())
	{
		Unload(Asset);
	}
	FString OpenError;
	// Reopening the folder stands in for the next start of the editor.
	Project = FHostProject::Open(Directory, OpenError);
	ASSERT_TRUE(Project.IsValid()) << *OpenError;
	// Three assets have files; RA_Created exists only as a recovery copy.
	EXPECT_EQ(Project->LoadAllAssets(Errors), 3);
	// Changes RA_Moved's file after its copy was kept, so restoring it must not lead to an unasked
	// overwrite later.
	WriteBytes(Project->GetFilenameForPackage(TEXT("/Game/A/RA_Moved")), RetargetText("RA_Moved", false) + "; edited after the copy\n");
	const TArray<FRecoveryCopy> Copies = Project->GetRecoveryCopies();
	ASSERT_EQ(Copies.Num(), 3) << "the saved one's copy went with its save";
	EXPECT_EQ(Copies[0].PackageName, FString(TEXT("/Game/A/RA_Kept")));
	EXPECT_THAT(Utf8(Copies[0].Description), HasSubstr("Recovery copy of /Game/A/RA_Kept, kept on a test day (SIGTERM)"));

	// Restoring returns the packages brought back, and no copies are left afterwards.
	EXPECT_EQ(Project->RestoreRecoveryCopies(Errors), (TArray<FString>{ TEXT("/Game/A/RA_Kept"), TEXT("/Game/A/RA_Moved"), TEXT("/Game/B/RA_Created") }));
	EXPECT_EQ(Errors.Num(), 0) << *FString::Join(Errors, TEXT("; "));
	EXPECT_EQ(Project->GetRecoveryCopies().Num(), 0);
	const UVexorLiveLinkRetargetAsset* KeptBack = Cast<UVexorLiveLinkRetargetAsset>(Project->FindAsset(TEXT("/Game/A/RA_Kept")));
	ASSERT_NE(KeptBack, nullptr);
	EXPECT_EQ(KeptBack->BoneMapping.FindRef(TEXT("Hips")), FName(TEXT("pelvis")));
	// A restored change comes back unsaved, so the user still decides whether to save it.
	EXPECT_TRUE(KeptBack->GetOutermost()->IsDirty());
	EXPECT_EQ(Cast<UVexorLiveLinkRetargetAsset>(Project->FindAsset(TEXT("/Game/B/RA_Created")))->BoneMapping.Num(), 1);
	EXPECT_TRUE(Cast<UVexorLiveLinkRetargetAsset>(Project->FindAsset(TEXT("/Game/A/RA_Saved")))->bEnableBoneMapping);
	// RA_Saved is not listed, because its saved file already holds the change.
	EXPECT_EQ(Project->GetUnsavedPackages(), (TArray<FString>{ TEXT("/Game/A/RA_Kept"), TEXT("/Game/A/RA_Moved"), TEXT("/Game/B/RA_Created") }));

	TArray<FString> ChangedOnDisk;
	// RA_Moved's file changed since its recovery copy, so the save skips it and reports it instead
	// of writing over it.
	EXPECT_FALSE(Project->SaveDirtyPackages(Errors, nullptr, TSet<FString>(), &ChangedOnDisk));
	EXPECT_EQ(ChangedOnDisk, TArray<FString>{ Project->GetFilenameForPackage(TEXT("/Game/A/RA_Moved")) });
	EXPECT_THAT(ReadBytes(Project->GetFilenameForPackage(TEXT("/Game/A/RA_Moved"))), HasSubstr("edited after the copy"));
}
