// A project the host editor works on: a folder with a content folder, in which each asset is one
// text file ("/Game/Rigs/SK_Mannequin" is Content/Rigs/SK_Mannequin.t3d).
#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <functional>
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

/** A change of the content folder made outside the editor, as the watch found it and acted on it. */
struct FContentFolderChange
{
	enum class EKind : uint8
	{
		/** The file changed and its asset, without unsaved changes, was read again. */
		Reloaded,
		/** A new file, or one that could not be read before, was loaded. */
		Added,
		/** The file is gone; the editor still holds its asset, now unsaved. */
		Deleted,
		/** The file changed while its asset has unsaved changes; the editor's version is kept. */
		Conflict,
		/** The file changed and cannot be read (Reason says why); the editor keeps what it had. */
		Unreadable,
	};
	EKind Kind = EKind::Reloaded;
	FString PackageName;
	FString Filename;
	FString Reason;
};

/** What a recovery copy holds: an asset's unsaved state kept when the editor was stopped. */
struct FRecoveryCopy
{
	FString PackageName;
	/** The copy's file, in Saved/Recovery. */
	FString Filename;
	/** When and why it was kept, as its first line says. */
	FString Description;
};

class HOSTPROJECT_API FHostProject
{
public:
	/** Opens the project in Directory, making its content folder when it has none. Null, with why, when Directory is not a folder. */
	static TSharedPtr<FHostProject> Open(const FString& Directory, FString& OutError);
	~FHostProject();
	FHostProject(const FHostProject&) = delete;
	FHostProject& operator=(const FHostProject&) = delete;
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

	/**
	 * Writes the asset's file and marks its package clean. False, with the path and reason, when it could
	 * not; the old file is then intact. A file that changed on disk since the editor last read or wrote
	 * it is not written over unless bOverwriteChangedFile; OutChangedOnDisk is then set.
	 */
	bool SaveAsset(UObject* Asset, FString& OutError, bool bOverwriteChangedFile = false, bool* OutChangedOnDisk = nullptr);
	/**
	 * Saves the asset of every dirty package of the project. True when all were saved. Files that
	 * changed on disk are written over only when MayOverwrite names them; the others are left, named in
	 * OutChangedOnDisk (when given) as well as in OutErrors.
	 */
	bool SaveDirtyPackages(TArray<FString>& OutErrors, int32* OutNumSaved = nullptr, const TSet<FString>& MayOverwrite = TSet<FString>(), TArray<FString>* OutChangedOnDisk = nullptr);
	/** The project's assets with unsaved changes, by package name. */
	TArray<FString> GetUnsavedPackages() const;
	/** Whether the asset's file changed on disk since the editor last read or wrote it (or appeared, for a new asset). */
	bool HasFileChangedOnDisk(const UObject* Asset) const;

	/**
	 * Watches the content folder (inotify) for changes made outside the editor; PollChanges acts on them.
	 * False, with why, when the folder cannot be watched.
	 */
	bool StartWatching(FString& OutError);
	/**
	 * Acts on what changed in the content folder since the last call: a changed file whose asset has no
	 * unsaved changes is read again; a new file is loaded; a deleted file's asset stays, marked unsaved;
	 * a file changed under unsaved changes is left to the user (a save asks first). Returns each change.
	 */
	TArray<FContentFolderChange> PollChanges();
	/** Reads the asset's file again in place of the loaded asset. False, with why, when it cannot be read; the loaded asset then stays. */
	bool ReloadAssetFile(const FString& Filename, FString& OutError);

	/** Keeps the unsaved state of every unsaved asset in Saved/Recovery, Why saying when and why. Returns the packages kept; OutErrors names those that could not be. */
	TArray<FString> KeepRecoveryCopies(const FString& Why, TArray<FString>& OutErrors);
	/** The recovery copies waiting in Saved/Recovery. */
	TArray<FRecoveryCopy> GetRecoveryCopies() const;
	/** Takes each copy as its asset's unsaved state and deletes the copy. Returns the packages restored; OutErrors names the others. */
	TArray<FString> RestoreRecoveryCopies(TArray<FString>& OutErrors);
	/** Deletes the recovery copies, or those of the packages named. */
	void DiscardRecoveryCopies(const TArray<FString>* OnlyPackages = nullptr);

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
	/** The package a file of the content folder holds; empty when it is not an asset file there. */
	FString GetPackageForFilename(const FString& Filename) const;
	FString GetRecoveryDirectory() const;
	void ExamineChangedFile(const FString& Filename, TArray<FContentFolderChange>& OutChanges);
	void WatchFolders();
	/** The asset the contents describe, made in the package with its import's record taken out of them. */
	UObject* InstantiateContents(struct FAssetFileContents& Contents, UPackage* Package, FString& OutError);
	/** The asset's file text as a save writes it, the import's record included. */
	FString ExportAssetText(const UObject& Asset) const;
	/** Puts the asset MakeNew makes in the loaded asset's package in its place; false, the loaded one kept, when it makes none. */
	bool ReplaceLoadedAsset(UObject* Old, const std::function<UObject*(UPackage*)>& MakeNew);

	FString Directory;
	TSet<FString> UnreadableFiles;
	/** Import sources by package name. */
	TMap<FString, FString> ImportSources;
	TSharedRef<IProjectFileWriter> Writer;
	/** Each file's bytes, by their hash, as the editor last read or wrote them; no entry: no file known. */
	TMap<FString, uint64> KnownFileHashes;
	/** Changes under unsaved edits already reported, so that each is reported once. */
	TMap<FString, uint64> ReportedConflicts;
	/** The inotify descriptor and the folders it watches; -1 when not watching. */
	int WatchDescriptor = -1;
	TMap<int, FString> WatchedFolders;
};
