/*
 * Puts a "New" combo button in the editor whose drop-down lists the loaded asset factories,
 * grouped and ordered like the engine's "New" menu. Each time the drop-down opens, MakeMenuContent
 * scans the factories again and builds one list per non-empty category. Picking a factory swaps
 * the drop-down's body for a panel that asks for the package name. Create or Enter passes the
 * factory class and the name to the OnCreateNewAsset delegate. The drop-down closes when an asset
 * comes back; otherwise the delegate's error appears under the name box.
 */
#include "SHostNewAssetMenu.h"

#include "AssetTypeCategories.h"
#include "Factories/Factory.h"
#include "Framework/Application/SlateApplication.h"
#include "UObject/Class.h"
#include "UObject/UObjectIterator.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "HostNewAssetMenu"

namespace
{
	/** The sections of the engine's "New" menu, in its order, with their captions. */
	TArray<TPair<uint32, FText>> MenuCategories()
	{
		// The order of this list is the order of the sections in the menu; from engine version 5
		// on, Materials and Textures are two sections instead of one.
		return
		{
			{ EAssetTypeCategories::Basic, LOCTEXT("Basic", "Basic Assets") },
				{ EAssetTypeCategories::Animation, LOCTEXT("Animation", "Animation") },
				{ EAssetTypeCategories::Blueprint, LOCTEXT("Blueprint", "Blueprints") },
				{ EAssetTypeCategories::Gameplay, LOCTEXT("Gameplay", "Gameplay") },
#if ENGINE_MAJOR_VERSION >= 5
				{ EAssetTypeCategories::Materials, LOCTEXT("Materials", "Materials") },
				{ EAssetTypeCategories::Textures, LOCTEXT("Textures", "Textures") },
#else
				{ EAssetTypeCategories::MaterialsAndTextures, LOCTEXT("MaterialsAndTextures", "Materials & Textures") },
#endif
				{ EAssetTypeCategories::Media, LOCTEXT("Media", "Media") },
				{ EAssetTypeCategories::Physics, LOCTEXT("Physics", "Physics") },
				{ EAssetTypeCategories::Sounds, LOCTEXT("Sounds", "Sounds") },
				{ EAssetTypeCategories::UI, LOCTEXT("UI", "User Interface") },
				{ EAssetTypeCategories::Misc, LOCTEXT("Misc", "Miscellaneous") },
		};
	}
}

void SHostNewAssetMenu::Construct(const FArguments& InArgs)
{
	// The menu itself is not built here: OnGetMenuContent builds it each time the button opens, so
	// factories loaded after construction still appear.
	OnCreateNewAsset = InArgs._OnCreateNewAsset;
	DefaultFolder = InArgs._DefaultFolder;
	// clang-format off
	ChildSlot
	[
		SAssignNew(NewButton, SComboButton)
		.ToolTipText(LOCTEXT("NewTooltip", "Create a new asset"))
		.OnGetMenuContent(this, &SHostNewAssetMenu::MakeMenuContent)
		.ButtonContent()
		[
			SNew(STextBlock)
			.Text(LOCTEXT("New", "New"))
		]
	];
	// clang-format on
}

