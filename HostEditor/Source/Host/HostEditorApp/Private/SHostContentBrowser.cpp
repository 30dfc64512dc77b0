/*
 * Builds the Content Browser widget: toolbars for creating, saving, importing, duplicating,
 * renaming, deleting and reimporting, a search box, a recovery banner, a status line, and a folder
 * list beside a multi-select asset list. Project data arrives only through the delegates given to
 * Construct and through Project. RefreshAssetList pulls the assets, rebuilds the folder tree from
 * their package paths, filters by folder and search text, and rebuilds rows only when the result
 * differs, keeping the selection by package path. Actions that replace or remove objects clear the
 * selection first, then refresh and reselect, reporting through ShowStatus. Deleting takes two
 * presses on the same selection, tracked in PendingDelete.
 */
#include "SHostContentBrowser.h"

#include "AssetOperations.h"
#include "Framework/Application/SlateApplication.h"
#include "HostIndentedRow.h"
#include "HostProject.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "HostContentBrowser"

const FName SHostContentBrowser::ImportFileButtonTag(TEXT("HostImportFile"));

namespace
{
	// Folder depth and the folder walk in RefreshFolders both count from this root.
	const TCHAR* const RootFolder = TEXT("/Game");

	// "/Game/Characters/Hero" gives "/Game/Characters", and "/Game" gives an empty string. Without
	// any slash, Left(INDEX_NONE) is empty as well.
	FString FolderOf(const FString& PackageName)
	{
		int32 Slash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), Slash);
		return PackageName.Left(Slash);
	}

	// "/Game/Characters/Hero" gives "Hero"; a path without a slash is returned whole, as Mid(0).
	FString NameOf(const FString& Path)
	{
		int32 Slash = INDEX_NONE;
		Path.FindLastChar(TEXT('/'), Slash);
		return Path.Mid(Slash + 1);
	}

	bool IsInFolder(const FString& PackageName, const FString& Folder)
	{
		// The appended "/" keeps "/Game/Char" from matching "/Game/Characters/Hero", and it admits
		// assets in subfolders. An empty folder admits every asset.
		return Folder.IsEmpty() || PackageName.StartsWith(Folder + TEXT("/"), ESearchCase::CaseSensitive);
	}

	bool IsUnsaved(const TWeakObjectPtr<UObject>& Asset)
	{
		// A stale weak pointer reads as saved.
		return Asset.IsValid() && Asset->GetOutermost()->IsDirty();
	}
}

