// A package to import into and a temporary folder of model files, fresh for each test.
#pragma once

#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "SkeletonImporter.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// SetUp makes a fresh temporary folder and package for each test. WriteFile, Import and
// NumObjectsInPackage all depend on them. TearDown deletes the folder but leaves the package.
class FSkeletonImportTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// mkdtemp replaces the XXXXXX in place, so the array must be writable, and afterwards it
		// holds the path that was created.
		char Template[] = "/tmp/SkeletonImportXXXXXX";
		ASSERT_NE(mkdtemp(Template), nullptr);
		Folder = Template;
		// The counter gives each test its own package path, Rigs1 then Rigs2, so no test finds
		// "Rig" already taken by an earlier one.
		static int32 PackageCount = 0;
		Package = CreatePackage(*FString::Printf(TEXT("/Game/SkeletonImport/Rigs%d"), ++PackageCount));
	}

	void TearDown() override
	{
		// The error_code overload stops a failed removal from throwing during TearDown.
		std::error_code Ignored;
		std::filesystem::remove_all(Folder, Ignored);
	}

	FString WriteFile(const std::string& Name, const std::string& Contents) const
	{
		const std::filesystem::path Path = Folder / Name;
		// Binary mode writes NUL and line-end bytes unchanged. The temporary stream closes at the
		// end of the statement, so the file is complete before the path is returned.
		std::ofstream(Path, std::ios::binary) << Contents;
		return FString(UTF8_TO_TCHAR(Path.c_str()));
	}

	FSkeletonImportResult Import(const FString& Filename) const
	{
		return FSkeletonImporter::ImportSkeleton(Filename, Package, TEXT("Rig"));
	}

	/** The raw bones in order, each as "Name" for the root or "Name<Parent". */
	static std::vector<std::string> DescribeBones(const USkeleton& Skeleton)
	{
		std::vector<std::string> Bones;
		const FReferenceSkeleton& RefSkeleton = Skeleton.GetReferenceSkeleton();
		for (int32 Index = 0; Index < RefSkeleton.GetRawBoneNum(); ++Index)
		{
			std::string Bone = TCHAR_TO_UTF8(*RefSkeleton.GetBoneName(Index).ToString());
			const int32 Parent = RefSkeleton.GetRawParentIndex(Index);
			if (Parent != INDEX_NONE)
			{
				Bone += std::string("<") + TCHAR_TO_UTF8(*RefSkeleton.GetBoneName(Parent).ToString());
			}
			Bones.push_back(Bone);
		}
		return Bones;
	}

	int32 NumObjectsInPackage() const
	{
		TArray<UObject*> Objects;
		// Tests expect 0 here after a refused import, meaning nothing was created in the package.
		GetObjectsWithOuter(Package, Objects);
		return Objects.Num();
	}

	std::filesystem::path Folder;
	UPackage* Package = nullptr;
};

// This converts to UTF-8 so errors and warnings can be compared with, and searched for,
// std::string text.
inline std::string ToStd(const FText& Text)
{
	return TCHAR_TO_UTF8(*Text.ToString());
}
