// A project the host editor works on: a folder with a content folder, in which each asset is one
// text file ("/Game/Rigs/SK_Mannequin" is Content/Rigs/SK_Mannequin.t3d).
#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <string>

class UClass;
class UObject;
class UPackage;

/** Where saved files go. The project's own writes through the file system; tests put one in that fails. */
class HOSTPROJECT_API IProjectFileWriter
{
public:
	virtual ~IProjectFileWriter() = default;
	/**
	 * Replaces the file with Contents, or leaves it as it was: the new text goes to a temporary file in
	 * the same folder first, which then takes the file's place. False with the reason when it failed.
	 */
	virtual bool WriteFileAtomically(const FString& Filename, const std::string& Contents, FString& OutReason) = 0;
};

class HOSTPROJECT_API FHostProject
{
public:
	/** Opens the project in Directory, making its content folder when it has none. Null, with why, when Directory is not a folder. */
	static TSharedPtr<FHostProject> Open(const FString& Directory, FString& OutError);
	/** Copies the folder SampleDirectory to WorkingDirectory unless WorkingDirectory exists already. */
	static bool MakeWorkingCopy(const FString& SampleDirectory, const FString& WorkingDirectory, FString& OutError);
	/** A package name the project can hold: "/Game/" then folder and asset names of letters, digits, '_' and '-'. */
	static bool IsValidPackageName(const FString& PackageName, FString& OutReason);

	const FString& GetDirectory() const { return Directory; }
	FString GetContentDirectory() const;
	FString GetFilenameForPackage(const FString& PackageName) const;

	/**
	 * Loads every asset file under the content folder. A file that cannot be read, and a folder that
	 * cannot be listed, is reported in OutErrors with its path and reason; such files are left unloaded
	 * and never written over. A temporary file of a save that did not finish is moved out of the
	 * content folder to Saved/Orphans, and OutNotices says so.
	 */
	int32 LoadAllAssets(TArray<FString>& OutErrors, TArray<FString>* OutNotices = nullptr);
	/** Loads one asset file of the content folder. Null, with the path and reason, when it cannot be read. */
	UObject* LoadAssetFile(const FString& Filename, FString& OutError);

	/**
	 * A new asset of the class in its own package, registered with the asset registry and unsaved. Null
	 * with why when the class is not an asset class, the name is not valid or an asset, loaded or in a
	 * file, is there already.
	 */
	UObject* CreateAsset(const FString& PackageName, UClass* Class, FString& OutError);
	/** The empty package a new asset named PackageName goes into, or null with why as for CreateAsset. */
	UPackage* CreatePackageForNewAsset(const FString& PackageName, FString& OutError);
	/** Takes an asset made in a package from CreatePackageForNewAsset into the project. */
	void AddCreatedAsset(UObject* Asset);

	/** Writes the asset's file and marks its package clean. False, with the path and reason, when it could not; the old file is then intact. */
	bool SaveAsset(UObject* Asset, FString& OutError);
	/** Saves the asset of every dirty package of the project. True when all were saved. */
	bool SaveDirtyPackages(TArray<FString>& OutErrors, int32* OutNumSaved = nullptr);

	/** The project's assets, by package name. */
	TArray<UObject*> GetAssets() const;
	/** The asset of a package, or null. */
	UObject* FindAsset(const FString& PackageName) const;
	/** Files that could not be read when loaded; they are never written. */
	const TSet<FString>& GetUnreadableFiles() const { return UnreadableFiles; }

	/**
	 * The model file an asset was imported from, which a reimport reads again; kept in the asset's file
	 * as a "CustomProperties ImportSource" line. Empty for assets not imported.
	 */
	FString GetImportSource(const UObject& Asset) const;
	void SetImportSource(const UObject& Asset, const FString& SourceFilename);

	void SetFileWriter(const TSharedRef<IProjectFileWriter>& InWriter) { Writer = InWriter; }

	/** The file writer that writes to the file system. */
	static TSharedRef<IProjectFileWriter> MakeFileSystemWriter();

private:
	explicit FHostProject(const FString& InDirectory);
	void ListContentFolder(TArray<FString>& OutAssetFiles, TArray<FString>& OutErrors, TArray<FString>& OutNotices) const;
	void MoveOrphanAside(const std::filesystem::path& Path, TArray<FString>& OutNotices) const;
	bool IsProjectPackage(const UPackage& Package) const;

	FString Directory;
	TSet<FString> UnreadableFiles;
	/** Import sources by package name. */
	TMap<FString, FString> ImportSources;
	TSharedRef<IProjectFileWriter> Writer;
};