void SHostContentBrowser::Construct(const FArguments& InArgs)
{
	// Delegates and Project are stored before the widgets are built, since the lambdas below and
	// the first RefreshAssetList call them.
	OnSelectionChanged = InArgs._OnSelectionChanged;
	OnGetAssets = InArgs._OnGetAssets;
	OnSaveAll = InArgs._OnSaveAll;
	OnImportSkeleton = InArgs._OnImportSkeleton;
	OnCountRecoveryCopies = InArgs._OnCountRecoveryCopies;
	OnRecover = InArgs._OnRecover;
	OnReimportAsset = InArgs._OnReimportAsset;
	Project = InArgs._Project;

	// Shared by Duplicate and Delete, which need one or more selected rows; Rename needs exactly
	// one.
	auto HasSelection = [this]()
	{ return AssetList.IsValid() && AssetList->GetNumItemsSelected() > 0; };
	// clang-format off
	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SHostNewAssetMenu)
				.OnCreateNewAsset(InArgs._OnCreateNewAsset)
				.DefaultFolder_Lambda([this]() { return SelectedFolder.IsEmpty() ? FString(RootFolder) : SelectedFolder; })
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("SaveAll", "Save All"))
				.ToolTipText(LOCTEXT("SaveAllTooltip", "Save every changed asset"))
				.OnClicked(this, &SHostContentBrowser::HandleSaveAllClicked)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				SAssignNew(ImportBox, SEditableTextBox)
				.HintText(LOCTEXT("ImportHint", "Model file to import (FBX, glTF, GLB, BVH, DAE, ...)"))
				.OnTextCommitted(this, &SHostContentBrowser::HandleImportCommitted)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Import", "Import"))
				.ToolTipText(LOCTEXT("ImportTooltip", "Import the skeleton of the model file as a new skeleton asset"))
				.OnClicked(this, &SHostContentBrowser::HandleImportClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Tag(ImportFileButtonTag)
				.Text(LOCTEXT("ImportFile", "Import File..."))
				.ToolTipText(LOCTEXT("ImportFileTooltip", "Choose a model file on this computer, or drop one on the Content Browser, to import its skeleton"))
				.OnClicked_Lambda([this]()
					{
					// This button only points to other ways of importing; it opens nothing itself.
					ShowStatus(TEXT("Choose a model file in the browser's file chooser, or type its path in the import box."));
					return FReply::Handled(); })
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Duplicate", "Duplicate"))
				.ToolTipText(LOCTEXT("DuplicateTooltip", "Make a copy of each selected asset beside it"))
				.IsEnabled_Lambda(HasSelection)
				.OnClicked(this, &SHostContentBrowser::HandleDuplicateClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Rename", "Rename"))
				.ToolTipText(LOCTEXT("RenameTooltip", "Give the selected asset a new name"))
				.IsEnabled_Lambda([this]() { return AssetList.IsValid() && AssetList->GetNumItemsSelected() == 1; })
				.OnClicked(this, &SHostContentBrowser::HandleRenameClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Delete", "Delete"))
				.ToolTipText(LOCTEXT("DeleteTooltip", "Delete the selected assets and their files, unless other assets refer to them"))
				.IsEnabled_Lambda(HasSelection)
				.OnClicked(this, &SHostContentBrowser::HandleDeleteClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Reimport", "Reimport"))
				.ToolTipText(LOCTEXT("ReimportTooltip", "Read each selected skeleton's model file again"))
				.IsEnabled_Lambda([this]()
					{
					// Reimport is enabled when any selected asset has a non-empty import source in
					// the project; with no Project it stays disabled.
					for (UObject* Asset : GetSelectedAssets())
					{
						if (Project.IsValid() && !Project->GetImportSource(*Asset).IsEmpty())
						{
							return true;
						}
					}
					return false; })
				.OnClicked(this, &SHostContentBrowser::HandleReimportClicked)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				SAssignNew(RenameBox, SEditableTextBox)
				.HintText(LOCTEXT("RenameHint", "New name (Enter renames, Escape keeps the old one)"))
				.Visibility(EVisibility::Collapsed)
				.OnTextCommitted(this, &SHostContentBrowser::HandleRenameCommitted)
				.OnKeyDownHandler_Lambda([this](const FGeometry&, const FKeyEvent& KeyEvent)
					{
					// Escape cancels only while the rename box is shown. OnCleared goes through
					// HandleRenameCommitted, which then keeps the old name.
					if (KeyEvent.GetKey() != EKeys::Escape || RenameBox->GetVisibility() == EVisibility::Collapsed)
					{
						return FReply::Unhandled();
					}
					HandleRenameCommitted(RenameBox->GetText(), ETextCommit::OnCleared);
					return FReply::Handled().ClearUserFocus(EFocusCause::Cleared); })
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SSearchBox)
			.HintText(LOCTEXT("SearchAssets", "Search Assets"))
			.OnTextChanged(this, &SHostContentBrowser::HandleSearchChanged)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			.Visibility_Lambda([this]() { return OnCountRecoveryCopies.IsBound() && OnCountRecoveryCopies.Execute() > 0 ? EVisibility::Visible : EVisibility::Collapsed; })
			+ SHorizontalBox::Slot()
			.FillWidth(1.f)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("RecoveryOffer", "Unsaved changes were kept when the editor was last stopped."))
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Restore", "Restore"))
				.ToolTipText(LOCTEXT("RestoreTooltip", "Take back the kept changes as unsaved changes"))
				.OnClicked(this, &SHostContentBrowser::HandleRecoverClicked, false)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Discard", "Discard"))
				.ToolTipText(LOCTEXT("DiscardTooltip", "Delete the kept changes"))
				.OnClicked(this, &SHostContentBrowser::HandleRecoverClicked, true)
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SAssignNew(StatusText, STextBlock)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.f)
		[
			SNew(SSplitter)
			+ SSplitter::Slot()
			.Value(0.3f)
			[
				SAssignNew(FolderList, SListView<TSharedPtr<FHostContentBrowserFolder>>)
				.ListItemsSource(&Folders)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow(this, &SHostContentBrowser::MakeFolderRow)
				.OnSelectionChanged(this, &SHostContentBrowser::HandleFolderSelectionChanged)
			]
			+ SSplitter::Slot()
			.Value(0.7f)
			[
				SAssignNew(AssetList, SListView<TSharedPtr<FHostContentBrowserItem>>)
				.ListItemsSource(&Items)
				.SelectionMode(ESelectionMode::Multi)
				.OnGenerateRow(this, &SHostContentBrowser::MakeAssetRow)
				.OnSelectionChanged(this, &SHostContentBrowser::HandleSelectionChanged)
			]
		]
	];
	// clang-format on
	RefreshAssetList();
}

