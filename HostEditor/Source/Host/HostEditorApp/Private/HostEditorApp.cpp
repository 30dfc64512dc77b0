/*
 * Hosts the editor: it starts Slate, loads the engine modules and then the plug-in's modules, and
 * opens the project, using a fresh working copy of the sample project when none is given. It then
 * loads the project's assets, starts watching the content folder, offers any recovery copies, and
 * opens the five windows. Tick runs once per frame: it reads disk changes first, then game-thread
 * tasks, Live Link, the Content Browser, the viewport and finally Slate. The windows' callbacks
 * and the console's commands work on shared state: the project, the widgets kept as members, the
 * recovery-copy count, and the files already reported as changed on disk. Shutdown undoes Startup
 * in reverse order.
 */
#include "HostEditorApp.h"

#include "Animation/Skeleton.h"
#include "Async/TaskGraphInterfaces.h"
#include "AssetFile.h"
#include "DetailsViewArgs.h"
#include "Factories/Factory.h"
#include "Framework/Application/SlateApplication.h"
#include "MessageLogListingModel.h"
#include "AssetOperations.h"
#include "HostProject.h"
#include "HostSkeletonDetails.h"
#include "HostViewportFeed.h"
#include "IDetailsView.h"
#include "LiveLinkClient.h"
#include "LiveLinkModule.h"
#include "LiveLinkPreset.h"
#include "Modules/ModuleManager.h"
#include "PluginDescriptor.h"
#include "PropertyEditorModule.h"
#include "RetargetMappingHelp.h"
#include "SHostContentBrowser.h"
#include "SHostViewport.h"
#include "SLiveLinkClientPanel.h"
#include "SMessageLogListing.h"
#include "SkeletonImporter.h"
#include "UObject/Class.h"
#include "WidgetSelector.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "Widgets/SWindow.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

DEFINE_LOG_CATEGORY_STATIC(LogHostEditor, Log, All);

// These titles name the windows and also act as their keys: OpenWindow, MakeWindowContent and
// ShowsUnsavedChanges all pick a window's content by comparing against them.
const TCHAR* const FHostEditorApp::LiveLinkWindow = TEXT("Live Link");
const TCHAR* const FHostEditorApp::ContentBrowserWindow = TEXT("Content Browser");
const TCHAR* const FHostEditorApp::DetailsWindow = TEXT("Details");
const TCHAR* const FHostEditorApp::MessageLogWindow = TEXT("Message Log");
const TCHAR* const FHostEditorApp::ViewportWindow = TEXT("Viewport");
// The single package that the Live Link panel's save and load buttons use for its preset.
const TCHAR* const FHostEditorApp::DefaultPresetPackage = TEXT("/Game/LiveLink/LLP_Default");

namespace
{
	// The engine modules the editor windows are made of, started before any plug-in module.
	const TCHAR* const HostModules[] = {
		TEXT("AssetRegistry"),
		TEXT("MessageLog"),
		TEXT("PropertyEditor"),
		TEXT("ContentBrowser"),
		TEXT("LiveLink"),
		TEXT("LiveLinkEditor"),
		TEXT("SkeletonImporter"),
	};

	// Writes straight to stdout and flushes, so each line shows at once even when the output is
	// piped. The callers in this file use it only for verbose output.
	void PrintLine(const FString& Line)
	{
		std::printf("%s\n", TCHAR_TO_UTF8(*Line));
		std::fflush(stdout);
	}

	/** A package name made from a file name: characters an asset name cannot hold become '_'. */
	FString MakeAssetNameFromFile(const FString& Filename)
	{
		// Only '/' counts as a folder separator here. Example: "/tmp/My Rig.v2.fbx" gives "My
		// Rig.v2.fbx", and the last dot, at index 9, cuts it to "My Rig.v2".
		int32 Slash = INDEX_NONE;
		Filename.FindLastChar(TEXT('/'), Slash);
		FString Name = Filename.Mid(Slash + 1);
		int32 Dot = INDEX_NONE;
		// The check Dot > 0 keeps a leading dot, so ".hidden" is not emptied; it becomes
		// "_hidden".
		if (Name.FindLastChar(TEXT('.'), Dot) && Dot > 0)
		{
			Name = Name.Left(Dot);
		}
		FString AssetName;
		// The name is cut to its first 60 characters before replacement, so the result is never
		// longer than 60. Continuing the example, "My Rig.v2" becomes "My_Rig_v2".
		for (const TCHAR Character : Name.Left(60))
		{
			const bool bKept = (Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z')) || (Character >= TEXT('0') && Character <= TEXT('9')) || Character == TEXT('_') || Character == TEXT('-');
			AssetName += bKept ? Character : TEXT('_');
		}
		// A name with nothing left, such as a filename ending in '/', falls back to "Imported".
		return AssetName.IsEmpty() ? FString(TEXT("Imported")) : AssetName;
	}
}

FHostEditorApp::FHostEditorApp()
	: ViewportFeed(std::make_shared<FHostViewportFeed>())
{
}

// Shutdown returns at once when the app is not started, so calling Shutdown explicitly and then
// destroying the app runs the teardown only once.
FHostEditorApp::~FHostEditorApp()
{
	Shutdown();
}

bool FHostEditorApp::Startup(const FHostEditorAppOptions& InOptions, FString& OutError)
{
	// Each instance may start only once until it is shut down. An existing Slate application is
	// reused instead of being created again.
	check(!bStarted);
	Options = InOptions;
	if (!FSlateApplication::IsInitialized())
	{
		FSlateApplication::Create();
	}
	// The engine modules load in array order, and the first one that fails ends Startup.
	for (const TCHAR* ModuleName : HostModules)
	{
		if (!FModuleManager::Get().LoadModule(ModuleName))
		{
			OutError = FString::Printf(TEXT("the engine module %s could not be loaded"), ModuleName);
			return false;
		}
	}
	// From this point Shutdown, and so the destructor, tears down even a Startup that fails
	// further on.
	bStarted = true;
	// The skeleton details layout is registered before any details view is created; the windows
	// open only at the end of Startup.
	FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).RegisterCustomClassLayout(USkeleton::StaticClass()->GetFName(), FOnGetDetailCustomizationInstance::CreateStatic(&FHostSkeletonDetails::MakeInstance));
	if (!LoadPluginModules(OutError))
	{
		return false;
	}

