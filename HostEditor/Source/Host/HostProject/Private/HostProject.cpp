/*
 * Loads, creates, saves and replaces the assets of a project whose folder holds one UTF-8 text
 * file per asset under Content, with package names mapped to files and back by
 * GetFilenameForPackage and GetPackageForFilename. Loading runs from ListContentFolder through
 * LoadAssetFile, which parses, instantiates and registers each asset. Saving exports the asset's
 * text, adds its import record and hands the bytes to the writer, which replaces the file through
 * a renamed temporary. KnownFileHashes keeps a hash of the bytes last read or written per file,
 * and UnreadableFiles the files that failed to load; together they decide whether a save may write
 * over the disk.
 */
#include "HostProject.h"

#include "AssetFile.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "ProjectFiles.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

using namespace ProjectFiles;

namespace
{
	// The custom-line kind under which the import's source file is stored; ExportAssetText writes
	// it and TakeImportSource reads and strips it, so the two must agree.
	const TCHAR* const ImportSourceKind = TEXT("ImportSource");

	/** Takes the import's record (File="...") out of the file's custom lines, which the asset's class does not read. */
	bool TakeImportSource(FAssetFileContents& Contents, FString& OutSource, FString& OutError)
	{
		// Walks backwards so RemoveAt does not shift lines not yet visited; every ImportSource
		// line is removed, and if there are several, OutSource ends with the first one in the
		// file. With none, OutSource is left as the caller passed it.
		for (int32 Index = Contents.CustomLines.Num() - 1; Index >= 0; --Index)
		{
			const FAssetFileCustomLine& Line = Contents.CustomLines[Index];
			if (Line.Kind != ImportSourceKind)
			{
				continue;
			}
			const FString Text = Line.Text.TrimStartAndEnd();
			// Parsing starts just past "File=", which is five characters long; the quoted path
			// must then run to the end of the trimmed text, so anything after the closing quote is
			// an error.
			int32 Position = 5;
			if (!Text.StartsWith(TEXT("File="), ESearchCase::CaseSensitive) || !AssetFile::ReadQuotedString(Text, Position, OutSource) || Position != Text.Len() || OutSource.IsEmpty())
			{
				OutError = FString::Printf(TEXT("line %d: expected ImportSource File=\"<path>\""), Line.Line);
				return false;
			}
			Contents.CustomLines.RemoveAt(Index);
		}
		return true;
	}
	// The writer used by every project; saves go only through IProjectFileWriter, so another
	// writer can stand in for the file system.
	class FFileSystemWriter : public IProjectFileWriter
	{
	public:
		virtual bool WriteFileAtomically(const FString& Filename, const std::string& Contents, FString& OutReason) override
		{
			std::error_code Error;
			// A file reached through a symbolic link is written where the link points, and the link stays.
			std::filesystem::path Path = ToPath(Filename);
			if (std::filesystem::is_symlink(Path, Error))
			{
				// weakly_canonical resolves the link, so the temporary file and the rename land in
				// the target's folder and the link itself is not replaced by a plain file.
				Path = std::filesystem::weakly_canonical(Path, Error);
				if (Error)
				{
					OutReason = FString::Printf(TEXT("cannot follow the symbolic link %s: %s"), *Filename, UTF8_TO_TCHAR(Error.message().c_str()));
					return false;
				}
			}
			// A file made read-only stays as it is; one that exists keeps its permissions.
			mode_t Mode = 0644;
			// stat follows links, so the checks below are made on the file the save will replace.
			struct stat Existing;
			if (stat(Path.c_str(), &Existing) == 0)
			{
				if ((Existing.st_mode & S_IWUSR) == 0)
				{
					OutReason = TEXT("the file is read-only; make it writable to save it");
					return false;
				}
				// Keeps all permission bits, including the special ones; a new file gets 0644.
				Mode = Existing.st_mode & 07777;
			}
			std::filesystem::create_directories(Path.parent_path(), Error);
			if (Error)
			{
				OutReason = FString::Printf(TEXT("cannot make folder %s: %s"), *FromPath(Path.parent_path()), UTF8_TO_TCHAR(Error.message().c_str()));
				return false;
			}
			// The temporary sits in the same folder as the target, so the rename below replaces
			// the file in one step. The leading dot and SaveTemporaryMark let IsSaveTemporary
			// recognise a leftover, and mkstemp replaces the six Xs with a unique suffix.
			std::string Temporary = (Path.parent_path() / ("." + Path.filename().string() + SaveTemporaryMark + "XXXXXX")).string();
			const int File = mkstemp(Temporary.data());
			if (File < 0)
			{
				OutReason = FString::Printf(TEXT("cannot write in %s: %s"), *FromPath(Path.parent_path()), *ErrnoText(errno));
				return false;
			}
			// mkstemp creates the file readable and writable by its owner only, so the wanted mode
			// is set explicitly before any bytes go in.
			bool bWritten = fchmod(File, Mode) == 0;
			size_t Offset = 0;
			while (bWritten && Offset < Contents.size())
			{
				const ssize_t Count = write(File, Contents.data() + Offset, Contents.size() - Offset);
				if (Count < 0 && errno == EINTR)
				{
					continue;
				}
				// A write of zero bytes counts as a failure so the loop cannot spin forever; a
				// short write just advances Offset and writes the rest.
				bWritten = Count > 0;
				Offset += bWritten ? size_t(Count) : 0;
			}
			bWritten = bWritten && fsync(File) == 0;
			// errno is taken before close, which may change it, so the reported reason is that of
			// the failed write or fsync.
			const int WriteError = errno;
			const bool bClosed = close(File) == 0;
			// On any failure the temporary is removed and the original file is untouched, since it
			// is only replaced by a successful rename.
			if (!bWritten || !bClosed || rename(Temporary.c_str(), Path.c_str()) != 0)
			{
				const int Reason = !bWritten ? WriteError : errno;
				unlink(Temporary.c_str());
				OutReason = ErrnoText(Reason);
				return false;
			}
			// The rename itself lasts once the folder's entry is on disk.
			const int Folder = open(Path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
			if (Folder >= 0)
			{
				fsync(Folder);
				close(Folder);
			}
			return true;
		}
	};