void SHostContentBrowser::RefreshFolders(const TArray<UObject*>& Assets)
{
	TSet<FString> Paths;
	// The root is always listed, even with no assets.
	Paths.Add(RootFolder);
	for (UObject* Asset : Assets)
	{
		// "/Game/Characters/Hero/Mesh" adds "/Game/Characters/Hero" and then "/Game/Characters".
		// The walk stops at "/Game", whose length 5 is not above the root's.
		for (FString Folder = FolderOf(Asset->GetOutermost()->GetName()); Folder.Len() > FCString::Strlen(RootFolder); Folder = FolderOf(Folder))
		{
			Paths.Add(Folder);
		}
	}
	TArray<FString> Sorted = Paths.Array();
	// Parents before children, and each folder's children by name: "/" sorts before every name character.
	Sorted.Sort([](const FString& A, const FString& B)
		{ return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	// Paths are compared in order; when nothing changed, the rows and their selection are left
	// untouched.
	bool bChanged = Sorted.Num() != Folders.Num();
	for (int32 Index = 0; !bChanged && Index < Sorted.Num(); ++Index)
	{
		bChanged = Folders[Index]->Path != Sorted[Index];
	}
	if (!bChanged)
	{
		return;
	}
	Folders.Reset();
	TSharedPtr<FHostContentBrowserFolder> Selected;
	for (const FString& Path : Sorted)
	{
		TSharedPtr<FHostContentBrowserFolder> Folder = MakeShared<FHostContentBrowserFolder>();
		Folder->Path = Path;
		Folder->Name = NameOf(Path);
		int32 Depth = 0;
		for (const TCHAR Character : Path)
		{
			Depth += Character == TEXT('/') ? 1 : 0;
		}
		// Slashes minus one: "/Game" is depth 0 and "/Game/Characters" depth 1.
		Folder->Depth = Depth - 1;
		Folders.Add(Folder);
		// When the root was chosen, SelectedFolder is empty and matches no path. The rebuilt list
		// then selects no folder, which likewise shows every asset.
		if (Path == SelectedFolder)
		{
			Selected = Folder;
		}
	}
	FolderList->RequestListRefresh();
	if (Selected.IsValid())
	{
		// If this signals HandleFolderSelectionChanged, the path equals SelectedFolder and no
		// second refresh follows.
		FolderList->SetItemSelection(Selected, true, ESelectInfo::Direct);
	}
	else
	{
		// The selected folder has no assets left: the browser shows them all again.
		SelectedFolder.Reset();
		FolderList->ClearSelection();
	}
}

void SHostContentBrowser::RefreshAssetList()
{
	// With no OnGetAssets bound, the list is empty and only the root folder shows.
	TArray<UObject*> Assets = OnGetAssets.IsBound() ? OnGetAssets.Execute() : TArray<UObject*>();
	// Folders are built from all assets before filtering, so the search never hides folders.
	RefreshFolders(Assets);
	Assets.RemoveAll([this](UObject* Asset)
		{
		const FString PackageName = Asset->GetOutermost()->GetName();
		// Search matches only the last path segment, ignoring case: "hero" matches
		// "/Game/Characters/HeroSkel" but not "/Game/hero/Mesh".
		return !IsInFolder(PackageName, SelectedFolder) || (!SearchText.IsEmpty() && !NameOf(PackageName).Contains(SearchText, ESearchCase::IgnoreCase)); });
	// Rows are compared by object, in order, so a reimported asset at the same path counts as a
	// change.
	bool bChanged = Assets.Num() != Items.Num();
	for (int32 Index = 0; !bChanged && Index < Assets.Num(); ++Index)
	{
		bChanged = Items[Index]->Asset.Get() != Assets[Index];
	}
	if (!bChanged)
	{
		return;
	}
	// Kept by path: an asset read again from its file is a new object at the same path.
	const TArray<UObject*> Selected = GetSelectedAssets();
	TSet<FString> SelectedPaths;
	for (const TSharedPtr<FHostContentBrowserItem>& Item : AssetList->GetSelectedItems())
	{
		SelectedPaths.Add(Item->PackageName);
	}
	Items.Reset();
	for (UObject* Asset : Assets)
	{
		TSharedPtr<FHostContentBrowserItem> Item = MakeShared<FHostContentBrowserItem>();
		Item->Asset = Asset;
		Item->PackageName = Asset->GetOutermost()->GetName();
		Item->ClassName = Asset->GetClass()->GetName();
		Items.Add(Item);
	}
	AssetList->RequestListRefresh();
	AssetList->ClearSelection();
	for (const TSharedPtr<FHostContentBrowserItem>& Item : Items)
	{
		if (SelectedPaths.Contains(Item->PackageName))
		{
			AssetList->SetItemSelection(Item, true, ESelectInfo::Direct);
		}
	}
	// The element-wise, ordered comparison notices a reselected path that now holds a new object,
	// and it hands that object on. An unchanged selection sends no notice.
	if (GetSelectedAssets() != Selected)
	{
		OnSelectionChanged.ExecuteIfBound(GetSelectedAssets());
	}
}

TArray<UObject*> SHostContentBrowser::GetSelectedAssets() const
{
	TArray<UObject*> Assets;
	for (const TSharedPtr<FHostContentBrowserItem>& Item : AssetList->GetSelectedItems())
	{
		// Rows whose asset is gone are skipped, so the result can be shorter than the number of
		// selected rows.
		if (UObject* Asset = Item->Asset.Get())
		{
			Assets.Add(Asset);
		}
	}
	return Assets;
}

void SHostContentBrowser::SelectAssets(const TArray<UObject*>& Assets)
{
	AssetList->ClearSelection();
	for (const TSharedPtr<FHostContentBrowserItem>& Item : Items)
	{
		// Only rows passing the current folder and search filter can be selected; others are left
		// out without notice.
		if (Assets.Contains(Item->Asset.Get()))
		{
			AssetList->SetItemSelection(Item, true, ESelectInfo::Direct);
			AssetList->RequestScrollIntoView(Item);
		}
	}
}

// The star and its tooltip are bound lambdas over the weak asset, so they follow its dirty state
// without a refresh.
TSharedRef<ITableRow> SHostContentBrowser::MakeAssetRow(TSharedPtr<FHostContentBrowserItem> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	// clang-format off
	return SNew(STableRow<TSharedPtr<FHostContentBrowserItem>>, OwnerTable)
	.ToolTipText(FText::FromString(Item->PackageName))
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.6f)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Item->PackageName))
		]

		+ SHorizontalBox::Slot()
		.FillWidth(0.4f)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Item->ClassName))
		]		// After the path and class, so that a row is still found by them.
		+ SHorizontalBox::Slot()
		.AutoWidth()
		[
			SNew(STextBlock)
			.Text_Lambda([Asset = Item->Asset]() { return IsUnsaved(Asset) ? FText::FromString(TEXT("*")) : FText::GetEmpty(); })
			.ToolTipText_Lambda([Asset = Item->Asset]() { return IsUnsaved(Asset) ? LOCTEXT("UnsavedTooltip", "Unsaved changes") : FText::GetEmpty(); })
		]
	];
	// clang-format on
}

