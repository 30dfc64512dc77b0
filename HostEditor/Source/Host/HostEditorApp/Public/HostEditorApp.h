// The host editor application: starts like the engine editor (the plug-in's modules by name in their
// loading phases), opens a project, and shows the editor windows the plug-in lives in.
#pragma once

#include "CoreMinimal.h"
#include "InputDriver.h"
#include "Templates/UniquePtr.h"
#include "SkeletonImporter.h"

#include <memory>

class FHostProject;
class FHostViewportFeed;
class FLiveLinkClient;
class IDetailsView;
class SHostContentBrowser;
class SHostViewport;
class SWindow;
class UClass;
class UObject;

struct FHostEditorAppOptions
{
	/** The plug-in's descriptor; its folder is the plug-in's root. */
	FString PluginFile;
	/** The project to open; empty opens the working copy of the sample project. */
	FString ProjectDirectory;
	/** The bundled sample project, and where its working copy is made on first use. */
	FString SampleProjectDirectory;
	FString WorkingCopyDirectory;
	/** Prints what the host does (modules loaded, assets read) on standard output. */
	bool bVerbose = true;
	/** Bounds on reading a model file to import its skeleton. */
	FSkeletonImportLimits ImportLimits;
};

class HOSTEDITORAPP_API FHostEditorApp
{
public:
	/** The windows, by their titles. */
	static const TCHAR* const LiveLinkWindow;
	static const TCHAR* const ContentBrowserWindow;
	static const TCHAR* const DetailsWindow;
	static const TCHAR* const MessageLogWindow;
	static const TCHAR* const ViewportWindow;
	/** Where the Live Link panel's "Save Preset" and "Apply Preset" keep their preset. */
	static const TCHAR* const DefaultPresetPackage;

	FHostEditorApp();
	~FHostEditorApp();
	FHostEditorApp(const FHostEditorApp&) = delete;
	FHostEditorApp& operator=(const FHostEditorApp&) = delete;

	/** Loads the modules, opens the project and the windows. False, with why, when the editor cannot run. */
	bool Startup(const FHostEditorAppOptions& Options, FString& OutError);
	/** Closes the windows and shuts the modules down in reverse order, as the editor does on exit. */
	void Shutdown();

	/** One frame: queued main-thread tasks, the Slate application, the Live Link client, the asset list. */
	void Tick();

	/** Opens the window with the title, or brings it forward; null when there is no such window. */
	TSharedPtr<SWindow> OpenWindow(const FString& Title);
	TSharedPtr<SWindow> FindOpenWindow(const FString& Title) const;
	static TArray<FString> GetWindowTitles();

	/**
	 * Saves every changed asset; errors name the file and why. A file changed on disk since the editor
	 * read it is not written over the first time: the error says so, and the next SaveAll writes it.
	 */
	bool SaveAll(TArray<FString>& OutErrors, int32& OutNumSaved);

