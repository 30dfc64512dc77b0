#include "SHostContentBrowser.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "HostContentBrowser"

namespace
{
	bool IsUnsaved(const TWeakObjectPtr<UObject>& Asset)
	{
		return Asset.IsValid() && Asset->GetOutermost()->IsDirty();
	}
}

void SHostContentBrowser::Construct(const FArguments& InArgs)
{
	OnSelectionChanged = InArgs._OnSelectionChanged;
	OnGetAssets = InArgs._OnGetAssets;
	OnSaveAll = InArgs._OnSaveAll;
	OnImportSkeleton = InArgs._OnImportSkeleton;
	OnCountRecoveryCopies = InArgs._OnCountRecoveryCopies;
	OnRecover = InArgs._OnRecover;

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
			SAssignNew(AssetList, SListView<TSharedPtr<FHostContentBrowserItem>>)
			.ListItemsSource(&Items)
			.SelectionMode(ESelectionMode::Multi)
			.OnGenerateRow(this, &SHostContentBrowser::MakeAssetRow)
			.OnSelectionChanged(this, &SHostContentBrowser::HandleSelectionChanged)
		]
	];
	// clang-format on
	RefreshAssetList();
}

void SHostContentBrowser::RefreshAssetList()
{
	const TArray<UObject*> Assets = OnGetAssets.IsBound() ? OnGetAssets.Execute() : TArray<UObject*>();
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
		if (UObject* Asset = Item->Asset.Get())
		{
			Assets.Add(Asset);
		}
	}
	return Assets;
}

TSharedRef<ITableRow> SHostContentBrowser::MakeAssetRow(TSharedPtr<FHostContentBrowserItem> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	// clang-format off
	return SNew(STableRow<TSharedPtr<FHostContentBrowserItem>>, OwnerTable)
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

void SHostContentBrowser::HandleSelectionChanged(TSharedPtr<FHostContentBrowserItem> Item, ESelectInfo::Type SelectInfo)
{
	OnSelectionChanged.ExecuteIfBound(GetSelectedAssets());
}

FReply SHostContentBrowser::HandleSaveAllClicked()
{
	TArray<FString> Errors;
	int32 NumSaved = 0;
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
	FString Error = TEXT("Importing is not available here.");
	if (UObject* Skeleton = OnImportSkeleton.IsBound() ? OnImportSkeleton.Execute(Filename, Error) : nullptr)
	{
		ShowStatus(FString::Printf(TEXT("Imported %s."), *Skeleton->GetOutermost()->GetName()));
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
		OnRecover.Execute(bDiscard, Lines);
	}
	ShowStatus(FString::Join(Lines, TEXT(" ")));
	RefreshAssetList();
	return FReply::Handled();
}

void SHostContentBrowser::ShowStatus(const FString& Status)
{
	LastStatus = Status;
	StatusText->SetText(FText::FromString(Status));
}

#undef LOCTEXT_NAMESPACE
