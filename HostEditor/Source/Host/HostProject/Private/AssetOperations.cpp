/*
 * Duplicates, renames, deletes and replaces a project's assets through AssetFile's text form. An
 * asset is exported, parsed back under a new object name and instantiated in another package, so a
 * copy holds what its file would. Rename and delete refuse when another project asset's exported
 * text names the package. They then work on disk through std::filesystem before the old asset is
 * taken out of memory with ForgetAsset. Replace keeps the old asset's text so it can rebuild the
 * old asset in the same package if the replacement cannot be instantiated.
 */
#include "AssetOperations.h"

#include "AssetFile.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "HostProject.h"
#include "Runtime/Launch/Resources/Version.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>
#include <system_error>

namespace
{
	std::filesystem::path ToPath(const FString& Path)
	{
		return std::filesystem::path(TCHAR_TO_UTF8(*Path));
	}

	FString AssetNameOf(const FString& PackageName)
	{
		// Returns the text after the last slash; with no slash, FindLastChar gives INDEX_NONE and
		// Mid(0) returns the whole name.
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		return PackageName.Mid(Slash + 1);
	}

	bool IsNameCharacter(TCHAR Character)
	{
		return (Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z')) || (Character >= TEXT('0') && Character <= TEXT('9')) || Character == TEXT('_') || Character == TEXT('-');
	}

	/** Whether Text names the package: its name not followed by more of a name ("/Game/A" is not in "/Game/AB"). */
	bool NamesPackage(const FString& Text, const FString& PackageName)
	{
		// Every occurrence is tried: in "/Game/AB /Game/A.A", the first match for "/Game/A" is
		// followed by B and skipped, and the second is followed by '.', which is not a name
		// character, so it counts.
		for (int32 From = 0;;)
		{
			const int32 Found = Text.Find(PackageName, ESearchCase::CaseSensitive, ESearchDir::FromStart, From);
			if (Found == INDEX_NONE)
			{
				return false;
			}
			const int32 End = Found + PackageName.Len();
			if (End >= Text.Len() || !IsNameCharacter(Text[End]))
			{
				return true;
			}
			From = Found + 1;
		}
	}

	bool IsFree(const FHostProject& Project, const FString& PackageName)
	{
		std::error_code Error;
		// Free means no loaded project asset and no file on disk; the error_code form of exists
		// returns false when the check itself fails.
		return Project.FindAsset(PackageName) == nullptr && !std::filesystem::exists(ToPath(Project.GetFilenameForPackage(PackageName)), Error);
	}

	/** The asset as its file would hold it, renamed: the text a copy is made from. */
	bool ReadAsRenamed(const UObject& Asset, const FString& NewPackageName, FAssetFileContents& OutContents, FString& OutError)
	{
		if (!AssetFile::Parse(AssetFile::Export(Asset), OutContents, OutError))
		{
			return false;
		}
		// Only the object name changes, for example "/Game/Rigs/SK_Rig3" gives SK_Rig3; the
		// package comes from the caller.
		OutContents.ObjectName = AssetNameOf(NewPackageName);
		return true;
	}

	/**
	 * Takes the asset out of the project in memory and collects it at once, as the editor's delete does,
	 * so that its package name is free again.
	 */
	void ForgetAsset(UObject& Asset)
	{
		FAssetRegistryModule::AssetDeleted(&Asset);
		Asset.ClearFlags(RF_Standalone | RF_Public);
#if ENGINE_MAJOR_VERSION >= 5
		Asset.MarkAsGarbage();
		Asset.GetOutermost()->MarkAsGarbage();
#else
		Asset.MarkPendingKill();
		Asset.GetOutermost()->MarkPendingKill();
#endif
		// Collecting at once frees the package name, so a package of the same name can be created
		// right after, as ReplaceAsset does.
		CollectGarbage();
	}

	FString DescribeReferencers(const TArray<UObject*>& Referencers)
	{
		TArray<FString> Names;
		for (const UObject* Referencer : Referencers)
		{
			Names.Add(Referencer->GetOutermost()->GetName());
		}
		return FString::Join(Names, TEXT(", "));
	}
}

TArray<UObject*> AssetOperations::FindReferencers(const FHostProject& Project, const UObject& Asset)
{
	const FString PackageName = Asset.GetOutermost()->GetName();
	TArray<UObject*> Referencers;
	for (UObject* Other : Project.GetAssets())
	{
		// Each other asset is exported in full and searched as text; an asset never counts as its
		// own referencer.
		if (Other != &Asset && NamesPackage(AssetFile::Export(*Other), PackageName))
		{
			Referencers.Add(Other);
		}
	}
	return Referencers;
}

FString AssetOperations::MakeUniquePackageName(const FHostProject& Project, const FString& BasePackageName)
{
	// A trailing number is the one counted on: a copy of "SK_Rig2" is "SK_Rig3", not "SK_Rig21".
	int32 DigitsStart = BasePackageName.Len();
	while (DigitsStart > 0 && BasePackageName[DigitsStart - 1] >= TEXT('0') && BasePackageName[DigitsStart - 1] <= TEXT('9'))
	{
		--DigitsStart;
	}
	const FString Stem = BasePackageName.Left(DigitsStart);
	// Example: "/Game/SK_Rig2" gives stem "/Game/SK_Rig" and first candidate "/Game/SK_Rig3",
	// while "/Game/Tex" gives "/Game/Tex1". A run of ten or more digits is dropped from the stem
	// and counting starts again at 1.
	int64 Number = DigitsStart < BasePackageName.Len() && BasePackageName.Len() - DigitsStart < 10 ? FCString::Atoi64(*BasePackageName.Mid(DigitsStart)) : 0;
	for (;;)
	{
		// Because of the pre-increment, the base name itself is never returned, even when it is
		// free.
		const FString Candidate = Stem + FString::Printf(TEXT("%lld"), (long long)++Number);
		if (IsFree(Project, Candidate))
		{
			return Candidate;
		}
	}
}

UObject* AssetOperations::DuplicateAsset(FHostProject& Project, UObject& Asset, const FString& NewPackageName, FString& OutError)
{
	FAssetFileContents Contents;
	// The text is parsed before the package exists, so an export that does not read back creates
	// nothing.
	if (!ReadAsRenamed(Asset, NewPackageName, Contents, OutError))
	{
		return nullptr;
	}
	UPackage* Package = Project.CreatePackageForNewAsset(NewPackageName, OutError);
	if (Package == nullptr)
	{
		return nullptr;
	}
	UObject* Copy = AssetFile::Instantiate(Contents, Package, OutError);
	if (Copy == nullptr)
	{
		return nullptr;
	}
	// Instantiate leaves post-load to its caller, so the copy runs it here before the project
	// takes the copy in.
	Copy->ConditionalPostLoad();
	Project.AddCreatedAsset(Copy);
	Project.SetImportSource(*Copy, Project.GetImportSource(Asset));
	return Copy;
}

UObject* AssetOperations::RenameAsset(FHostProject& Project, UObject& Asset, const FString& NewPackageName, FString& OutError)
{
	const FString OldPackageName = Asset.GetOutermost()->GetName();
	const TArray<UObject*> Referencers = FindReferencers(Project, Asset);
	// Any referencer blocks the rename, because its text names the package that is about to go.
	if (Referencers.Num() > 0)
	{
		OutError = FString::Printf(TEXT("%s is not renamed: %s refer%s to it"), *OldPackageName, *DescribeReferencers(Referencers), Referencers.Num() == 1 ? TEXT("s") : TEXT(""));
		return nullptr;
	}
	UObject* Renamed = DuplicateAsset(Project, Asset, NewPackageName, OutError);
	if (Renamed == nullptr)
	{
		return nullptr;
	}
	// The new file first: until it is written, the old one is the only copy.
	FString SaveError;
	if (!Project.SaveAsset(Renamed, SaveError))
	{
		ForgetAsset(*Renamed);
		OutError = FString::Printf(TEXT("%s is not renamed: %s"), *OldPackageName, *SaveError);
		return nullptr;
	}
	std::error_code Error;
	const FString OldFilename = Project.GetFilenameForPackage(OldPackageName);
	// The error_code form of remove reports no error for a file that is already missing. On a real
	// failure, the new file and the copy are undone and the original stays as it was.
	std::filesystem::remove(ToPath(OldFilename), Error);
	if (Error)
	{
		std::error_code Ignored;
		std::filesystem::remove(ToPath(Project.GetFilenameForPackage(NewPackageName)), Ignored);
		ForgetAsset(*Renamed);
		OutError = FString::Printf(TEXT("%s is not renamed: %s cannot be removed: %s"), *OldPackageName, *OldFilename, UTF8_TO_TCHAR(Error.message().c_str()));
		return nullptr;
	}
	// The old asset's import source is cleared before the asset is forgotten.
	Project.SetImportSource(Asset, FString());
	ForgetAsset(Asset);
	return Renamed;
}

bool AssetOperations::DeleteAsset(FHostProject& Project, UObject& Asset, FString& OutError)
{
	const FString PackageName = Asset.GetOutermost()->GetName();
	const TArray<UObject*> Referencers = FindReferencers(Project, Asset);
	if (Referencers.Num() > 0)
	{
		OutError = FString::Printf(TEXT("%s is not deleted: %s refer%s to it"), *PackageName, *DescribeReferencers(Referencers), Referencers.Num() == 1 ? TEXT("s") : TEXT(""));
		return false;
	}
	std::error_code Error;
	const FString Filename = Project.GetFilenameForPackage(PackageName);
	// The file goes first: if it cannot be removed, the asset stays loaded and unchanged.
	std::filesystem::remove(ToPath(Filename), Error);
	if (Error)
	{
		OutError = FString::Printf(TEXT("%s is not deleted: %s cannot be removed: %s"), *PackageName, *Filename, UTF8_TO_TCHAR(Error.message().c_str()));
		return false;
	}
	Project.SetImportSource(Asset, FString());
	ForgetAsset(Asset);
	return true;
}

UObject* AssetOperations::ReplaceAsset(FHostProject& Project, UObject& Asset, UObject& Replacement, FString& OutError)
{
	const FString PackageName = Asset.GetOutermost()->GetName();
	FAssetFileContents Contents;
	// Replacement is forgotten on every path out of this function, whether or not it takes the
	// asset's place.
	if (!ReadAsRenamed(Replacement, PackageName, Contents, OutError))
	{
		ForgetAsset(Replacement);
		return nullptr;
	}
	// Classes are compared by full path, so a subclass of the asset's class is refused too.
	if (Contents.ClassPath != Asset.GetClass()->GetPathName())
	{
		OutError = FString::Printf(TEXT("%s stays as it is: what was read is a %s, not a %s"), *PackageName, *Contents.ClassPath, *Asset.GetClass()->GetName());
		ForgetAsset(Replacement);
		return nullptr;
	}
	// The old asset's text is the way back should the new one not take its place.
	FAssetFileContents Previous;
	// Read before either asset is forgotten, like the dirty flag and import source below, since
	// ForgetAsset destroys the objects they come from.
	ReadAsRenamed(Asset, PackageName, Previous, OutError);
	const bool bWasDirty = Asset.GetOutermost()->IsDirty();
	const FString Source = Project.GetImportSource(Asset);
	ForgetAsset(Replacement);
	ForgetAsset(Asset);
	// The package name is free again after the two collections, so a fresh package of that name
	// holds the result.
	UPackage* Package = CreatePackage(*PackageName);
	UObject* Replaced = AssetFile::Instantiate(Contents, Package, OutError);
	if (Replaced == nullptr)
	{
		// If instantiation fails, the old asset is rebuilt from its text and its package's dirty
		// flag is put back.
		UObject* Restored = AssetFile::Instantiate(Previous, Package, OutError);
		if (Restored != nullptr)
		{
			Restored->ConditionalPostLoad();
			Project.AddCreatedAsset(Restored);
			Package->SetDirtyFlag(bWasDirty);
		}
		OutError = FString::Printf(TEXT("%s stays as it is: %s"), *PackageName, *OutError);
		return nullptr;
	}
	Replaced->ConditionalPostLoad();
	Project.AddCreatedAsset(Replaced);
	// The replacement takes over the old asset's import source.
	Project.SetImportSource(*Replaced, Source);
	return Replaced;
}