	/** "/Game/Rigs/SK_Mannequin" holds the asset "SK_Mannequin". */
	FString GetAssetName(const FString& PackageName)
	{
		// With no slash, LastSlash stays INDEX_NONE (-1) and Mid(0) returns the whole name.
		int32 LastSlash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), LastSlash);
		return PackageName.Mid(LastSlash + 1);
	}

	/** The one asset a package holds: its only public object. */
	UObject* GetPackageAsset(const UPackage* Package)
	{
		TArray<UObject*> Objects;
		// Only direct children of the package are searched, and the first valid public one wins; a
		// package holding no public object has no asset, which is how a replaced asset moved away
		// is hidden from FindAsset.
		GetObjectsWithOuter(Package, Objects, false);
		for (UObject* Object : Objects)
		{
			if (IsValid(Object) && Object->HasAnyFlags(RF_Public))
			{
				return Object;
			}
		}
		return nullptr;
	}
}

void FHostProject::ListContentFolder(TArray<FString>& OutAssetFiles, TArray<FString>& OutErrors, TArray<FString>& OutNotices) const
{
	// Only regular files whose extension equals this string are listed as assets; other files are
	// passed over silently.
	const std::string Extension = TCHAR_TO_UTF8(AssetFile::GetExtension());
	const std::filesystem::path Content = ToPath(GetContentDirectory());
	// Every folder that can be listed is, whatever another one below or beside it refuses.
	TArray<std::filesystem::path> Folders = { Content };
	TArray<FString> FolderErrors;
	while (Folders.Num() > 0)
	{
		const std::filesystem::path Folder = Folders.Pop(false);
		std::error_code Error;
		std::filesystem::directory_iterator It(Folder, Error);
		// An error while reading a folder stops that folder only; the folders already queued are
		// still listed, and the failure is reported after the loop.
		for (const std::filesystem::directory_iterator End; !Error && It != End; It.increment(Error))
		{
			std::error_code EntryError;
			const std::filesystem::path& Path = It->path();
			const std::string Name = Path.filename().string();
			// A link to a folder is not followed: it may lead back up, or out of the project.
			if (It->is_directory(EntryError) && !It->is_symlink(EntryError))
			{
				// Subfolders go onto a stack and are listed later, so the order files are found in
				// is arbitrary; the sort below makes the result independent of it.
				Folders.Add(Path);
			}
			else if (IsSaveTemporary(Name))
			{
				MoveOrphanAside(Path, OutNotices);
			}
			else if (It->is_regular_file(EntryError) && Path.extension() == Extension)
			{
				OutAssetFiles.Add(FromPath(Path));
			}
		}
		if (Error)
		{
			FolderErrors.Add(FString::Printf(TEXT("%s: cannot list the folder: %s; the assets in it are not loaded"), *FromPath(Folder), UTF8_TO_TCHAR(Error.message().c_str())));
		}
	}
	OutAssetFiles.Sort();
	FolderErrors.Sort();
	// Appended after the caller's existing errors, never replacing them.
	OutErrors.Append(FolderErrors);
}

