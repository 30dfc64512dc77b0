/*
 * Builds a USkeleton from the bone hierarchy of a model file. It first checks that the file
 * exists, is a regular file and can be opened, then has FIsolatedModelReader read the bones in a
 * separate process bounded by the caller's time and memory limits. Each way the read can end is
 * turned into an error that names the file. Only once every bone is known does it create the
 * skeleton, add the bones with unique names from FBoneNameMaker, and discard the skeleton again if
 * any bone was refused. GetSupportedExtensions parses Assimp's extension list once; the format
 * error message uses it.
 */
#include "SkeletonImporter.h"

#include "Animation/Skeleton.h"
#include "BoneNameMaker.h"
#include "IsolatedModelReader.h"
#include "ReferenceSkeleton.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <assimp/Importer.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#define LOCTEXT_NAMESPACE "SkeletonImporter"

namespace
{
	// A result with only Error set keeps Skeleton null and NumBones 0, which is how a failure
	// looks to the caller.
	FSkeletonImportResult Failure(const FText& Error)
	{
		FSkeletonImportResult Result;
		Result.Error = Error;
		return Result;
	}

	// Comes out sorted and without duplicates, as GetSupportedExtensions returns it, for example
	// "bvh, dae, fbx".
	FText JoinedExtensions()
	{
		return FText::FromString(FString::Join(FSkeletonImporter::GetSupportedExtensions(), TEXT(", ")));
	}

	// The filename is lower-cased and the extensions already are, so a case-sensitive compare is
	// enough: "Hero.FBX" becomes "hero.fbx", which ends with ".fbx". The dot has to be there, so a
	// file named just "fbx" does not match.
	bool HasSupportedExtension(const FString& Filename)
	{
		const FString Lower = Filename.ToLower();
		for (const FString& Extension : FSkeletonImporter::GetSupportedExtensions())
		{
			// Some extensions have two parts ("mesh.xml").
			if (Lower.EndsWith(FString(TEXT(".")) + Extension, ESearchCase::CaseSensitive))
			{
				return true;
			}
		}
		return false;
	}
}

// Forwards to the isolated readers. ImportSkeleton reports any reader stop other than a timeout or
// a memory overrun as an interruption.
void FSkeletonImporter::InterruptReading()
{
	InterruptIsolatedReaders();
}