TSharedRef<ITableRow> SHostContentBrowser::MakeFolderRow(TSharedPtr<FHostContentBrowserFolder> Folder, const TSharedRef<STableViewBase>& OwnerTable)
{
	// Depth from RefreshFolders sets the indent; the tooltip shows the full path.
	return HostIndentedRow::Make<TSharedPtr<FHostContentBrowserFolder>>(OwnerTable, Folder->Depth, FText::FromString(Folder->Name), FText::FromString(Folder->Path));
}

void SHostContentBrowser::HandleSelectionChanged(TSharedPtr<FHostContentBrowserItem> Item, ESelectInfo::Type SelectInfo)
{
	// Any change of selection cancels a pending delete confirmation.
	PendingDelete.Reset();
	OnSelectionChanged.ExecuteIfBound(GetSelectedAssets());
}

void SHostContentBrowser::HandleFolderSelectionChanged(TSharedPtr<FHostContentBrowserFolder> Folder, ESelectInfo::Type SelectInfo)
{
	// The root holds everything, as no folder chosen does.
	const FString NewFolder = Folder.IsValid() && Folder->Path != RootFolder ? Folder->Path : FString();
	// Reselecting the same folder, or a clear that maps to the root again, does not refresh.
	if (NewFolder != SelectedFolder)
	{
		SelectedFolder = NewFolder;
		RefreshAssetList();
	}
}