// Scans every loaded class. An entry whose category bits match several sections is added to each
// of them as the same shared entry.
TArray<TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>> SHostNewAssetMenu::FindNewAssetFactories()
{
	TArray<TSharedPtr<FHostNewAssetEntry>> Entries;
	TArray<uint32> EntryCategories;
	for (TObjectIterator<UClass> It; It; ++It)
	{
		UClass* Class = *It;
		// Only concrete factory classes are kept, because a factory is asked through its default
		// object.
		if (!Class->IsChildOf(UFactory::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			continue;
		}
		// The default object's own answers decide whether it belongs in the menu; a factory
		// without a supported class is left out.
		const UFactory* Factory = Cast<UFactory>(Class->GetDefaultObject());
		if (!Factory || !Factory->CanCreateNew() || !Factory->ShouldShowInNewMenu() || !Factory->GetSupportedClass())
		{
			continue;
		}
		TSharedPtr<FHostNewAssetEntry> Entry = MakeShared<FHostNewAssetEntry>();
		Entry->FactoryClass = Class;
		Entry->DisplayName = Factory->GetDisplayName();
		Entry->ToolTip = Factory->GetToolTip();
		Entry->DefaultAssetName = Factory->GetDefaultNewAssetName();
		Entries.Add(Entry);
		// EntryCategories runs parallel to Entries: index i holds the category bits of entry i.
		EntryCategories.Add(Factory->GetMenuCategories());
	}

	TArray<TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>> Result;
	for (const TPair<uint32, FText>& Category : MenuCategories())
	{
		TArray<TSharedPtr<FHostNewAssetEntry>> InCategory;
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			// A factory with categories of its own only (user categories) is listed under Miscellaneous, as
			// the host registers no advanced categories.
			const uint32 Bits = EntryCategories[Index];
			// Masking with FirstUser - 1 keeps only the built-in category bits. Bits of Basic |
			// FirstUser count as known and list under Basic only; bits of FirstUser alone mask to
			// zero and list under Miscellaneous.
			const bool bKnown = (Bits & (EAssetTypeCategories::FirstUser - 1)) != 0;
			if ((Bits & Category.Key) != 0 || (!bKnown && Category.Key == EAssetTypeCategories::Misc))
			{
				InCategory.Add(Entries[Index]);
			}
		}
		// Empty sections are dropped, so the result can be empty; MakeFactoryList then shows a
		// message in place of the lists.
		if (InCategory.Num() > 0)
		{
			// Sorted by display string, so entries read alphabetically within a section.
			InCategory.Sort([](const TSharedPtr<FHostNewAssetEntry>& A, const TSharedPtr<FHostNewAssetEntry>& B)
				{ return A->DisplayName.ToString() < B->DisplayName.ToString(); });
			Result.Add(TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>(Category.Value, InCategory));
		}
	}
	return Result;
}

TSharedRef<SWidget> SHostNewAssetMenu::MakeMenuContent()
{
	// Clears the choice and the name panel's widgets from the last opening, so a stale name box or
	// error is never reused.
	ChosenEntry.Reset();
	NameBox.Reset();
	ErrorText.Reset();
	// Categories is a member because each list view keeps a pointer to its array; assigning it
	// again on the next opening goes with building new lists here.
	Categories = FindNewAssetFactories();
	// clang-format off
	FactoryLists = MakeFactoryList();
	// MenuBody is kept so that HandleFactoryChosen can replace the lists with the name panel
	// inside the same drop-down.
	TSharedRef<SWidget> Content = SAssignNew(MenuBody, SBox)
		.MinDesiredWidth(280.f)
		[
			FactoryLists.ToSharedRef()
		];
	// clang-format on
	return Content;
}

TSharedRef<SWidget> SHostNewAssetMenu::MakeFactoryList()
{
	TSharedRef<SVerticalBox> Lists = SNew(SVerticalBox);
	if (Categories.Num() == 0)
	{
		Lists->AddSlot().AutoHeight()[SNew(STextBlock).Text(LOCTEXT("NoFactories", "No asset type can be created here."))];
	}
	// Taken by reference because the list view below points into the member's array, not into a
	// copy.
	for (TPair<FText, TArray<TSharedPtr<FHostNewAssetEntry>>>& Category : Categories)
	{
		// clang-format off
		Lists->AddSlot()
		.AutoHeight()
		.Padding(4.f, 4.f, 4.f, 0.f)
		[
			SNew(STextBlock)
			.Text(Category.Key)
		];
		Lists->AddSlot()
		.AutoHeight()
		[
			SNew(SListView<TSharedPtr<FHostNewAssetEntry>>)
			.ListItemsSource(&Category.Value)
			.SelectionMode(ESelectionMode::Single)
			.OnGenerateRow(this, &SHostNewAssetMenu::MakeFactoryRow)
			.OnSelectionChanged(this, &SHostNewAssetMenu::HandleFactoryChosen)
		];
		// clang-format on
	}
	return Lists;
}

TSharedRef<ITableRow> SHostNewAssetMenu::MakeFactoryRow(TSharedPtr<FHostNewAssetEntry> Entry, const TSharedRef<STableViewBase>& OwnerTable)
{
	// clang-format off
	return SNew(STableRow<TSharedPtr<FHostNewAssetEntry>>, OwnerTable)
	[
		SNew(STextBlock)
		.Text(Entry->DisplayName)
		.ToolTipText(Entry->ToolTip)
	];
	// clang-format on
}

