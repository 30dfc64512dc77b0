// The content folder's watch: inotify tells which files changed, and each is compared with the bytes
// the editor last read or wrote, so that the editor's own saves and changes that change nothing pass.
#include "AssetFile.h"
#include "HostProject.h"
#include "ProjectFiles.h"
#include "UObject/Package.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

using namespace ProjectFiles;

namespace
{
	// A file counts once written and closed, or moved in: a file being made or truncated is not read yet.
	// Its creation matters only for a folder, which gets a watch of its own.
	constexpr uint32 FolderEvents = IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;
}

FHostProject::~FHostProject()
{
	if (WatchDescriptor >= 0)
	{
		close(WatchDescriptor);
	}
}

bool FHostProject::StartWatching(FString& OutError)
{
	if (WatchDescriptor >= 0)
	{
		return true;
	}
	WatchDescriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (WatchDescriptor < 0)
	{
		OutError = FString::Printf(TEXT("cannot watch the content folder %s for changes made outside the editor: %s"), *GetContentDirectory(), *ErrnoText(errno));
		return false;
	}
	WatchFolders();
	return true;
}

void FHostProject::WatchFolders()
{
	// Folders as the listing walks them (links to folders not followed); watching one twice is harmless.
	TArray<std::filesystem::path> Folders = { ToPath(GetContentDirectory()) };
	while (Folders.Num() > 0)
	{
		const std::filesystem::path Folder = Folders.Pop(false);
		const int Watch = inotify_add_watch(WatchDescriptor, Folder.c_str(), FolderEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
		if (Watch >= 0)
		{
			WatchedFolders.Add(Watch, FromPath(Folder));
		}
		std::error_code Error;
		for (std::filesystem::directory_iterator It(Folder, Error), End; !Error && It != End; It.increment(Error))
		{
			std::error_code EntryError;
			if (It->is_directory(EntryError) && !It->is_symlink(EntryError))
			{
				Folders.Add(It->path());
			}
		}
	}
}

TArray<FContentFolderChange> FHostProject::PollChanges()
{
	TArray<FContentFolderChange> Changes;
	if (WatchDescriptor < 0)
	{
		return Changes;
	}
	TSet<FString> Candidates;
	bool bLookEverywhere = false;
	alignas(inotify_event) char Buffer[16384];
	for (;;)
	{
		const ssize_t Count = read(WatchDescriptor, Buffer, sizeof(Buffer));
		if (Count <= 0)
		{
			break;
		}
		for (ssize_t Offset = 0; Offset + ssize_t(sizeof(inotify_event)) <= Count;)
		{
			const inotify_event* Event = reinterpret_cast<const inotify_event*>(Buffer + Offset);
			Offset += ssize_t(sizeof(inotify_event) + Event->len);
			if ((Event->mask & IN_IGNORED) != 0)
			{
				WatchedFolders.Remove(Event->wd);
			}
			// A folder that came, went or moved, or events the kernel could not keep: every file is looked at.
			if ((Event->mask & (IN_ISDIR | IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF)) != 0)
			{
				bLookEverywhere = true;
				continue;
			}
			const FString* Folder = WatchedFolders.Find(Event->wd);
			if (Folder == nullptr || Event->len == 0 || (Event->mask & IN_CREATE) != 0)
			{
				continue;
			}
			const std::string Name(Event->name);
			if (!IsSaveTemporary(Name))
			{
				Candidates.Add(*Folder / FString(UTF8_TO_TCHAR(Name.c_str())));
			}
		}
	}
	if (bLookEverywhere)
	{
		WatchFolders();
		TArray<FString> Listed;
		TArray<FString> Ignored;
		TArray<FString> Notices;
		ListContentFolder(Listed, Ignored, Notices);
		for (const FString& File : Listed)
		{
			Candidates.Add(File);
		}
		for (const TPair<FString, uint64>& Known : KnownFileHashes)
		{
			Candidates.Add(Known.Key);
		}
		for (const FString& Unreadable : UnreadableFiles)
		{
			Candidates.Add(Unreadable);
		}
	}
	TArray<FString> Sorted = Candidates.Array();
	Sorted.Sort();
	for (const FString& Filename : Sorted)
	{
		if (!GetPackageForFilename(Filename).IsEmpty())
		{
			ExamineChangedFile(Filename, Changes);
		}
	}
	return Changes;
}

void FHostProject::ExamineChangedFile(const FString& Filename, TArray<FContentFolderChange>& OutChanges)
{
	FContentFolderChange Change;
	Change.Filename = Filename;
	Change.PackageName = GetPackageForFilename(Filename);
	bool bExists = false;
	uint64 Hash = 0;
	if (!ReadFileIfThere(ToPath(Filename), bExists, Hash))
	{
		return;
	}
	const uint64* Known = KnownFileHashes.Find(Filename);
	if (bExists ? (Known && *Known == Hash) : Known == nullptr)
	{
		return;
	}
	const uint64* Reported = ReportedConflicts.Find(Filename);
	if (bExists && Reported && *Reported == Hash)
	{
		return;
	}
	UObject* Asset = FindAsset(Change.PackageName);
	if (!bExists)
	{
		KnownFileHashes.Remove(Filename);
		ReportedConflicts.Remove(Filename);
		UnreadableFiles.Remove(Filename);
		if (Asset)
		{
			Asset->GetOutermost()->SetDirtyFlag(true);
			Change.Kind = FContentFolderChange::EKind::Deleted;
			OutChanges.Add(Change);
		}
		return;
	}
	if (Asset && Asset->GetOutermost()->IsDirty())
	{
		ReportedConflicts.Add(Filename, Hash);
		Change.Kind = FContentFolderChange::EKind::Conflict;
		OutChanges.Add(Change);
		return;
	}
	const bool bWasLoaded = Asset != nullptr;
	FString Error;
	if (ReloadAssetFile(Filename, Error))
	{
		Change.Kind = bWasLoaded ? FContentFolderChange::EKind::Reloaded : FContentFolderChange::EKind::Added;
	}
	else
	{
		// Reported once: the file stays as it is until it changes again.
		ReportedConflicts.Add(Filename, Hash);
		Change.Kind = FContentFolderChange::EKind::Unreadable;
		Change.Reason = Error;
	}
	OutChanges.Add(Change);
}
