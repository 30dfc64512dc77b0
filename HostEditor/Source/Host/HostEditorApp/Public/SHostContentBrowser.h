// The "Content Browser" window's content: the project's folders as a tree beside the assets of the
// selected one with their class, a search box over their names, a save button, an import box for
// model files, and Duplicate, Rename, Delete and Reimport for the selected assets. Selecting assets hands them
// to the details view.
#pragma once

#include "CoreMinimal.h"
#include "SHostNewAssetMenu.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class FHostProject;
class ITableRow;
class SButton;
class SEditableTextBox;
class STableViewBase;
class STextBlock;
class UObject;

DECLARE_DELEGATE_OneParam(FOnAssetSelectionChanged, const TArray<UObject*>&);
/** The project's assets, in the order the browser lists them. */
DECLARE_DELEGATE_RetVal(TArray<UObject*>, FOnGetProjectAssets);
/** Saves every changed asset; false when any could not be saved, OutErrors naming each. */
DECLARE_DELEGATE_RetVal_TwoParams(bool, FOnSaveAllAssets, TArray<FString>& /*OutErrors*/, int32& /*OutNumSaved*/);
/** Imports the skeleton of a model file as a new asset; null, with why, when it cannot. */
DECLARE_DELEGATE_RetVal_TwoParams(UObject*, FOnImportSkeleton, const FString& /*Filename*/, FString& /*OutError*/);
/** How many recovery copies of unsaved changes the last session left. */
DECLARE_DELEGATE_RetVal(int32, FOnCountRecoveryCopies);
/** Restores the recovery copies as unsaved changes, or deletes them; OutLines says what happened. */
DECLARE_DELEGATE_RetVal_TwoParams(bool, FOnRecoverUnsavedWork, bool /*bDiscard*/, TArray<FString>& /*OutLines*/);
/** Reads an imported asset's source file again into its place; the asset now there, or null with why. */
DECLARE_DELEGATE_RetVal_TwoParams(UObject*, FOnReimportAsset, UObject& /*Asset*/, FString& /*OutError*/);

struct FHostContentBrowserItem
{
	TWeakObjectPtr<UObject> Asset;
	FString PackageName;
	FString ClassName;
};

struct FHostContentBrowserFolder
{
	/** "/Game/Characters/Mannequin"; the root is "/Game". */
	FString Path;
	FString Name;
	int32 Depth = 0;
};

class HOSTEDITORAPP_API SHostContentBrowser : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHostContentBrowser) {}
	SLATE_EVENT(FOnAssetSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnGetProjectAssets, OnGetAssets)
	SLATE_EVENT(FOnSaveAllAssets, OnSaveAll)
	SLATE_EVENT(FOnImportSkeleton, OnImportSkeleton)
	SLATE_EVENT(FOnCountRecoveryCopies, OnCountRecoveryCopies)
	SLATE_EVENT(FOnRecoverUnsavedWork, OnRecover)
	SLATE_EVENT(FOnReimportAsset, OnReimportAsset)
	/** The "New" menu's creation of an asset by a factory. */
	SLATE_EVENT(FOnCreateNewAsset, OnCreateNewAsset)
	/** The project that Duplicate, Rename and Delete work on; without one they refuse. */
	SLATE_ARGUMENT(TSharedPtr<FHostProject>, Project)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Follows the project's assets: new ones appear, deleted ones go, the selection is kept. */
	void RefreshAssetList();
	TArray<UObject*> GetSelectedAssets() const;
	/** The list, for the console's selecting by path. */
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserItem>>> GetAssetList() const { return AssetList; }
	/** What the status line says last. */
	const FString& GetStatus() const { return LastStatus; }

	/** The tag of the button the browser front end turns into a file chooser that uploads to the editor. */
	static const FName ImportFileButtonTag;

private:
	TSharedRef<ITableRow> MakeAssetRow(TSharedPtr<FHostContentBrowserItem> Item, const TSharedRef<STableViewBase>& OwnerTable);
	TSharedRef<ITableRow> MakeFolderRow(TSharedPtr<FHostContentBrowserFolder> Folder, const TSharedRef<STableViewBase>& OwnerTable);
	void HandleSelectionChanged(TSharedPtr<FHostContentBrowserItem> Item, ESelectInfo::Type SelectInfo);
	void HandleFolderSelectionChanged(TSharedPtr<FHostContentBrowserFolder> Folder, ESelectInfo::Type SelectInfo);
	void HandleSearchChanged(const FText& Text);
	FReply HandleSaveAllClicked();
	FReply HandleImportClicked();
	void HandleImportCommitted(const FText& Text, ETextCommit::Type CommitType);
	FReply HandleDuplicateClicked();
	FReply HandleRenameClicked();
	void HandleRenameCommitted(const FText& Text, ETextCommit::Type CommitType);
	FReply HandleDeleteClicked();
	FReply HandleReimportClicked();
	void ShowStatus(const FString& Status);
	FReply HandleRecoverClicked(bool bDiscard);
	/** Rebuilds the folder tree when the project's folders changed, keeping the selected folder. */
	void RefreshFolders(const TArray<UObject*>& Assets);
	/** Selects exactly these assets, as a click on them would. */
	void SelectAssets(const TArray<UObject*>& Assets);

	FOnAssetSelectionChanged OnSelectionChanged;
	FOnGetProjectAssets OnGetAssets;
	FOnSaveAllAssets OnSaveAll;
	FOnImportSkeleton OnImportSkeleton;
	FOnCountRecoveryCopies OnCountRecoveryCopies;
	FOnRecoverUnsavedWork OnRecover;
	FOnReimportAsset OnReimportAsset;
	TSharedPtr<FHostProject> Project;
	TArray<TSharedPtr<FHostContentBrowserItem>> Items;
	TArray<TSharedPtr<FHostContentBrowserFolder>> Folders;
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserItem>>> AssetList;
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserFolder>>> FolderList;
	TSharedPtr<SEditableTextBox> ImportBox;
	TSharedPtr<SEditableTextBox> RenameBox;
	TSharedPtr<STextBlock> StatusText;
	FString LastStatus;
	FString SelectedFolder;
	FString SearchText;
	/** The asset being renamed while the rename box shows. */
	TWeakObjectPtr<UObject> RenamingAsset;
	/** The assets a first Delete asked about; a second Delete with the same selection deletes them. */
	TArray<TWeakObjectPtr<UObject>> PendingDelete;
};