	/** The project's assets with unsaved changes, by package name. */
	TArray<FString> GetUnsavedAssets() const;
	/** True when nothing is unsaved; otherwise false, with what is unsaved and the ways on. */
	bool CanQuit(FString& OutRefusal) const;
	/**
	 * Keeps a recovery copy of every unsaved asset, for the next start to offer (Why: what asked for them,
	 * as "SIGTERM"). When the editor is quitting, also says in the log what is not saved and where the
	 * copies are. Returns what it logged; empty when nothing was unsaved.
	 */
	FString KeepUnsavedWork(const FString& Why, bool bQuitting = true);
	/** Drops the unsaved changes as the editor quits: logs which, and deletes the recovery copies kept for them. */
	void DiscardUnsavedWork();
	/** The recovery copies a stopped session left, restored as unsaved changes or deleted; OutLines says what happened. */
	bool RecoverUnsavedWork(bool bDiscard, TArray<FString>& OutLines);
	/**
	 * Imports a model file's skeleton as a new asset in PackageName (default: /Game/Imported/<file name>).
	 * What the user should know of it (bones renamed) goes to the Message Log and to OutWarnings.
	 */
	UObject* ImportSkeleton(const FString& Filename, const FString& PackageName, FString& OutError, TArray<FString>* OutWarnings = nullptr);
	/** Reads an imported skeleton's model file again into its place, unsaved; the new asset, or null with why (the skeleton then as it was). */
	UObject* ReimportSkeleton(UObject& Asset, FString& OutError);
	/**
	 * A new asset in PackageName made by a new object of the factory class, as the Content Browser's
	 * "New" menu makes it; unsaved. Null, with why, when the name is not free or the factory makes none.
	 */
	UObject* CreateNewAsset(UClass* FactoryClass, const FString& PackageName, FString& OutError);
	/** Keeps the sources (as FLiveLinkClient::CaptureSourcePreset gives them) as a preset asset, saved at once. */
	bool SaveLiveLinkPreset(const FString& PackageName, const TArray<struct FLiveLinkSourcePreset>& Sources, FString& OutError);
	/** Replaces the Live Link sources with those of the preset asset. */
	bool ApplyLiveLinkPreset(const FString& PackageName, FString& OutError);

	/**
	 * Reloads the plug-in's editor module as the engine does: its panels closed (open menus, the details
	 * view's customized layout), its sources handed back, then shut down, unloaded, loaded and started.
	 */
	bool ReloadEditorModule(FString& OutError);

	FHostProject& GetProject() const { return *Project; }
	TSharedRef<FLiveLinkClient> GetLiveLinkClient() const;
	TSharedPtr<IDetailsView> GetDetailsView() const { return DetailsView; }
	/** The input of the user at the keyboard and mouse, as the console drives it. */
	FInputDriver& GetInput() { return Input; }
	/** What the Viewport window shows, for the browser front end to send on; it outlives the window. */
	std::shared_ptr<FHostViewportFeed> GetViewportFeed() const { return ViewportFeed; }
	/** The Viewport window's content while the window is open. */
	TSharedPtr<SHostViewport> GetViewport() const { return Viewport.Pin(); }
	/** The longest wait between two frames that keeps every window current (the Viewport with its live stream). */
	double GetWantedFrameInterval() const;

private:
	bool LoadPluginModules(FString& OutError);
	TSharedRef<SWidget> MakeWindowContent(const FString& Title);
	/** Whether the window shows an asset with unsaved changes: its title then carries "*", as the engine's asset editors' tabs do. */
	bool ShowsUnsavedChanges(const FString& Title) const;
	void HandleAssetSelectionChanged(const TArray<UObject*>& SelectedAssets);
	bool HandleSavePreset(const TArray<struct FLiveLinkSourcePreset>& Sources);
	bool HandleLoadPreset(TArray<struct FLiveLinkSourcePreset>& OutSources);
	void ReportLines(const TArray<FString>& Lines, bool bErrors);
	void OfferRecoveryCopies();
	void ReportContentFolderChanges();

	FHostEditorAppOptions Options;
	TSharedPtr<FHostProject> Project;
	/** The plug-in's editor modules, in loading order: what a reload takes down and brings back. */
	TArray<FName> PluginEditorModules;
	TSharedPtr<IDetailsView> DetailsView;
	/** The retarget mapping help in the Message Log, for the assets the Details window shows. */
	TUniquePtr<class FRetargetMappingHelpReporter> MappingHelp;
	TSharedPtr<SHostContentBrowser> ContentBrowser;
	TWeakPtr<SHostViewport> Viewport;
	std::shared_ptr<FHostViewportFeed> ViewportFeed;
	FInputDriver Input;
	bool bStarted = false;
	/** Files changed on disk that the last SaveAll told the user of: the next one writes over them. */
	TSet<FString> ToldChangedOnDisk;
	/** Recovery copies waiting, as last looked at (the Content Browser offers them while there are some). */
	int32 RecoveryCopyCount = 0;
};