void SHostNewAssetMenu::HandleFactoryChosen(TSharedPtr<FHostNewAssetEntry> Entry, ESelectInfo::Type SelectInfo)
{
	// Selection also fires with a null entry when it is cleared, which leaves the lists shown.
	if (!Entry.IsValid() || !MenuBody.IsValid())
	{
		return;
	}
	ChosenEntry = Entry;
	MenuBody->SetContent(MakeNamePanel(Entry));
	// Focus goes to the name box so the user can type at once and press Enter to create.
	FSlateApplication::Get().SetKeyboardFocus(NameBox, EFocusCause::SetDirectly);
}

TSharedRef<SWidget> SHostNewAssetMenu::MakeNamePanel(const TSharedPtr<FHostNewAssetEntry>& Entry)
{
	// A missing folder means "/Game", and one trailing slash is cut: "/Game/Chars/" with the
	// default name "MyAsset" suggests "/Game/Chars/MyAsset".
	FString Folder = DefaultFolder.IsSet() ? DefaultFolder.Get() : FString(TEXT("/Game"));
	if (Folder.EndsWith(TEXT("/")))
	{
		Folder = Folder.LeftChop(1);
	}
	const FString Suggested = Folder + TEXT("/") + Entry->DefaultAssetName;
	// clang-format off
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(4.f)
		[
			SNew(STextBlock)
			.Text(FText::Format(LOCTEXT("NewOfKind", "New {0}"), Entry->DisplayName))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(4.f, 0.f)
		[
			SAssignNew(NameBox, SEditableTextBox)
			.Text(FText::FromString(Suggested))
			.HintText(LOCTEXT("NameHint", "/Game/Folder/AssetName"))
			.ToolTipText(LOCTEXT("NameTooltip", "Where the new asset goes and its name: /Game/ then folders and a name of letters, digits, '_' and '-'"))
			.OnTextCommitted(this, &SHostNewAssetMenu::HandleNameCommitted)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(4.f, 0.f)
		[
			SAssignNew(ErrorText, STextBlock)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(4.f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Create", "Create"))
				.OnClicked(this, &SHostNewAssetMenu::HandleCreateClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SNew(SButton)
				.Text(LOCTEXT("Cancel", "Cancel"))
				.OnClicked(this, &SHostNewAssetMenu::HandleCancelClicked)
			]
		];
	// clang-format on
}

void SHostNewAssetMenu::HandleNameCommitted(const FText& Text, ETextCommit::Type CommitType)
{
	// Only Enter creates; a commit caused by losing focus, as when Cancel is clicked, does
	// nothing.
	if (CommitType == ETextCommit::OnEnter)
	{
		HandleCreateClicked();
	}
}

FReply SHostNewAssetMenu::HandleCreateClicked()
{
	if (!ChosenEntry.IsValid() || !NameBox.IsValid())
	{
		return FReply::Handled();
	}
	UClass* FactoryClass = ChosenEntry->FactoryClass.Get();
	// Blanks around the name are trimmed here. Any other check of the name is left to the
	// delegate, which fills Error.
	const FString PackageName = NameBox->GetText().ToString().TrimStartAndEnd();
	// This message remains when no delegate is bound.
	FString Error = TEXT("creating assets is not available here");
	UObject* Asset = nullptr;
	if (!FactoryClass)
	{
		Error = TEXT("the factory is no longer loaded");
	}
	else if (OnCreateNewAsset.IsBound())
	{
		Asset = OnCreateNewAsset.Execute(FactoryClass, PackageName, Error);
	}
	// On failure the panel stays open with the error, so the user can fix the name and try again.
	if (Asset)
	{
		NewButton->SetIsOpen(false);
	}
	else if (ErrorText.IsValid())
	{
		ErrorText->SetText(FText::FromString(Error));
	}
	return FReply::Handled();
}

FReply SHostNewAssetMenu::HandleCancelClicked()
{
	// Closing is enough: the next opening rebuilds the lists and clears the choice.
	NewButton->SetIsOpen(false);
	return FReply::Handled();
}

#undef LOCTEXT_NAMESPACE