void FHostProject::MoveOrphanAside(const std::filesystem::path& Path, TArray<FString>& OutNotices) const
{
	// Kept, not deleted: a save killed between writing and renaming leaves a whole file.
	const std::filesystem::path Relative = Path.lexically_relative(ToPath(GetContentDirectory()));
	// The orphan keeps its place relative to Content under Saved/Orphans, and substr(1) drops the
	// leading dot the writer gave it; a leftover in Content/Rigs lands in Saved/Orphans/Rigs.
	const std::filesystem::path Aside = ToPath(Directory) / "Saved" / "Orphans" / Relative.parent_path() / Path.filename().string().substr(1);
	std::error_code Error;
	std::filesystem::create_directories(Aside.parent_path(), Error);
	if (!Error)
	{
		// std::filesystem::rename fails across file systems, for instance when Saved is on another
		// disk; the file then stays where it is and the notice says so.
		std::filesystem::rename(Path, Aside, Error);
	}
	if (Error)
	{
		OutNotices.Add(FString::Printf(TEXT("%s: a temporary file left by a save that did not finish; it is not an asset and is not loaded (it could not be moved aside: %s)"), *FromPath(Path), UTF8_TO_TCHAR(Error.message().c_str())));
		return;
	}
	OutNotices.Add(FString::Printf(TEXT("%s: a temporary file left by a save that did not finish, moved to %s; the asset file is as the last finished save left it"), *FromPath(Path), *FromPath(Aside)));
}

FHostProject::FHostProject(const FString& InDirectory)
	: Directory(InDirectory)
	, Writer(MakeFileSystemWriter())
{
}

TSharedRef<IProjectFileWriter> FHostProject::MakeFileSystemWriter()
{
	return MakeShared<FFileSystemWriter>();
}

TSharedPtr<FHostProject> FHostProject::Open(const FString& InDirectory, FString& OutError)
{
	std::error_code Error;
	// The folder is made absolute and normalised below, because file names are matched to packages
	// by comparing string prefixes with the content folder.
	const std::filesystem::path Path = std::filesystem::absolute(ToPath(InDirectory), Error);
	if (Error || !std::filesystem::is_directory(Path, Error))
	{
		OutError = FString::Printf(TEXT("%s is not a folder"), *InDirectory);
		return nullptr;
	}
	TSharedPtr<FHostProject> Project(new FHostProject(FromPath(Path.lexically_normal())));
	std::filesystem::create_directories(ToPath(Project->GetContentDirectory()), Error);
	if (Error)
	{
		OutError = FString::Printf(TEXT("cannot make the content folder %s: %s"), *Project->GetContentDirectory(), UTF8_TO_TCHAR(Error.message().c_str()));
		return nullptr;
	}
	// The asset registry has to be loaded before assets are loaded or created, since both report
	// to it through FAssetRegistryModule.
	FModuleManager::Get().LoadModuleChecked(TEXT("AssetRegistry"));
	return Project;
}

