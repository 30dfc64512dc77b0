// The "Content Browser" window's content: the project's assets by path with their class, a save
// button and an import box for model files. Selecting assets hands them to the details view.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FHostEditorApp;
class ITableRow;
class SEditableTextBox;
class STableViewBase;
class STextBlock;
class UObject;

DECLARE_DELEGATE_OneParam(FOnAssetSelectionChanged, const TArray<UObject*>&);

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
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, FHostEditorApp* InApp);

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

	FHostEditorApp* App = nullptr;
	FOnAssetSelectionChanged OnSelectionChanged;
	TArray<TSharedPtr<FHostContentBrowserItem>> Items;
	TSharedPtr<SListView<TSharedPtr<FHostContentBrowserItem>>> AssetList;
	TSharedPtr<SEditableTextBox> ImportBox;
	TSharedPtr<STextBlock> StatusText;
	FString LastStatus;
};