	FString ProjectDirectory = Options.ProjectDirectory;
	// With no project directory given, the sample project is copied into the working-copy
	// directory and that copy is opened.
	if (ProjectDirectory.IsEmpty())
	{
		if (!FHostProject::MakeWorkingCopy(Options.SampleProjectDirectory, Options.WorkingCopyDirectory, OutError))
		{
			return false;
		}
		ProjectDirectory = Options.WorkingCopyDirectory;
	}
	Project = FHostProject::Open(ProjectDirectory, OutError);
	if (!Project.IsValid())
	{
		return false;
	}
	TArray<FString> LoadErrors;
	TArray<FString> LoadNotices;
	// Files that cannot be read do not stop Startup: they are logged as errors and counted in the
	// verbose summary.
	const int32 NumLoaded = Project->LoadAllAssets(LoadErrors, &LoadNotices);
	ReportLines(LoadErrors, true);
	for (const FString& Notice : LoadNotices)
	{
		UE_LOG(LogHostEditor, Warning, TEXT("%s"), *Notice);
	}
	if (Options.bVerbose)
	{
		PrintLine(FString::Printf(TEXT("Project %s: %d asset(s) loaded, %d file(s) could not be read."), *Project->GetDirectory(), NumLoaded, LoadErrors.Num()));
	}
	FString WatchError;
	// A failure to watch is only a warning: disk changes then show up when saving instead of while
	// running.
	if (!Project->StartWatching(WatchError))
	{
		UE_LOG(LogHostEditor, Warning, TEXT("%s; changes made there while the editor runs are found when saving."), *WatchError);
	}
	// This runs before the windows open, so RecoveryCopyCount is already set when the Content
	// Browser first asks for it.
	OfferRecoveryCopies();

	// Windows open in GetWindowTitles order, so the Content Browser exists before the Details
	// window reads its selection.
	for (const FString& Title : GetWindowTitles())
	{
		OpenWindow(Title);
	}
	return true;
}

bool FHostEditorApp::LoadPluginModules(FString& OutError)
{
	FPluginDescriptor Descriptor;
	if (!FPluginDescriptor::Load(Options.PluginFile, Descriptor, OutError))
	{
		return false;
	}
	if (Options.bVerbose)
	{
		PrintLine(FString::Printf(TEXT("Plug-in: %s %s"), *Descriptor.FriendlyName, *Descriptor.VersionName));
	}
	// Modules load in the descriptor's load order, and the first failure stops the rest.
	for (const FModuleDescriptor& Module : Descriptor.GetEditorModulesInLoadOrder())
	{
		if (!FModuleManager::Get().LoadModule(Module.Name))
		{
			OutError = FString::Printf(TEXT("the plug-in module %s could not be loaded"), *Module.Name.ToString());
			return false;
		}
		// Only modules whose type begins with "Editor" (letter case counts) are recorded.
		// ReloadEditorModule unloads and reloads exactly this list.
		if (Module.Type.StartsWith(TEXT("Editor"), ESearchCase::CaseSensitive))
		{
			PluginEditorModules.Add(Module.Name);
		}
		if (Options.bVerbose)
		{
			PrintLine(FString::Printf(TEXT("Module %s (%s): loaded and started"), *Module.Name.ToString(), *Module.Type));
		}
	}
	return true;
}

