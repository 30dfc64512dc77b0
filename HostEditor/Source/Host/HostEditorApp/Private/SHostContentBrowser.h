// The "Content Browser" window's content: the project's assets by path with their class, a save
// button and an import box for model files. Selecting assets hands them to the details view.
#pragma once

#include "CoreMinimal.h"
#include "SHostNewAssetMenu.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"
#include "UObject/WeakObjectPtrTemplates.h"

class ITableRow;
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

struct FHostContentBrowserItem
{
	TWeakObjectPtr<UObject> Asset;
	FString PackageName;
	FString ClassName;
};

class SHostContentBrowser : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHostContentBrowser) {}
	SLATE_EVENT(FOnAssetSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnGetProjectAssets, OnGetAssets)
	SLATE_EVENT(FOnSaveAllAssets, OnSaveAll)
	SLATE_EVENT(FOnImportSkeleton, OnImportSkeleton)
	SLATE_EVENT(FOnCountRecoveryCopies, OnCountRecoveryCopies)
	SLATE_EVENT(FOnRecoverUnsavedWork, OnRecover)
	/** The "New" menu's creation of an asset by a factory. */
	SLATE_EVENT(FOnCreateNewAsset, OnCreateNewAsset)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Follows the project's assets: new ones appear, deleted ones go, the selection is kept. */
	void RefreshAssetList();
	TArray<UObject*> GetSelectedAssets() const;
	/** The list, for the console's selecting by path. */
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserItem>>> GetAssetList() const { return AssetList; }

private:
	TSharedRef<ITableRow> MakeAssetRow(TSharedPtr<FHostContentBrowserItem> Item, const TSharedRef<STableViewBase>& OwnerTable);
	void HandleSelectionChanged(TSharedPtr<FHostContentBrowserItem> Item, ESelectInfo::Type SelectInfo);
	FReply HandleSaveAllClicked();
	FReply HandleImportClicked();
	void HandleImportCommitted(const FText& Text, ETextCommit::Type CommitType);
	void ShowStatus(const FString& Status);
	FReply HandleRecoverClicked(bool bDiscard);

	FOnAssetSelectionChanged OnSelectionChanged;
	FOnGetProjectAssets OnGetAssets;
	FOnSaveAllAssets OnSaveAll;
	FOnImportSkeleton OnImportSkeleton;
	FOnCountRecoveryCopies OnCountRecoveryCopies;
	FOnRecoverUnsavedWork OnRecover;
	TArray<TSharedPtr<FHostContentBrowserItem>> Items;
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserItem>>> AssetList;
	TSharedPtr<SEditableTextBox> ImportBox;
	TSharedPtr<STextBlock> StatusText;
	FString LastStatus;
};