FSkeletonImportResult FSkeletonImporter::ImportSkeleton(const FString& Filename, UObject* Outer, FName SkeletonName, const FSkeletonImportLimits& Limits)
{
	const FText FileText = FText::FromString(Filename);
	// Checked before the file is touched, because without an Outer there is nowhere to create the
	// result.
	if (!Outer)
	{
		return Failure(FText::Format(LOCTEXT("NoOuter", "Cannot import a skeleton from '{0}': there is no package to create it in."), FileText));
	}

	// std::filesystem and the isolated reader both take narrow UTF-8 paths.
	const std::string Utf8Filename = TCHAR_TO_UTF8(*Filename);
	const std::filesystem::path Path(Utf8Filename);
	std::error_code ErrorCode;
	// The error_code overload does not throw. If the status cannot be read, exists() is false and
	// the file is reported as missing.
	const std::filesystem::file_status Status = std::filesystem::status(Path, ErrorCode);
	if (Filename.IsEmpty() || !std::filesystem::exists(Status))
	{
		return Failure(FText::Format(LOCTEXT("FileMissing", "Cannot import a skeleton from '{0}': the file does not exist."), FileText));
	}
	// Anything else (a folder, a pipe, a device) would fail or block the editor rather than be read.
	if (!std::filesystem::is_regular_file(Status))
	{
		return Failure(FText::Format(LOCTEXT("NotAFile", "Cannot import a skeleton from '{0}': it is not a file."), FileText));
	}
	// The temporary stream is opened only to test read permission and closes at the end of the
	// statement.
	if (!std::ifstream(Path, std::ios::binary).is_open())
	{
		return Failure(FText::Format(LOCTEXT("FileUnreadable", "Cannot import a skeleton from '{0}': the file cannot be opened for reading."), FileText));
	}

	FIsolatedReaderLimits ReaderLimits;
	// Negative limits are clamped to 0, which means no limit: a time limit of -5 becomes 0.
	ReaderLimits.TimeoutSeconds = FMath::Max(Limits.TimeLimitSeconds, 0.0);
	ReaderLimits.MaxExtraAddressSpaceBytes = uint64(FMath::Max<int64>(Limits.MemoryLimitBytes, 0));
	const FModelReadResult Read = FIsolatedModelReader::ReadBoneHierarchy(Utf8Filename, ReaderLimits);
	if (Read.Status == EModelReadStatus::ReaderStopped)
	{
		switch (Read.ReaderEnd)
		{
			case EIsolatedReaderEnd::TimedOut:
				return Failure(FText::Format(LOCTEXT("TimedOut", "Cannot import a skeleton from '{0}': reading it took longer than the limit of {1} s, so it was stopped (HostEditor --import-time-limit sets the limit)."), FileText, FText::FromString(FString::Printf(TEXT("%g"), Limits.TimeLimitSeconds))));
			case EIsolatedReaderEnd::OutOfMemory:
				// Shifting by 20 gives whole MiB, so the default of 1 << 30 bytes is shown as
				// 1024.
				return Failure(FText::Format(LOCTEXT("OutOfMemory", "Cannot import a skeleton from '{0}': reading it needed more memory than the limit of {1} MiB, so it was stopped (HostEditor --import-memory-limit sets the limit)."), FileText, FText::FromString(FString::Printf(TEXT("%lld"), (long long)(Limits.MemoryLimitBytes >> 20)))));
			default:
				return Failure(FText::Format(LOCTEXT("Interrupted", "Cannot import a skeleton from '{0}': the import was interrupted."), FileText));
		}
	}
	if (Read.Status == EModelReadStatus::ReaderFailed)
	{
		const FText Reason = FText::FromString(FString(UTF8_TO_TCHAR(Read.Message.c_str())));
		return Failure(FText::Format(LOCTEXT("ReaderFailed", "Cannot import a skeleton from '{0}': the model reader failed on the file ({1}). Exporting it again from the modelling tool may help."), FileText, Reason));
	}
	// When the reader rejects the file and its extension is not one Assimp lists, the unknown
	// format is the likelier cause, so that is what the message says instead of the reader's own
	// text.
	if (Read.Status == EModelReadStatus::ReadFailed)
	{
		if (!HasSupportedExtension(Filename))
		{
			return Failure(FText::Format(LOCTEXT("UnknownFormat", "Cannot import a skeleton from '{0}': its format is not one that can be read. Supported formats: {1}."), FileText, JoinedExtensions()));
		}
		const FText Reason = FText::FromString(FString(UTF8_TO_TCHAR(Read.Message.c_str())));
		return Failure(FText::Format(LOCTEXT("ReadFailed", "Cannot import a skeleton from '{0}': the file could not be read ({1})."), FileText, Reason));
	}
	// Reached only when the read succeeded; the hierarchy may still be unusable as a skeleton.
	switch (Read.HierarchyError)
	{
		case EBoneHierarchyError::NoBones:
			return Failure(FText::Format(LOCTEXT("NoBones", "Cannot import a skeleton from '{0}': the file has no bones (no skinned mesh and no animated node hierarchy)."), FileText));
		case EBoneHierarchyError::SeveralRoots:
		{
			TArray<FString> RootNames;
			for (const std::string& Name : Read.SeparateRootNames)
			{
				RootNames.Add(FString(UTF8_TO_TCHAR(Name.c_str())));
			}
			return Failure(FText::Format(LOCTEXT("SeveralRoots", "Cannot import a skeleton from '{0}': its bones form {1} separate hierarchies ({2}) with no common parent node, and a skeleton has one root bone."), FileText, RootNames.Num(), FText::FromString(FString::Join(RootNames, TEXT(", ")))));
		}
		case EBoneHierarchyError::None:
			break;
	}

	// Made only now that every bone is known, so a failed import leaves nothing behind.
	if (!SkeletonName.IsNone() && StaticFindObjectFast(UObject::StaticClass(), Outer, SkeletonName))
	{
		// A None SkeletonName skips this check, and NewObject then picks a name of its own.
		return Failure(FText::Format(LOCTEXT("NameTaken", "Cannot import a skeleton from '{0}': '{1}' already holds an object named '{2}'."), FileText, FText::FromString(Outer->GetPathName()), FText::FromName(SkeletonName)));
	}
	// Public and standalone, as an asset is, so garbage collection keeps the skeleton while
	// nothing references it.
	USkeleton* Skeleton = NewObject<USkeleton>(Outer, SkeletonName, RF_Public | RF_Standalone);
	if (!Skeleton)
	{
		return Failure(FText::Format(LOCTEXT("NotCreated", "Cannot import a skeleton from '{0}': the skeleton '{1}' could not be created in '{2}'."), FileText, FText::FromName(SkeletonName), FText::FromString(Outer->GetPathName())));
	}
	FSkeletonImportResult Result;
	{
		// The braces end the modifier's life before the bone count is read below, so that count
		// covers what the modifier committed.
		FReferenceSkeletonModifier Modifier(Skeleton);
		// A single name maker for the whole skeleton keeps names unique across every bone, not
		// just among siblings.
		FBoneNameMaker NameMaker;
		for (const FRawBone& Bone : Read.Bones)
		{
			FString ExportName;
			FString RenameReason;
			const FName BoneName = NameMaker.MakeUnique(Bone.Name, ExportName, RenameReason);
			// FQuat takes X, Y, Z, W, so RestRotation must be stored in that order.
			const FTransform RestPose(FQuat(Bone.RestRotation[0], Bone.RestRotation[1], Bone.RestRotation[2], Bone.RestRotation[3]), FVector(Bone.RestTranslation[0], Bone.RestTranslation[1], Bone.RestTranslation[2]), FVector(Bone.RestScale[0], Bone.RestScale[1], Bone.RestScale[2]));
			// ParentIndex is passed through unchanged, so the bones must be added in the reader's
			// order for the indices to stay valid.
			Modifier.Add(FMeshBoneInfo(BoneName, ExportName, Bone.ParentIndex), RestPose);
			if (!RenameReason.IsEmpty())
			{
				Result.Warnings.Add(FText::Format(LOCTEXT("BoneRenamed", "'{0}': the bone '{1}' is named '{2}' in the skeleton: {3}."), FileText, FText::FromString(ExportName), FText::FromName(BoneName), FText::FromString(RenameReason)));
			}
		}
	}
	// A bone the skeleton refused would take its children's parents with it: all or nothing.
	const int32 NumBones = Skeleton->GetReferenceSkeleton().GetRawBoneNum();
	// A shortfall means the reference skeleton rejected at least one bone.
	if (NumBones != int32(Read.Bones.size()))
	{
		// Clearing the asset flags and moving the skeleton to the transient package frees its name
		// in Outer and lets the garbage collection below destroy it, so nothing is left in Outer.
		Skeleton->ClearFlags(RF_Public | RF_Standalone);
		Skeleton->Rename(nullptr, GetTransientPackage());
#if ENGINE_MAJOR_VERSION >= 5
		Skeleton->MarkAsGarbage();
#else
		Skeleton->MarkPendingKill();
#endif
		CollectGarbage();
		return Failure(FText::Format(LOCTEXT("BonesRefused", "Cannot import a skeleton from '{0}': the skeleton took {1} of its {2} bones (see the Message Log), and a skeleton with bones missing is not made."), FileText, NumBones, int32(Read.Bones.size())));
	}
	Result.Skeleton = Skeleton;
	Result.NumBones = NumBones;
	return Result;
}