bool FHostProject::MakeWorkingCopy(const FString& SampleDirectory, const FString& WorkingDirectory, FString& OutError)
{
	std::error_code Error;
	const std::filesystem::path Target = ToPath(WorkingDirectory);
	// An existing working copy is kept as it is, whatever it holds, so edits made in it survive a
	// restart.
	if (std::filesystem::exists(Target, Error))
	{
		return true;
	}
	// Copied beside its final place and then moved in, so an interrupted copy is never taken for a project.
	const std::filesystem::path Partial = Target.parent_path() / (Target.filename().string() + ".copying");
	// A partial copy left by an earlier interrupted run is cleared before copying again.
	std::filesystem::remove_all(Partial, Error);
	std::filesystem::create_directories(Target.parent_path(), Error);
	if (!Error)
	{
		std::filesystem::copy(ToPath(SampleDirectory), Partial, std::filesystem::copy_options::recursive, Error);
	}
	if (!Error)
	{
		std::filesystem::rename(Partial, Target, Error);
	}
	if (Error)
	{
		std::error_code Ignored;
		std::filesystem::remove_all(Partial, Ignored);
		OutError = FString::Printf(TEXT("cannot copy the sample project %s to %s: %s"), *SampleDirectory, *WorkingDirectory, UTF8_TO_TCHAR(Error.message().c_str()));
		return false;
	}
	return true;
}