void SHostContentBrowser::HandleSearchChanged(const FText& Text)
{
	// Trimmed, so a search of only spaces shows everything.
	SearchText = Text.ToString().TrimStartAndEnd();
	RefreshAssetList();
}

FReply SHostContentBrowser::HandleSaveAllClicked()
{
	TArray<FString> Errors;
	int32 NumSaved = 0;
	// An unbound OnSaveAll reports "Saved 0 asset(s)." as a success; on failure the count of
	// errors is the number that could not be saved.
	if (!OnSaveAll.IsBound() || OnSaveAll.Execute(Errors, NumSaved))
	{
		ShowStatus(FString::Printf(TEXT("Saved %d asset(s)."), NumSaved));
	}
	else
	{
		ShowStatus(FString::Printf(TEXT("Saved %d asset(s); %d could not be saved (see the Message Log)."), NumSaved, Errors.Num()));
	}
	return FReply::Handled();
}

FReply SHostContentBrowser::HandleImportClicked()
{
	const FString Filename = ImportBox->GetText().ToString().TrimStartAndEnd();
	if (Filename.IsEmpty())
	{
		ShowStatus(TEXT("Type the path of a model file to import."));
		return FReply::Handled();
	}
	// Set beforehand, so an unbound delegate, or one that fails without filling OutError, still
	// shows a reason.
	FString Error = TEXT("Importing is not available here.");
	if (UObject* Skeleton = OnImportSkeleton.IsBound() ? OnImportSkeleton.Execute(Filename, Error) : nullptr)
	{
		ShowStatus(FString::Printf(TEXT("Imported %s."), *Skeleton->GetOutermost()->GetName()));
		// The box is cleared only on success, so a wrong path can be corrected and tried again.
		ImportBox->SetText(FText::GetEmpty());
	}
	else
	{
		ShowStatus(Error);
	}
	RefreshAssetList();
	return FReply::Handled();
}

void SHostContentBrowser::HandleImportCommitted(const FText& Text, ETextCommit::Type CommitType)
{
	// Only Enter imports; leaving the box does not.
	if (CommitType == ETextCommit::OnEnter)
	{
		HandleImportClicked();
	}
}

FReply SHostContentBrowser::HandleRecoverClicked(bool bDiscard)
{
	TArray<FString> Lines;
	if (OnRecover.IsBound())
	{
		// Restore binds bDiscard false and Discard binds true. The banner's visibility follows
		// OnCountRecoveryCopies on its next read.
		OnRecover.Execute(bDiscard, Lines);
	}
	ShowStatus(FString::Join(Lines, TEXT(" ")));
	RefreshAssetList();
	return FReply::Handled();
}

FReply SHostContentBrowser::HandleDuplicateClicked()
{
	if (!Project.IsValid())
	{
		ShowStatus(TEXT("Duplicating is not available here."));
		return FReply::Handled();
	}
	TArray<UObject*> Copies;
	TArray<FString> Made;
	for (UObject* Asset : GetSelectedAssets())
	{
		// The copy gets a unique package name derived from the original's.
		const FString NewPackageName = AssetOperations::MakeUniquePackageName(*Project, Asset->GetOutermost()->GetName());
		FString Error;
		if (UObject* Copy = AssetOperations::DuplicateAsset(*Project, *Asset, NewPackageName, Error))
		{
			Copies.Add(Copy);
			Made.Add(NewPackageName);
		}
		else
		{
			ShowStatus(FString::Printf(TEXT("%s is not duplicated: %s"), *Asset->GetOutermost()->GetName(), *Error));
			// Stops at the first failure; copies already made are kept and selected below.
			break;
		}
	}
	RefreshAssetList();
	if (Copies.Num() > 0)
	{
		SelectAssets(Copies);
		// The "Made" message is shown when every copy ended up selected, or when no status was
		// shown before. Copies hidden by the folder or search filter leave an earlier status in
		// place.
		if (Made.Num() == GetSelectedAssets().Num() || LastStatus.IsEmpty())
		{
			ShowStatus(FString::Printf(TEXT("Made %s (not saved yet)."), *FString::Join(Made, TEXT(", "))));
		}
	}
	return FReply::Handled();
}