// The static is built once, on first call (C++ makes that initialisation thread-safe), and a copy
// is returned each time.
TArray<FString> FSkeletonImporter::GetSupportedExtensions()
{
	// Assimp's list ("*.3ds;*.bvh;...") does not change while the program runs.
	static const TArray<FString> Extensions = []()
	{
		std::string List;
		Assimp::Importer().GetExtensionList(List);
		std::vector<std::string> Parsed;
		size_t Start = 0;
		// Using <= lets the entry after the last ';' be read. For "*.3ds;*.bvh" (11 chars): Start
		// 0 finds ';' at 5, giving "3ds"; Start 6 finds none, so End is 11, giving "bvh"; Start 12
		// ends the loop. An empty list yields one empty entry, which is dropped.
		while (Start <= List.size())
		{
			const size_t End = std::min(List.find(';', Start), List.size());
			std::string Entry = List.substr(Start, End - Start);
			if (Entry.rfind("*.", 0) == 0)
			{
				Entry.erase(0, 2);
			}
			std::transform(Entry.begin(), Entry.end(), Entry.begin(), [](unsigned char Char)
				{ return char(std::tolower(Char)); });
			if (!Entry.empty())
			{
				Parsed.push_back(MoveTemp(Entry));
			}
			Start = End + 1;
		}
		// Sorting and then unique removes an extension that several formats list.
		std::sort(Parsed.begin(), Parsed.end());
		Parsed.erase(std::unique(Parsed.begin(), Parsed.end()), Parsed.end());
		TArray<FString> Result;
		for (const std::string& Entry : Parsed)
		{
			Result.Add(FString(UTF8_TO_TCHAR(Entry.c_str())));
		}
		return Result;
	}();
	return Extensions;
}

#undef LOCTEXT_NAMESPACE