bool FHostProject::IsValidPackageName(const FString& PackageName, FString& OutReason)
{
	// Every name must start with GamePrefix; the rest is split on '/' into folders and the asset
	// name.
	if (!PackageName.StartsWith(GamePrefix, ESearchCase::CaseSensitive))
	{
		OutReason = FString::Printf(TEXT("\"%s\" is not in /Game/"), *PackageName);
		return false;
	}
	TArray<FString> Parts;
	// Empty parts are kept, so a doubled or trailing slash yields an empty part and fails the
	// check below; GamePrefix alone yields no parts.
	PackageName.Mid(FCString::Strlen(GamePrefix)).ParseIntoArray(Parts, TEXT("/"), false);
	if (Parts.Num() == 0)
	{
		OutReason = FString::Printf(TEXT("\"%s\" names no asset"), *PackageName);
		return false;
	}
	for (const FString& Part : Parts)
	{
		bool bValid = !Part.IsEmpty() && Part.Len() <= 64;
		for (const TCHAR Character : Part)
		{
			// Only ASCII letters, digits, '_' and '-' pass, which keeps every package name usable
			// as a file path on any file system.
			bValid = bValid && ((Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z')) || (Character >= TEXT('0') && Character <= TEXT('9')) || Character == TEXT('_') || Character == TEXT('-'));
		}
		if (!bValid)
		{
			OutReason = FString::Printf(TEXT("\"%s\" is not a valid asset path: each folder and the asset name are 1 to 64 letters, digits, '_' or '-'"), *PackageName);
			return false;
		}
	}
	return true;
}

UObject* FHostProject::InstantiateContents(FAssetFileContents& Contents, UPackage* Package, FString& OutError)
{
	FString Source;
	// The import record is removed first so the asset's class never sees a line it does not read.
	if (!TakeImportSource(Contents, Source, OutError))
	{
		return nullptr;
	}
	UObject* Asset = AssetFile::Instantiate(Contents, Package, OutError);
	if (Asset)
	{
		// Called even with an empty Source, which clears any import record left from an earlier
		// load of the same package.
		SetImportSource(*Asset, Source);
	}
	return Asset;
}

FString FHostProject::ExportAssetText(const UObject& Asset) const
{
	FString Text = AssetFile::Export(Asset);
	if (const FString* Source = ImportSources.Find(Asset.GetOutermost()->GetName()))
	{
		// The asset's own lines come first; the import's record goes last, before the object ends.
		const int32 End = Text.Find(TEXT("End Object"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		// The record is written in the same form TakeImportSource expects, so it survives a save
		// and a later load.
		Text = Text.Left(End) + FString::Printf(TEXT("\tCustomProperties %s File=%s\n"), ImportSourceKind, *AssetFile::QuoteString(*Source)) + Text.Mid(End);
	}
	return Text;
}

FString FHostProject::GetImportSource(const UObject& Asset) const
{
	const FString* Source = ImportSources.Find(Asset.GetOutermost()->GetName());
	return Source ? *Source : FString();
}

void FHostProject::SetImportSource(const UObject& Asset, const FString& SourceFilename)
{
	if (SourceFilename.IsEmpty())
	{
		ImportSources.Remove(Asset.GetOutermost()->GetName());
	}
	else
	{
		ImportSources.Add(Asset.GetOutermost()->GetName(), SourceFilename);
	}
}

FString FHostProject::GetContentDirectory() const
{
	return Directory / TEXT("Content");
}

FString FHostProject::GetFilenameForPackage(const FString& PackageName) const
{
	// The inverse of GetPackageForFilename: the content folder plus the name after GamePrefix,
	// followed by the asset extension.
	return GetContentDirectory() / PackageName.Mid(FCString::Strlen(GamePrefix)) + AssetFile::GetExtension();
}

int32 FHostProject::LoadAllAssets(TArray<FString>& OutErrors, TArray<FString>* OutNotices)
{
	TArray<FString> Filenames;
	TArray<FString> Notices;
	// Folder errors land straight in OutErrors; notices are gathered first because the caller may
	// not want them.
	ListContentFolder(Filenames, OutErrors, Notices);
	if (OutNotices)
	{
		OutNotices->Append(Notices);
	}
	int32 NumLoaded = 0;
	for (const FString& Filename : Filenames)
	{
		FString LoadError;
		if (LoadAssetFile(Filename, LoadError))
		{
			++NumLoaded;
		}
		else
		{
			OutErrors.Add(LoadError);
		}
	}
	return NumLoaded;
}

UObject* FHostProject::LoadAssetFile(const FString& Filename, FString& OutError)
{
	// Every failure records the file as unreadable, so SaveAsset and CreatePackageForNewAsset
	// leave that file alone until it loads.
	const auto Fail = [this, &Filename, &OutError](const FString& Reason) -> UObject*
	{
		UnreadableFiles.Add(Filename);
		OutError = FString::Printf(TEXT("%s: %s; the asset is not loaded"), *Filename, *Reason);
		return nullptr;
	};
	const FString ContentPrefix = GetContentDirectory() + TEXT("/");
	const FString Extension = AssetFile::GetExtension();
	if (!Filename.StartsWith(ContentPrefix, ESearchCase::CaseSensitive) || !Filename.EndsWith(Extension, ESearchCase::CaseSensitive))
	{
		return Fail(TEXT("not an asset file of the project's content folder"));
	}
	const FString PackageName = GamePrefix + Filename.Mid(ContentPrefix.Len(), Filename.Len() - ContentPrefix.Len() - Extension.Len());
	FString Reason;
	if (!IsValidPackageName(PackageName, Reason))
	{
		return Fail(Reason);
	}
	// An asset being reloaded was already moved away by ReplaceLoadedAsset, so this only refuses a
	// second, separate load of the same package.
	if (FindAsset(PackageName))
	{
		return Fail(FString::Printf(TEXT("%s is loaded already"), *PackageName));
	}
	std::string Bytes;
	if (!ReadFile(ToPath(Filename), Bytes, Reason))
	{
		return Fail(Reason);
	}
	// Read or not, these are the bytes the editor knows: a save or the watch compares the file with them.
	KnownFileHashes.Add(Filename, HashBytes(Bytes));
	ReportedConflicts.Remove(Filename);
	if (!IsValidUtf8(Bytes))
	{
		return Fail(TEXT("the file is not UTF-8 text"));
	}
	// Some text editors begin UTF-8 with a byte-order mark when they save; it is not part of the text.
	if (Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
	{
		Bytes.erase(0, 3);
	}
	if (Bytes.find('\0') != std::string::npos)
	{
		return Fail(TEXT("control character in the text (a NUL byte)"));
	}
	FAssetFileContents Contents;
	if (!AssetFile::Parse(FString(UTF8_TO_TCHAR(Bytes.c_str())), Contents, Reason))
	{
		return Fail(Reason);
	}
	const FString AssetName = GetAssetName(PackageName);
	// FString's != ignores case, so the case-sensitive Equals is what rejects a name that differs
	// only in case.
	if (Contents.ObjectName != AssetName || !Contents.ObjectName.Equals(AssetName, ESearchCase::CaseSensitive))
	{
		return Fail(FString::Printf(TEXT("the object is named \"%s\", but the file holds the asset \"%s\""), *Contents.ObjectName, *AssetName));
	}
	// If the package already exists, as in a reload, CreatePackage returns that package, so the
	// new asset takes the old one's place.
	UPackage* Package = CreatePackage(*PackageName);
	UObject* Asset = InstantiateContents(Contents, Package, Reason);
	if (Asset == nullptr)
	{
		return Fail(Reason);
	}
	// Cleared only once instantiation succeeds, so a file that fails at any step stays unreadable.
	UnreadableFiles.Remove(Filename);
	Asset->ConditionalPostLoad();
	FAssetRegistryModule::AssetCreated(Asset);
	// Loading and instantiating may mark the package dirty; a freshly loaded asset matches its
	// file and must not count as unsaved.
	Package->SetDirtyFlag(false);
	return Asset;
}

UPackage* FHostProject::CreatePackageForNewAsset(const FString& PackageName, FString& OutError)
{
	if (!IsValidPackageName(PackageName, OutError))
	{
		return nullptr;
	}
	if (FindAsset(PackageName))
	{
		OutError = FString::Printf(TEXT("%s exists already"), *PackageName);
		return nullptr;
	}
	const FString Filename = GetFilenameForPackage(PackageName);
	std::error_code Error;
	// A file already on disk, or one that failed to load, would be overwritten by saving the new
	// asset, so creation is refused.
	if (UnreadableFiles.Contains(Filename) || std::filesystem::exists(ToPath(Filename), Error))
	{
		OutError = FString::Printf(TEXT("%s is there already and is not loaded; it is left as it is"), *Filename);
		return nullptr;
	}
	return CreatePackage(*PackageName);
}

void FHostProject::AddCreatedAsset(UObject* Asset)
{
	Asset->SetFlags(RF_Public | RF_Standalone);
	FAssetRegistryModule::AssetCreated(Asset);
	// Dirty from the start, so the new asset shows in GetUnsavedPackages and is written by
	// SaveDirtyPackages.
	Asset->GetOutermost()->SetDirtyFlag(true);
}

UObject* FHostProject::CreateAsset(const FString& PackageName, UClass* Class, FString& OutError)
{
	FString NotAnAsset;
	if (!AssetFile::IsAssetClass(Class, NotAnAsset))
	{
		OutError = FString::Printf(TEXT("%s is not an asset class%s"), *Class->GetPathName(), *NotAnAsset);
		return nullptr;
	}
	UPackage* Package = CreatePackageForNewAsset(PackageName, OutError);
	if (Package == nullptr)
	{
		return nullptr;
	}
	UObject* Asset = NewObject<UObject>(Package, Class, FName(*GetAssetName(PackageName)), RF_Public | RF_Standalone);
	if (Asset == nullptr)
	{
		OutError = FString::Printf(TEXT("cannot make a %s in %s"), *Class->GetName(), *PackageName);
		return nullptr;
	}
	AddCreatedAsset(Asset);
	return Asset;
}

bool FHostProject::SaveAsset(UObject* Asset, FString& OutError, bool bOverwriteChangedFile, bool* OutChangedOnDisk)
{
	UPackage* Package = Asset->GetOutermost();
	const FString Filename = GetFilenameForPackage(Package->GetName());
	// Reset up front, so the caller sees true only when the save was refused because the file
	// changed on disk.
	if (OutChangedOnDisk)
	{
		*OutChangedOnDisk = false;
	}
	if (UnreadableFiles.Contains(Filename))
	{
		OutError = FString::Printf(TEXT("%s: not saved, the file there could not be read and is left as it is"), *Filename);
		return false;
	}
	// Passing bOverwriteChangedFile as true skips this check, but not the unreadable-file check
	// above.
	if (!bOverwriteChangedFile && HasFileChangedOnDisk(Asset))
	{
		if (OutChangedOnDisk)
		{
			*OutChangedOnDisk = true;
		}
		OutError = FString::Printf(TEXT("%s: not saved: the file changed on disk since the editor read it, and saving would write over that change"), *Filename);
		return false;
	}
	const FString Text = ExportAssetText(*Asset);
	const FTCHARToUTF8 Utf8(*Text);
	const std::string Bytes(Utf8.Get(), Utf8.Length());
	FString Reason;
	if (!Writer->WriteFileAtomically(Filename, Bytes, Reason))
	{
		OutError = FString::Printf(TEXT("%s: not saved: %s; the file on disk is unchanged"), *Filename, *Reason);
		return false;
	}
	// The hash of the bytes just written lets the watch and later saves tell the editor's own save
	// from an outside change.
	KnownFileHashes.Add(Filename, HashBytes(Bytes));
	ReportedConflicts.Remove(Filename);
	Package->SetDirtyFlag(false);
	// A recovery copy older than this save would take the asset back to before it.
	std::error_code Ignored;
	// The recovery copy's path mirrors the file's path under Content, with GamePrefix stripped in
	// the same way.
	std::filesystem::remove(ToPath(GetRecoveryDirectory() / Package->GetName().Mid(FCString::Strlen(GamePrefix)) + AssetFile::GetExtension()), Ignored);
	return true;
}

bool FHostProject::HasFileChangedOnDisk(const UObject* Asset) const
{
	const FString Filename = GetFilenameForPackage(Asset->GetOutermost()->GetName());
	bool bExists = false;
	uint64 Hash = 0;
	// ReadFileIfThere fails only on a read error; a missing file returns true with bExists false.
	if (!ReadFileIfThere(ToPath(Filename), bExists, Hash))
	{
		// What cannot be read cannot be compared: not writing over it is the safe answer.
		return true;
	}
	const uint64* Known = KnownFileHashes.Find(Filename);
	// A file the editor never saw (one that appeared where a new asset goes) is a change too; a file
	// deleted on disk is not: writing the asset again loses nothing.
	return bExists && (Known == nullptr || *Known != Hash);
}

TArray<FString> FHostProject::GetUnsavedPackages() const
{
	TArray<FString> Unsaved;
	for (const UObject* Asset : GetAssets())
	{
		if (Asset->GetOutermost()->IsDirty())
		{
			Unsaved.Add(Asset->GetOutermost()->GetName());
		}
	}
	return Unsaved;
}

FString FHostProject::GetPackageForFilename(const FString& Filename) const
{
	const FString ContentPrefix = GetContentDirectory() + TEXT("/");
	const FString Extension = AssetFile::GetExtension();
	if (!Filename.StartsWith(ContentPrefix, ESearchCase::CaseSensitive) || !Filename.EndsWith(Extension, ESearchCase::CaseSensitive))
	{
		return FString();
	}
	// Derived as in LoadAssetFile: Content/Rigs/SK_Mannequin with the extension becomes GamePrefix
	// followed by Rigs/SK_Mannequin. An empty result marks a file that is not an asset of this
	// project.
	const FString PackageName = GamePrefix + Filename.Mid(ContentPrefix.Len(), Filename.Len() - ContentPrefix.Len() - Extension.Len());
	FString Reason;
	return IsValidPackageName(PackageName, Reason) ? PackageName : FString();
}

bool FHostProject::ReloadAssetFile(const FString& Filename, FString& OutError)
{
	const FString PackageName = GetPackageForFilename(Filename);
	UObject* Old = PackageName.IsEmpty() ? nullptr : FindAsset(PackageName);
	if (Old == nullptr)
	{
		// Nothing is loaded for this package, so the file is simply loaded, and a file that now
		// loads counts as added.
		return LoadAssetFile(Filename, OutError) != nullptr;
	}
	// A file that cannot be read leaves the loaded asset, which then still differs from the file: a save
	// must not write over it unasked.
	const uint64* KnownHash = KnownFileHashes.Find(Filename);
	// LoadAssetFile overwrites the known hash even when it fails, so the old one is kept to put
	// back.
	const TOptional<uint64> Known = KnownHash ? TOptional<uint64>(*KnownHash) : TOptional<uint64>();
	const bool bReplaced = ReplaceLoadedAsset(Old, [this, &Filename, &OutError](UPackage*)
		{ return LoadAssetFile(Filename, OutError); });
	if (!bReplaced)
	{
		// On failure the old asset stays and the file's new bytes are not taken as known, so
		// HasFileChangedOnDisk reports a change. Removing the file from UnreadableFiles lets a
		// save go through that check, which the caller can override.
		UnreadableFiles.Remove(Filename);
		KnownFileHashes.Remove(Filename);
		if (Known.IsSet())
		{
			KnownFileHashes.Add(Filename, Known.GetValue());
		}
	}
	return bReplaced;
}

bool FHostProject::ReplaceLoadedAsset(UObject* Old, const std::function<UObject*(UPackage*)>& MakeNew)
{
	// The loaded asset steps aside while its successor is made in its package, and comes back if none is.
	UPackage* Package = Old->GetOutermost();
	const FName OldName = Old->GetFName();
	// The old asset is unregistered and moved to the transient package so FindAsset no longer
	// finds it and the new asset can take its name in the same package.
	FAssetRegistryModule::AssetDeleted(Old);
	// Counts replacements across all projects, giving each moved-aside asset a unique name such as
	// SK_Mannequin_Replaced_1.
	static int32 NumReplaced = 0;
	Old->Rename(*FString::Printf(TEXT("%s_Replaced_%d"), *OldName.ToString(), ++NumReplaced), GetTransientPackage());
	if (MakeNew(Package) == nullptr)
	{
		// No successor was made: the old asset returns under its own name and is registered again,
		// as if nothing had happened.
		Old->Rename(*OldName.ToString(), Package);
		FAssetRegistryModule::AssetCreated(Old);
		return false;
	}
	AssetFile::DiscardObject(Old);
	return true;
}

bool FHostProject::IsProjectPackage(const UPackage& Package) const
{
	return Package.GetName().StartsWith(GamePrefix, ESearchCase::CaseSensitive);
}

bool FHostProject::SaveDirtyPackages(TArray<FString>& OutErrors, int32* OutNumSaved, const TSet<FString>& MayOverwrite, TArray<FString>* OutChangedOnDisk)
{
	int32 NumSaved = 0;
	bool bAllSaved = true;
	// Assets are visited in package-name order, and a failure does not stop the loop: every dirty
	// asset is tried.
	for (UObject* Asset : GetAssets())
	{
		if (!Asset->GetOutermost()->IsDirty())
		{
			continue;
		}
		FString Error;
		bool bChangedOnDisk = false;
		const FString Filename = GetFilenameForPackage(Asset->GetOutermost()->GetName());
		// Filenames in MayOverwrite may replace a file changed on disk; the others are refused
		// and, if wanted, collected in OutChangedOnDisk for the caller to ask about and pass back.
		if (SaveAsset(Asset, Error, MayOverwrite.Contains(Filename), &bChangedOnDisk))
		{
			++NumSaved;
			continue;
		}
		OutErrors.Add(Error);
		bAllSaved = false;
		if (bChangedOnDisk && OutChangedOnDisk)
		{
			OutChangedOnDisk->Add(Filename);
		}
	}
	if (OutNumSaved)
	{
		*OutNumSaved = NumSaved;
	}
	return bAllSaved;
}

TArray<UObject*> FHostProject::GetAssets() const
{
	TArray<UObject*> Assets;
	for (TObjectIterator<UPackage> It; It; ++It)
	{
		// Only packages under GamePrefix count, so engine and transient packages are never listed
		// or saved.
		if (IsValid(*It) && IsProjectPackage(**It))
		{
			if (UObject* Asset = GetPackageAsset(*It))
			{
				Assets.Add(Asset);
			}
		}
	}
	// Sorted by package name so callers see the same order each time, whatever order the object
	// iterator gives.
	Assets.Sort([](const UObject* A, const UObject* B)
		{ return A->GetOutermost()->GetName() < B->GetOutermost()->GetName(); });
	return Assets;
}

UObject* FHostProject::FindAsset(const FString& PackageName) const
{
	// A null outer searches top-level packages; a package with no public object, such as one whose
	// asset was moved aside, yields nullptr.
	UPackage* Package = FindPackage(nullptr, *PackageName);
	return Package && IsValid(Package) ? GetPackageAsset(Package) : nullptr;
}