FReply SHostContentBrowser::HandleRenameClicked()
{
	const TArray<UObject*> Selected = GetSelectedAssets();
	if (Selected.Num() != 1)
	{
		return FReply::Handled();
	}
	RenamingAsset = Selected[0];
	RenameBox->SetText(FText::FromString(NameOf(Selected[0]->GetOutermost()->GetName())));
	RenameBox->SetVisibility(EVisibility::Visible);
	// Selecting all on focus lets typing replace the old name at once.
	RenameBox->SetSelectAllTextWhenFocused(true);
	ShowStatus(FString::Printf(TEXT("Renaming %s: type the new name and press Enter."), *Selected[0]->GetOutermost()->GetName()));
	return FReply::Handled().SetUserFocus(RenameBox.ToSharedRef(), EFocusCause::SetDirectly);
}

void SHostContentBrowser::HandleRenameCommitted(const FText& Text, ETextCommit::Type CommitType)
{
	UObject* Asset = RenamingAsset.Get();
	if (RenameBox->GetVisibility() == EVisibility::Collapsed || Asset == nullptr)
	{
		return;
	}
	// Cleared before anything else, so any later commit, such as one from the box losing focus,
	// returns at the check above.
	RenamingAsset.Reset();
	RenameBox->SetVisibility(EVisibility::Collapsed);
	const FString OldPackageName = Asset->GetOutermost()->GetName();
	const FString NewName = Text.ToString().TrimStartAndEnd();
	// Every commit but Enter keeps the name, Escape's OnCleared and focus loss included, and so
	// does an unchanged name.
	if (CommitType != ETextCommit::OnEnter || NewName == NameOf(OldPackageName))
	{
		ShowStatus(FString::Printf(TEXT("%s keeps its name."), *OldPackageName));
		return;
	}
	if (!Project.IsValid())
	{
		ShowStatus(TEXT("Renaming is not available here."));
		return;
	}
	// The asset stays in its folder: "/Game/Chars/Old" renamed to "New" becomes "/Game/Chars/New".
	const FString NewPackageName = FolderOf(OldPackageName) + TEXT("/") + NewName;
	FString Error;
	if (!FHostProject::IsValidPackageName(NewPackageName, Error))
	{
		ShowStatus(FString::Printf(TEXT("%s is not renamed: \"%s\" is no asset name: %s"), *OldPackageName, *NewName, *Error));
		return;
	}
	// The details view lets go of the asset before it is collected.
	AssetList->ClearSelection();
	UObject* Renamed = AssetOperations::RenameAsset(*Project, *Asset, NewPackageName, Error);
	RefreshAssetList();
	if (Renamed == nullptr)
	{
		// On failure the original object is selected again, if it is still listed.
		SelectAssets({ Asset });
		ShowStatus(Error);
		return;
	}
	SelectAssets({ Renamed });
	ShowStatus(FString::Printf(TEXT("Renamed %s to %s."), *OldPackageName, *NewPackageName));
}

