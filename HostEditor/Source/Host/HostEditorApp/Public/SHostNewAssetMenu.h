// The Content Browser's "New" menu: every asset factory that can create new, found through reflection,
// under its menu categories. Choosing one asks where the new asset goes and what it is called.
#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class ITableRow;
class SBox;
class SComboButton;
class SEditableTextBox;
class STableViewBase;
class STextBlock;
class UClass;
class UObject;

/** Makes the asset with a new instance of the factory class in the package; null, with why, when it cannot. */
DECLARE_DELEGATE_RetVal_ThreeParams(UObject*, FOnCreateNewAsset, UClass* /*FactoryClass*/, const FString& /*PackageName*/, FString& /*OutError*/);

struct FHostNewAssetEntry
{
	TWeakObjectPtr<UClass> FactoryClass;
	FText DisplayName;
	FText ToolTip;
	FString DefaultAssetName;
};

class SHostNewAssetMenu : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SHostNewAssetMenu) {}
	SLATE_EVENT(FOnCreateNewAsset, OnCreateNewAsset)
	/** The folder new assets are offered in, "/Game" or below. */
	SLATE_ATTRIBUTE(FString, DefaultFolder)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** The factories the menu lists, by category in the engine's category order, then by display name. */
	static TArray<TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>> FindNewAssetFactories();

private:
	TSharedRef<SWidget> MakeMenuContent();
	TSharedRef<SWidget> MakeFactoryList();
	TSharedRef<SWidget> MakeNamePanel(const TSharedPtr<FHostNewAssetEntry>& Entry);
	TSharedRef<ITableRow> MakeFactoryRow(TSharedPtr<FHostNewAssetEntry> Entry, const TSharedRef<STableViewBase>& OwnerTable);
	void HandleFactoryChosen(TSharedPtr<FHostNewAssetEntry> Entry, ESelectInfo::Type SelectInfo);
	void HandleNameCommitted(const FText& Text, ETextCommit::Type CommitType);
	FReply HandleCreateClicked();
	FReply HandleCancelClicked();

	FOnCreateNewAsset OnCreateNewAsset;
	TAttribute<FString> DefaultFolder;
	TSharedPtr<SComboButton> NewButton;
	/** Holds the factory lists, then the name panel of the factory chosen. */
	TSharedPtr<SBox> MenuBody;
	/** The lists, kept past the choice made in one of them: it is made inside the list's own handler. */
	TSharedPtr<SWidget> FactoryLists;
	/** Per category, the factories; the lists' items, kept while the menu is open. */
	TArray<TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>> Categories;
	TSharedPtr<FHostNewAssetEntry> ChosenEntry;
	TSharedPtr<SEditableTextBox> NameBox;
	TSharedPtr<STextBlock> ErrorText;
};