void FHostEditorApp::Shutdown()
{
	if (!bStarted)
	{
		return;
	}
	bStarted = false;
	// The teardown order matters: widgets and Live Link sources go while the modules that made
	// them are still loaded, the modules are unloaded next, and the project and Slate go last.
	RequestEngineExit(TEXT("host editor shut down"));
	FSlateApplication& Application = FSlateApplication::Get();
	Application.DismissAllMenus();
	if (DetailsView.IsValid())
	{
		// The details view lets go of its objects before those objects' modules or packages
		// disappear.
		DetailsView->SetObjects(TArray<UObject*>(), true);
	}
	// Sources hold code of the modules that made them; they go while those modules are loaded.
	if (FModuleManager::Get().IsModuleLoaded(TEXT("LiveLink")))
	{
		GetLiveLinkClient()->RemoveAllSources();
		GetLiveLinkClient()->Tick();
	}
	// A copy of the window list is taken, because destroying a window changes Slate's own list
	// during the loop.
	const TArray<TSharedRef<SWindow>> Windows = Application.GetTopLevelWindows();
	for (const TSharedRef<SWindow>& Window : Windows)
	{
		Application.DestroyWindowImmediately(Window);
	}
	// Game-thread tasks still queued are dropped, so none of them runs against the members reset
	// below.
	FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
	ViewportFeed->Close();
	MappingHelp.Reset();
	DetailsView.Reset();
	ContentBrowser.Reset();
	if (FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor")))
	{
		PropertyEditor->UnregisterCustomClassLayout(USkeleton::StaticClass()->GetFName());
	}
	// Modules are unloaded before Project is reset, so module shutdown code can still reach the
	// project's objects.
	FModuleManager::Get().UnloadModulesAtShutdown();
	Project.Reset();
	FSlateApplication::Shutdown();
}

void FHostEditorApp::Tick()
{
	// The disk first: tasks run next (a console's queued commands among them) see the assets as they are.
	ReportContentFolderChanges();
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	// Live Link and the widgets update after the tasks above, and Slate ticks last, so each frame
	// draws the state updated in this same pass.
	GetLiveLinkClient()->Tick();
	if (ContentBrowser.IsValid())
	{
		ContentBrowser->RefreshAssetList();
	}
	if (const TSharedPtr<SHostViewport> Shown = Viewport.Pin())
	{
		Shown->Update();
	}
	FSlateApplication::Get().Tick();
}

double FHostEditorApp::GetWantedFrameInterval() const
{
	const TSharedPtr<SHostViewport> Shown = Viewport.Pin();
	// With no viewport window open, the wanted interval is 0.05 s, which is 20 frames per second.
	return Shown.IsValid() ? Shown->GetWantedFrameInterval() : 0.05;
}

// This order is the order in which Startup opens the windows.
TArray<FString> FHostEditorApp::GetWindowTitles()
{
	return { LiveLinkWindow, ContentBrowserWindow, DetailsWindow, MessageLogWindow, ViewportWindow };
}

TSharedPtr<SWindow> FHostEditorApp::FindOpenWindow(const FString& Title) const
{
	for (const TSharedRef<SWindow>& Window : FSlateApplication::Get().GetTopLevelWindows())
	{
		if (WidgetQueries::HasWindowTitle(*Window, Title))
		{
			return Window;
		}
	}
	return nullptr;
}

TSharedPtr<SWindow> FHostEditorApp::OpenWindow(const FString& Title)
{
	// A window that is already open is returned unchanged, so a title never gets two windows.
	if (TSharedPtr<SWindow> Window = FindOpenWindow(Title))
	{
		return Window;
	}
	for (const FString& Known : GetWindowTitles())
	{
		// The requested title is matched ignoring case, but the window is built under the known
		// spelling, so "details" opens "Details". An unknown title returns null.
		if (Known.Equals(Title, ESearchCase::IgnoreCase))
		{
			// clang-format off
			return FSlateApplication::Get().AddWindow(SNew(SWindow)
				.Title_Lambda([this, Known]() { return FText::FromString(Known + (ShowsUnsavedChanges(Known) ? TEXT("*") : TEXT(""))); })
				.ClientSize(FVector2D(800, 600))
				[
					MakeWindowContent(Known)
				]);
			// clang-format on
		}
	}
	return nullptr;
}

bool FHostEditorApp::ShowsUnsavedChanges(const FString& Title) const
{
	if (!Project.IsValid())
	{
		return false;
	}
	// The Content Browser is starred while any project package is unsaved. The Details window is
	// starred only when a selected object's package is dirty. Every other window is never starred.
	if (Title == ContentBrowserWindow)
	{
		return GetUnsavedAssets().Num() > 0;
	}
	if (Title == DetailsWindow && DetailsView.IsValid())
	{
		for (const TWeakObjectPtr<UObject>& Object : DetailsView->GetSelectedObjects())
		{
			if (Object.IsValid() && Object->GetOutermost()->IsDirty())
			{
				return true;
			}
		}
	}
	return false;
}

// OpenWindow passes only known titles, so the final fallback is reached for the Message Log
// window.
TSharedRef<SWidget> FHostEditorApp::MakeWindowContent(const FString& Title)
{
	if (Title == LiveLinkWindow)
	{
		return SNew(SLiveLinkClientPanel, GetLiveLinkClient())
			.OnSavePreset_Raw(this, &FHostEditorApp::HandleSavePreset)
			.OnLoadPreset_Raw(this, &FHostEditorApp::HandleLoadPreset);
	}
	// The callbacks are bound raw to this object, so the widgets must not outlive the app;
	// Shutdown destroys every window before the members go. ContentBrowser is kept so that Tick,
	// imports and recovery can refresh it.
	if (Title == ContentBrowserWindow)
	{
		// clang-format off
		SAssignNew(ContentBrowser, SHostContentBrowser)
			.OnSelectionChanged_Raw(this, &FHostEditorApp::HandleAssetSelectionChanged)
			.OnGetAssets_Lambda([this]() { return Project->GetAssets(); })
			.OnSaveAll_Raw(this, &FHostEditorApp::SaveAll)
			.Project(Project)
			.OnReimportAsset_Raw(this, &FHostEditorApp::ReimportSkeleton)
			.OnImportSkeleton_Lambda([this](const FString& Filename, FString& OutError) { return ImportSkeleton(Filename, FString(), OutError); })
			.OnCountRecoveryCopies_Lambda([this]() { return RecoveryCopyCount; })
			.OnRecover_Raw(this, &FHostEditorApp::RecoverUnsavedWork)
			.OnCreateNewAsset_Raw(this, &FHostEditorApp::CreateNewAsset);
		// clang-format on
		return ContentBrowser.ToSharedRef();
	}
	// Opening Details again replaces both DetailsView and MappingHelp. The new view starts with
	// the Content Browser's current selection.
	if (Title == DetailsWindow)
	{
		FPropertyEditorModule& PropertyModule = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
		DetailsView = PropertyModule.CreateDetailView(FDetailsViewArgs());
		MappingHelp = MakeUnique<FRetargetMappingHelpReporter>(DetailsView);
		if (ContentBrowser.IsValid())
		{
			DetailsView->SetObjects(ContentBrowser->GetSelectedAssets());
		}
		return DetailsView.ToSharedRef();
	}
	if (Title == ViewportWindow)
	{
		const TSharedRef<SHostViewport> Content = SNew(SHostViewport, GetLiveLinkClient(), ViewportFeed)
													  .OnGetAssets_Lambda([this]()
														  { return Project->GetAssets(); });
		// The viewport is held weakly, so Tick and GetWantedFrameInterval use it only while its
		// window is alive.
		Viewport = Content;
		return Content;
	}
	return SNew(SMessageLogListing).MessageLog(FMessageLogListingModel::Get());
}

void FHostEditorApp::HandleAssetSelectionChanged(const TArray<UObject*>& SelectedAssets)
{
	// Selecting an asset with no details view opens the Details window, and MakeWindowContent sets
	// DetailsView before the next line runs.
	if (!DetailsView.IsValid())
	{
		OpenWindow(DetailsWindow);
	}
	DetailsView->SetObjects(SelectedAssets);
}

TSharedRef<FLiveLinkClient> FHostEditorApp::GetLiveLinkClient() const
{
	// LoadModuleChecked returns the module if it is already loaded and fails hard if it cannot be
	// loaded. Startup loads "LiveLink" among the engine modules.
	return FModuleManager::LoadModuleChecked<FLiveLinkModule>(TEXT("LiveLink")).GetClient().ToSharedRef();
}

void FHostEditorApp::ReportLines(const TArray<FString>& Lines, bool bErrors)
{
	for (const FString& Line : Lines)
	{
		if (bErrors)
		{
			UE_LOG(LogHostEditor, Error, TEXT("%s"), *Line);
		}
		else
		{
			UE_LOG(LogHostEditor, Display, TEXT("%s"), *Line);
		}
	}
}

bool FHostEditorApp::SaveAll(TArray<FString>& OutErrors, int32& OutNumSaved)
{
	// What changes on disk meanwhile is acted on first: a file read again needs no asking.
	ReportContentFolderChanges();
	TArray<FString> ChangedOnDisk;
	const int32 FirstError = OutErrors.Num();
	TArray<TWeakObjectPtr<ULiveLinkRemapAsset>> RetargetAssets;
	if (MappingHelp.IsValid())
	{
		// Retarget assets are gathered before saving, while they still count as unsaved, so
		// ReportSaved can be told which ones this save wrote.
		RetargetAssets = MappingHelp->FindUnsavedRetargetAssets(Project->GetAssets());
	}
	// ToldChangedOnDisk holds the files the previous SaveAll reported as changed on disk, and it
	// is handed to this save. It is then refilled with only this save's such files, so a file is
	// passed on for exactly one later save.
	const bool bSaved = Project->SaveDirtyPackages(OutErrors, &OutNumSaved, ToldChangedOnDisk, &ChangedOnDisk);
	ToldChangedOnDisk.Reset();
	for (int32 Index = FirstError; Index < OutErrors.Num(); ++Index)
	{
		for (const FString& Filename : ChangedOnDisk)
		{
			// An error belongs to a changed file when it begins with that filename followed by
			// ':'. Example: "Content/A.uasset: changed on disk" matches "Content/A.uasset" and
			// gains the note about saving again.
			if (OutErrors[Index].StartsWith(Filename + TEXT(":"), ESearchCase::CaseSensitive))
			{
				OutErrors[Index] += TEXT(" (save again to write the editor's version over it)");
				ToldChangedOnDisk.Add(Filename);
			}
		}
	}
	ReportLines(TArray<FString>(OutErrors.GetData() + FirstError, OutErrors.Num() - FirstError), true);
	if (MappingHelp.IsValid())
	{
		MappingHelp->ReportSaved(RetargetAssets);
	}
	return bSaved;
}

TArray<FString> FHostEditorApp::GetUnsavedAssets() const
{
	return Project.IsValid() ? Project->GetUnsavedPackages() : TArray<FString>();
}

bool FHostEditorApp::CanQuit(FString& OutRefusal) const
{
	const TArray<FString> Unsaved = GetUnsavedAssets();
	if (Unsaved.Num() == 0)
	{
		return true;
	}
	// The refusal names every unsaved package, so the console can show the user what would be
	// lost.
	OutRefusal = FString::Printf(TEXT("not quitting: %d asset(s) have unsaved changes (%s); save them (Save All, or \"save\"), or quit without them (\"quit --discard\")"), Unsaved.Num(), *FString::Join(Unsaved, TEXT(", ")));
	return false;
}

FString FHostEditorApp::KeepUnsavedWork(const FString& Why, bool bQuitting)
{
	const TArray<FString> Unsaved = GetUnsavedAssets();
	if (Unsaved.Num() == 0)
	{
		return FString();
	}
	TArray<FString> Errors;
	// The buffer holds the 19-character "year-month-day hour:minute:second" stamp plus its
	// terminator. localtime_r is the reentrant POSIX form of localtime.
	char Now[32] = {};
	const std::time_t Time = std::time(nullptr);
	std::tm Local = {};
	std::strftime(Now, sizeof(Now), "%Y-%m-%d %H:%M:%S", localtime_r(&Time, &Local));
	// The stamp and the reason are stored as the copies' description, which OfferRecoveryCopies
	// shows on the next start.
	const TArray<FString> Kept = Project->KeepRecoveryCopies(FString::Printf(TEXT("kept on %s (%s)"), UTF8_TO_TCHAR(Now), *Why), Errors);
	ReportLines(Errors, true);
	// When not quitting, copies are still kept and failures still logged, but no message is
	// returned.
	if (!bQuitting)
	{
		return FString();
	}
	FString Message = FString::Printf(TEXT("%s with %d asset(s) unsaved (%s): not saved."), *Why, Unsaved.Num(), *FString::Join(Unsaved, TEXT(", ")));
	if (Kept.Num() > 0)
	{
		// A message is only added for copies that were actually kept; packages that failed are
		// listed separately as lost.
		Message += FString::Printf(TEXT(" Recovery copies of %d are kept in %s; the next start offers them (\"recover\")."), Kept.Num(), *(Project->GetDirectory() / TEXT("Saved/Recovery")));
	}
	if (Errors.Num() > 0)
	{
		Message += FString::Printf(TEXT(" %d could not be kept and are lost: %s"), Errors.Num(), *FString::Join(Errors, TEXT("; ")));
	}
	UE_LOG(LogHostEditor, Warning, TEXT("%s"), *Message);
	return Message;
}

void FHostEditorApp::DiscardUnsavedWork()
{
	const TArray<FString> Unsaved = GetUnsavedAssets();
	if (Unsaved.Num() == 0)
	{
		return;
	}
	// Only the recovery copies of the packages unsaved right now are deleted, because their names
	// are passed in.
	Project->DiscardRecoveryCopies(&Unsaved);
	UE_LOG(LogHostEditor, Warning, TEXT("Quit without saving %d asset(s): %s."), Unsaved.Num(), *FString::Join(Unsaved, TEXT(", ")));
}

void FHostEditorApp::OfferRecoveryCopies()
{
	const TArray<FRecoveryCopy> Copies = Project->GetRecoveryCopies();
	// The count is stored for the Content Browser, which reads it through OnCountRecoveryCopies.
	RecoveryCopyCount = Copies.Num();
	if (Copies.Num() == 0)
	{
		return;
	}
	TArray<FString> Names;
	for (const FRecoveryCopy& Copy : Copies)
	{
		// Each copy is shown by its description, or by its package name when the description is
		// empty.
		Names.Add(Copy.Description.IsEmpty() ? Copy.PackageName : Copy.Description);
	}
	const FString Offer = FString::Printf(TEXT("Unsaved changes of %d asset(s) were kept when the editor was last stopped: %s. \"recover\" (or Restore in the Content Browser) takes them back as unsaved changes; \"recover --discard\" (or Discard) deletes them."), Copies.Num(), *FString::Join(Names, TEXT("; ")));
	UE_LOG(LogHostEditor, Warning, TEXT("%s"), *Offer);
	if (Options.bVerbose)
	{
		PrintLine(Offer);
	}
}

bool FHostEditorApp::RecoverUnsavedWork(bool bDiscard, TArray<FString>& OutLines)
{
	const TArray<FRecoveryCopy> Copies = Project->GetRecoveryCopies();
	// The count is refreshed on every call, so the Content Browser matches the copies on disk even
	// when there are none.
	RecoveryCopyCount = Copies.Num();
	if (Copies.Num() == 0)
	{
		OutLines.Add(TEXT("There are no recovery copies."));
		// Having nothing to recover counts as success.
		return true;
	}
	if (bDiscard)
	{
		Project->DiscardRecoveryCopies();
		RecoveryCopyCount = 0;
		OutLines.Add(FString::Printf(TEXT("Deleted the recovery copies of %d asset(s)."), Copies.Num()));
		return true;
	}
	TArray<FString> Errors;
	const TArray<FString> Restored = Project->RestoreRecoveryCopies(Errors);
	// The count is taken again after restoring, because copies that failed to restore stay on
	// disk.
	RecoveryCopyCount = Project->GetRecoveryCopies().Num();
	ReportLines(Errors, true);
	if (Restored.Num() > 0)
	{
		OutLines.Add(FString::Printf(TEXT("Restored %d asset(s) as unsaved changes: %s."), Restored.Num(), *FString::Join(Restored, TEXT(", "))));
	}
	OutLines.Append(Errors);
	if (ContentBrowser.IsValid())
	{
		ContentBrowser->RefreshAssetList();
	}
	// The result is true only if every copy was restored. The errors are both logged and returned
	// in OutLines.
	return Errors.Num() == 0;
}

void FHostEditorApp::ReportContentFolderChanges()
{
	if (!Project.IsValid())
	{
		return;
	}
	// Reloads and additions go to the message log as information. Deletions and conflicts are
	// logged as warnings, and unreadable files as errors. The Content Browser refreshes only when
	// something changed.
	const TArray<FContentFolderChange> Changes = Project->PollChanges();
	for (const FContentFolderChange& Change : Changes)
	{
		switch (Change.Kind)
		{
			case FContentFolderChange::EKind::Reloaded:
				FMessageLogListingModel::Get()->AddMessage(EMessageSeverity::Info, FText::FromString(FString::Printf(TEXT("%s changed on disk and was read again (%s)."), *Change.PackageName, *Change.Filename)));
				break;
			case FContentFolderChange::EKind::Added:
				FMessageLogListingModel::Get()->AddMessage(EMessageSeverity::Info, FText::FromString(FString::Printf(TEXT("%s appeared on disk and was loaded (%s)."), *Change.PackageName, *Change.Filename)));
				break;
			case FContentFolderChange::EKind::Deleted:
				UE_LOG(LogHostEditor, Warning, TEXT("%s was deleted on disk (%s); the editor still holds the asset, now unsaved: Save All writes it again."), *Change.PackageName, *Change.Filename);
				break;
			case FContentFolderChange::EKind::Conflict:
				UE_LOG(LogHostEditor, Warning, TEXT("%s changed on disk and has unsaved changes in the editor (%s); the editor keeps its version, and Save All asks before writing over the file."), *Change.PackageName, *Change.Filename);
				break;
			case FContentFolderChange::EKind::Unreadable:
				UE_LOG(LogHostEditor, Error, TEXT("%s changed on disk and cannot be read: %s. The editor keeps what it had and does not write over the file unasked."), *Change.PackageName, *Change.Reason);
				break;
		}
	}
	if (Changes.Num() > 0 && ContentBrowser.IsValid())
	{
		ContentBrowser->RefreshAssetList();
	}
}

UObject* FHostEditorApp::ImportSkeleton(const FString& Filename, const FString& InPackageName, FString& OutError, TArray<FString>* OutWarnings)
{
	// With no package given, the asset goes under /Game/Imported. Example: "/tmp/Hero Rig.fbx"
	// becomes "/Game/Imported/Hero_Rig", and the asset is named "Hero_Rig" after the last path
	// segment.
	const FString PackageName = InPackageName.IsEmpty() ? FString(TEXT("/Game/Imported/")) + MakeAssetNameFromFile(Filename) : InPackageName;
	UPackage* Package = Project->CreatePackageForNewAsset(PackageName, OutError);
	if (Package == nullptr)
	{
		OutError = FString::Printf(TEXT("Cannot import %s: %s"), *Filename, *OutError);
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	int32 Slash = INDEX_NONE;
	PackageName.FindLastChar(TEXT('/'), Slash);
	const FSkeletonImportResult Result = FSkeletonImporter::ImportSkeleton(Filename, Package, FName(*PackageName.Mid(Slash + 1)), Options.ImportLimits);
	if (Result.Skeleton == nullptr)
	{
		OutError = Result.Error.ToString();
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	// The skeleton joins the project as a new, unsaved asset before its import source is recorded
	// on it.
	Project->AddCreatedAsset(Result.Skeleton);
	// A relative path would name another file once the editor runs from elsewhere.
	std::error_code PathError;
	const std::filesystem::path Source = std::filesystem::absolute(std::filesystem::path(TCHAR_TO_UTF8(*Filename)), PathError);
	// If the absolute path cannot be formed, the filename is stored exactly as given.
	Project->SetImportSource(*Result.Skeleton, PathError ? Filename : FString(UTF8_TO_TCHAR(Source.string().c_str())));
	UE_LOG(LogHostEditor, Display, TEXT("Imported %d bones from %s into %s"), Result.NumBones, *Filename, *PackageName);
	for (const FText& Warning : Result.Warnings)
	{
		UE_LOG(LogHostEditor, Warning, TEXT("%s"), *Warning.ToString());
		// Warnings are always logged, and they are also handed back when the caller passes an
		// array for them.
		if (OutWarnings)
		{
			OutWarnings->Add(Warning.ToString());
		}
	}
	if (ContentBrowser.IsValid())
	{
		ContentBrowser->RefreshAssetList();
	}
	return Result.Skeleton;
}

UObject* FHostEditorApp::ReimportSkeleton(UObject& Asset, FString& OutError)
{
	const FString PackageName = Asset.GetOutermost()->GetName();
	const FString Source = Project->GetImportSource(Asset);
	// Only a skeleton with a recorded import source can be reimported; for anything else nothing
	// is read.
	if (!Asset.IsA<USkeleton>() || Source.IsEmpty())
	{
		OutError = FString::Printf(TEXT("%s was not imported from a model file; there is nothing to reimport."), *PackageName);
		return nullptr;
	}
	// Read into a package of its own first: a file that fails leaves the skeleton as it was.
	UPackage* Scratch = CreatePackage(nullptr);
	// The copy takes the existing asset's name, so ReplaceAsset can put it in the original's
	// place.
	const FSkeletonImportResult Result = FSkeletonImporter::ImportSkeleton(Source, Scratch, Asset.GetFName(), Options.ImportLimits);
	if (Result.Skeleton == nullptr)
	{
		OutError = FString::Printf(TEXT("%s is not reimported: %s"), *PackageName, *Result.Error.ToString());
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	UObject* Reimported = AssetOperations::ReplaceAsset(*Project, Asset, *Result.Skeleton, OutError);
	if (Reimported == nullptr)
	{
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	UE_LOG(LogHostEditor, Display, TEXT("Reimported %d bones from %s into %s"), Result.NumBones, *Source, *PackageName);
	// Reimport warnings only go to the log; this signature has no way to return them.
	for (const FText& Warning : Result.Warnings)
	{
		UE_LOG(LogHostEditor, Warning, TEXT("%s"), *Warning.ToString());
	}
	return Reimported;
}

UObject* FHostEditorApp::CreateNewAsset(UClass* FactoryClass, const FString& PackageName, FString& OutError)
{
	// The factory class is accepted only if it derives from UFactory, is not abstract, reports
	// that it can create new assets, and names the class it makes.
	const UFactory* DefaultFactory = FactoryClass && FactoryClass->IsChildOf(UFactory::StaticClass()) ? Cast<UFactory>(FactoryClass->GetDefaultObject()) : nullptr;
	if (!DefaultFactory || FactoryClass->HasAnyClassFlags(CLASS_Abstract) || !DefaultFactory->CanCreateNew() || !DefaultFactory->GetSupportedClass())
	{
		OutError = FString::Printf(TEXT("%s makes no new assets"), FactoryClass ? *FactoryClass->GetName() : TEXT("no factory"));
		return nullptr;
	}
	UClass* AssetClass = DefaultFactory->GetSupportedClass();
	FString NotAnAsset;
	// The made class must also be one the project can store as an asset; NotAnAsset adds the
	// reason to the error.
	if (!AssetFile::IsAssetClass(AssetClass, NotAnAsset))
	{
		OutError = FString::Printf(TEXT("%s makes %s, which the project cannot keep as an asset%s"), *FactoryClass->GetName(), *AssetClass->GetName(), *NotAnAsset);
		return nullptr;
	}
	UPackage* Package = Project->CreatePackageForNewAsset(PackageName, OutError);
	if (Package == nullptr)
	{
		OutError = FString::Printf(TEXT("Cannot create %s: %s"), *PackageName, *OutError);
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	// As the engine's asset tools make a new asset: a factory of its own, asked to configure itself first.
	UFactory* Factory = NewObject<UFactory>(GetTransientPackage(), FactoryClass);
	UObject* Asset = nullptr;
	if (Factory->ConfigureProperties())
	{
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		Asset = Factory->FactoryCreateNew(AssetClass, Package, FName(*PackageName.Mid(Slash + 1)), RF_Public | RF_Standalone | RF_Transactional, nullptr, nullptr, NAME_None);
	}
	// The result is checked against the request, because a factory could return an object in
	// another package or of another class.
	if (Asset == nullptr || Asset->GetOuter() != Package || !Asset->IsA(AssetClass))
	{
		OutError = FString::Printf(TEXT("Cannot create %s: %s made no %s there"), *PackageName, *FactoryClass->GetName(), *AssetClass->GetName());
		UE_LOG(LogHostEditor, Error, TEXT("%s"), *OutError);
		return nullptr;
	}
	// The asset is added unsaved; it reaches disk at the next Save All.
	Project->AddCreatedAsset(Asset);
	UE_LOG(LogHostEditor, Display, TEXT("Created %s (%s), not saved yet"), *PackageName, *AssetClass->GetName());
	if (ContentBrowser.IsValid())
	{
		ContentBrowser->RefreshAssetList();
	}
	return Asset;
}

bool FHostEditorApp::SaveLiveLinkPreset(const FString& PackageName, const TArray<FLiveLinkSourcePreset>& Sources, FString& OutError)
{
	// An existing preset is overwritten in place. Any other asset at that name is refused, and the
	// preset is created only when the name is free.
	ULiveLinkPreset* Preset = Cast<ULiveLinkPreset>(Project->FindAsset(PackageName));
	if (Preset == nullptr)
	{
		if (Project->FindAsset(PackageName) != nullptr)
		{
			OutError = FString::Printf(TEXT("%s is not a Live Link preset"), *PackageName);
			return false;
		}
		Preset = Cast<ULiveLinkPreset>(Project->CreateAsset(PackageName, ULiveLinkPreset::StaticClass(), OutError));
		if (Preset == nullptr)
		{
			return false;
		}
	}
	Preset->BuildFromClient(Sources);
	// Unlike other edits, the preset is written to disk right away instead of being left unsaved.
	return Project->SaveAsset(Preset, OutError);
}

bool FHostEditorApp::ApplyLiveLinkPreset(const FString& PackageName, FString& OutError)
{
	const ULiveLinkPreset* Preset = Cast<ULiveLinkPreset>(Project->FindAsset(PackageName));
	if (Preset == nullptr)
	{
		OutError = FString::Printf(TEXT("there is no Live Link preset %s"), *PackageName);
		return false;
	}
	TArray<FText> Errors;
	if (!GetLiveLinkClient()->ApplySourcePreset(Preset->GetSourcePresets(), Errors))
	{
		OutError = FString::Printf(TEXT("preset %s not applied, the sources are unchanged:"), *PackageName);
		for (const FText& Error : Errors)
		{
			// The client's errors are joined onto one line, each separated by a space.
			OutError += TEXT(" ") + Error.ToString();
		}
		return false;
	}
	return true;
}

bool FHostEditorApp::HandleSavePreset(const TArray<FLiveLinkSourcePreset>& Sources)
{
	FString Error;
	// The panel's save button always writes to DefaultPresetPackage; failures only reach the log.
	if (!SaveLiveLinkPreset(DefaultPresetPackage, Sources, Error))
	{
		UE_LOG(LogHostEditor, Error, TEXT("The Live Link preset was not saved: %s"), *Error);
		return false;
	}
	return true;
}

bool FHostEditorApp::HandleLoadPreset(TArray<FLiveLinkSourcePreset>& OutSources)
{
	const ULiveLinkPreset* Preset = Cast<ULiveLinkPreset>(Project->FindAsset(DefaultPresetPackage));
	if (Preset == nullptr)
	{
		UE_LOG(LogHostEditor, Warning, TEXT("There is no Live Link preset to apply yet: save one first (%s)."), DefaultPresetPackage);
		return false;
	}
	// Only the stored sources are handed back to the panel; nothing is applied to the client here.
	OutSources = Preset->GetSourcePresets();
	return true;
}

bool FHostEditorApp::ReloadEditorModule(FString& OutError)
{
	const TArray<FName>& EditorModules = PluginEditorModules;
	if (EditorModules.Num() == 0)
	{
		OutError = TEXT("the plug-in has no editor module loaded");
		return false;
	}

	// What shows the module's widgets or holds its objects goes first, as the engine closes a module's tabs.
	FSlateApplication::Get().DismissAllMenus();
	// Held weakly: objects of the module's classes go with it.
	TArray<TWeakObjectPtr<UObject>> Shown;
	for (UObject* Asset : ContentBrowser.IsValid() ? ContentBrowser->GetSelectedAssets() : TArray<UObject*>())
	{
		Shown.Add(Asset);
	}
	if (DetailsView.IsValid())
	{
		DetailsView->SetObjects(TArray<UObject*>(), true);
	}
	TSharedRef<FLiveLinkClient> Client = GetLiveLinkClient();
	TArray<FGuid> LeftOut;
	// Sources that no factory can make again are reported now, because they are removed below and
	// will not come back.
	const TArray<FLiveLinkSourcePreset> Sources = Client->CaptureSourcePreset(&LeftOut);
	for (const FGuid& Guid : LeftOut)
	{
		UE_LOG(LogHostEditor, Warning, TEXT("The source \"%s\" (%s) does not come back after the reload: no source factory made it."),
			*Client->GetSourceType(Guid).ToString(), *Client->GetSourceMachineName(Guid).ToString());
	}
	Client->RemoveAllSources();
	// The client is ticked and game-thread tasks are drained after removing the sources, so
	// nothing queued runs code from the modules that are unloaded next.
	Client->Tick();
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);

	bool bReloaded = true;
	// Modules are unloaded in reverse load order. Example: modules loaded as A then B are unloaded
	// as B then A, and loaded again as A then B.
	for (int32 Index = EditorModules.Num() - 1; Index >= 0; --Index)
	{
		FModuleManager::Get().UnloadModule(EditorModules[Index]);
	}
	for (const FName& Module : EditorModules)
	{
		// A failed load does not stop the others. OutError keeps the last failure, and the sources
		// are then not restored.
		if (!FModuleManager::Get().LoadModule(Module))
		{
			OutError = FString::Printf(TEXT("the module %s could not be loaded again"), *Module.ToString());
			bReloaded = false;
		}
	}

	// The sources come back through their factories, as a preset brings them.
	TArray<FText> Errors;
	if (bReloaded && !Client->ApplySourcePreset(Sources, Errors))
	{
		for (const FText& Error : Errors)
		{
			UE_LOG(LogHostEditor, Error, TEXT("A Live Link source did not come back after the reload: %s"), *Error.ToString());
		}
	}
	// Only the selected objects that survived the unload are shown again; the weak pointers drop
	// the rest.
	if (DetailsView.IsValid())
	{
		TArray<UObject*> StillThere;
		for (const TWeakObjectPtr<UObject>& Asset : Shown)
		{
			if (UObject* Object = Asset.Get())
			{
				StillThere.Add(Object);
			}
		}
		DetailsView->SetObjects(StillThere, true);
	}
	return bReloaded;
}