FReply SHostContentBrowser::HandleDeleteClicked()
{
	const TArray<UObject*> Selected = GetSelectedAssets();
	if (Selected.Num() == 0)
	{
		return FReply::Handled();
	}
	if (!Project.IsValid())
	{
		ShowStatus(TEXT("Deleting is not available here."));
		return FReply::Handled();
	}
	// Nothing is deleted while anything refers to it, and nothing before a second Delete confirms it.
	TArray<FString> Names;
	for (UObject* Asset : Selected)
	{
		Names.Add(Asset->GetOutermost()->GetName());
		const TArray<UObject*> Referencers = AssetOperations::FindReferencers(*Project, *Asset);
		TArray<FString> ReferencerNames;
		for (UObject* Referencer : Referencers)
		{
			// Referencers that are themselves selected do not block, so an asset and the only
			// asset referring to it can be deleted together.
			if (!Selected.Contains(Referencer))
			{
				ReferencerNames.Add(Referencer->GetOutermost()->GetName());
			}
		}
		if (ReferencerNames.Num() > 0)
		{
			PendingDelete.Reset();
			// Stops at the first blocked asset, with "refers" for one referencer and "refer" for
			// several.
			ShowStatus(FString::Printf(TEXT("%s is not deleted: %s refer%s to it."), *Names.Last(), *FString::Join(ReferencerNames, TEXT(", ")), ReferencerNames.Num() == 1 ? TEXT("s") : TEXT("")));
			return FReply::Handled();
		}
	}
	TArray<TWeakObjectPtr<UObject>> Asked;
	for (UObject* Asset : Selected)
	{
		Asked.Add(Asset);
	}
	// The first press, or a press on a different selection or order, only records the selection
	// and asks. The next press on the same selection deletes.
	if (PendingDelete != Asked)
	{
		PendingDelete = Asked;
		ShowStatus(FString::Printf(TEXT("Delete %s and %s? Press Delete again to delete."), *FString::Join(Names, TEXT(", ")), Names.Num() == 1 ? TEXT("its file") : TEXT("their files")));
		return FReply::Handled();
	}
	PendingDelete.Reset();
	// The details view lets go of the assets before they are collected.
	AssetList->ClearSelection();
	TArray<FString> Deleted;
	FString Failure;
	for (const TWeakObjectPtr<UObject>& Weak : Asked)
	{
		UObject* Asset = Weak.Get();
		FString Error;
		// Assets gone since the confirmation are skipped.
		if (Asset == nullptr)
		{
			continue;
		}
		const FString PackageName = Asset->GetOutermost()->GetName();
		if (AssetOperations::DeleteAsset(*Project, *Asset, Error))
		{
			Deleted.Add(PackageName);
		}
		else
		{
			// Only the last failure is kept; if any deletion fails, the status shows it instead of
			// the list of deleted assets.
			Failure = Error;
		}
	}
	RefreshAssetList();
	ShowStatus(Failure.IsEmpty() ? FString::Printf(TEXT("Deleted %s."), *FString::Join(Deleted, TEXT(", "))) : Failure);
	return FReply::Handled();
}

FReply SHostContentBrowser::HandleReimportClicked()
{
	TArray<UObject*> Reimported;
	TArray<FString> Names;
	FString Failure;
	const TArray<UObject*> Selected = GetSelectedAssets();
	// The details view lets go of the assets before they are replaced.
	AssetList->ClearSelection();
	for (UObject* Asset : Selected)
	{
		// Set beforehand, so an unbound delegate, or one that fails without a reason, still
		// explains the failure.
		FString Error = TEXT("Reimporting is not available here.");
		const FString PackageName = Asset->GetOutermost()->GetName();
		if (UObject* NewAsset = OnReimportAsset.IsBound() ? OnReimportAsset.Execute(*Asset, Error) : nullptr)
		{
			Reimported.Add(NewAsset);
			Names.Add(PackageName);
		}
		else
		{
			// A reimport that failed part way put back an asset of its own under the name.
			if (UObject* Kept = Project.IsValid() ? Project->FindAsset(PackageName) : nullptr)
			{
				Reimported.Add(Kept);
			}
			Failure = Error;
		}
	}
	RefreshAssetList();
	// Selecting the new objects hands them to the details view in place of the cleared selection.
	SelectAssets(Reimported);
	ShowStatus(Failure.IsEmpty() ? FString::Printf(TEXT("Reimported %s (not saved yet)."), *FString::Join(Names, TEXT(", "))) : Failure);
	return FReply::Handled();
}

void SHostContentBrowser::ShowStatus(const FString& Status)
{
	// Kept so HandleDuplicateClicked can tell whether any status has been shown.
	LastStatus = Status;
	StatusText->SetText(FText::FromString(Status));
}

#undef LOCTEXT_NAMESPACE
