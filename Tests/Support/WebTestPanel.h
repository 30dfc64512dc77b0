// A panel of ordinary widgets that a user at the browser front end works with: a text box, a combo box,
// a check box, a list in a splitter, buttons (one disabled, one that moves focus from a task). The
// server's tests and the action fuzzer both drive it; what it was asked to do is counted.
#pragma once

#include "CoreMinimal.h"
#include "Async/Async.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

class FWebTestPanel
{
public:
	/** Opens the panel in a window titled "Panel". */
	TSharedRef<SWindow> OpenPanel()
	{
		return FSlateApplication::Get().AddWindow(SNew(SWindow).Title(INVTEXT("Panel")).ClientSize(FVector2D(400, 300))[MakePanel()]);
	}

	TSharedRef<SWidget> MakePanel()
	{
		ComboOptions = { MakeShared<FString>(TEXT("Y")), MakeShared<FString>(TEXT("Z")) };
		ListItems = { MakeShared<FString>(TEXT("Mannequin")), MakeShared<FString>(TEXT("Retarget")), MakeShared<FString>(TEXT("Skeleton")) };
		// clang-format off
		TSharedRef<SWidget> Panel = SNew(SBox)
			.WidthOverride(250.f)
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot()
					.FillWidth(0.5f)
					.HAlign(HAlign_Left)
					[
						SNew(STextBlock).Text(INVTEXT("Name"))
					]
					+ SHorizontalBox::Slot()
					.FillWidth(0.5f)
					[
						SAssignNew(NameBox, SEditableTextBox)
						.HintText(INVTEXT("Type a name"))
						.OnTextChanged_Lambda([this](const FText& Text) { TextChanges.Add(Text.ToString()); })
						.OnTextCommitted_Lambda([this](const FText& Text, ETextCommit::Type) { Commits.Add(Text.ToString()); })
					]
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(Combo, SComboBox<TSharedPtr<FString>>)
					.OptionsSource(&ComboOptions)
					.InitiallySelectedItem(ComboOptions[0])
					.OnGenerateWidget_Lambda([](TSharedPtr<FString> Item) { return SNew(STextBlock).Text(FText::FromString(*Item)); })
					.OnSelectionChanged_Lambda([this](TSharedPtr<FString> Item, ESelectInfo::Type) { ComboChoices.Add(Item.IsValid() ? *Item : FString()); })
					[
						SNew(STextBlock).Text_Lambda([this]() { return Combo.IsValid() && Combo->GetSelectedItem().IsValid() ? FText::FromString(*Combo->GetSelectedItem()) : FText::GetEmpty(); })
					]
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(CheckBox, SCheckBox)
					[
						SNew(STextBlock).Text(INVTEXT("Enabled"))
					]
				]
				+ SVerticalBox::Slot()
				.FillHeight(1.f)
				[
					SNew(SSplitter)
					+ SSplitter::Slot()
					.Value(0.25f)
					[
						SAssignNew(List, SListView<TSharedPtr<FString>>)
						.ListItemsSource(&ListItems)
						.SelectionMode(ESelectionMode::Multi)
						.OnGenerateRow_Lambda([](TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& Owner)
							{ return SNew(STableRow<TSharedPtr<FString>>, Owner)[SNew(STextBlock).Text(FText::FromString(*Item))]; })
					]
					+ SSplitter::Slot()
					.Value(0.75f)
					[
						SAssignNew(FocusTarget, SButton).Text(INVTEXT("Focus target"))
					]
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				.HAlign(HAlign_Right)
				[
					SAssignNew(OkButton, SButton)
					.OnClicked_Lambda([this]() { ++OkClicks; return FReply::Handled(); })
					[
						SNew(STextBlock).Text(INVTEXT("Ok"))
					]
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(DisabledButton, SButton)
					.IsEnabled(false)
					.Text(INVTEXT("Unavailable"))
					.OnClicked_Lambda([this]() { ++DisabledClicks; return FReply::Handled(); })
				]
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					// As a panel that opens and then gives its default button focus from a task, once its window is up.
					SAssignNew(DeferredFocusButton, SButton)
					.Text(INVTEXT("Later"))
					.OnClicked_Lambda([this]()
					{
						TSharedPtr<SButton> Target = FocusTarget;
						Async(EAsyncExecution::TaskGraphMainThread, [Target]() { FSlateApplication::Get().SetKeyboardFocus(Target, EFocusCause::SetDirectly); });
						return FReply::Handled();
					})
				]
			];
		// clang-format on
		return Panel;
	}

	TSharedPtr<SEditableTextBox> NameBox;
	TSharedPtr<SButton> OkButton;
	TSharedPtr<SButton> DisabledButton;
	TSharedPtr<SButton> DeferredFocusButton;
	TSharedPtr<SButton> FocusTarget;
	TSharedPtr<SCheckBox> CheckBox;
	TSharedPtr<SComboBox<TSharedPtr<FString>>> Combo;
	TSharedPtr<SListView<TSharedPtr<FString>>> List;
	TArray<TSharedPtr<FString>> ComboOptions;
	TArray<TSharedPtr<FString>> ListItems;
	TArray<FString> TextChanges;
	TArray<FString> Commits;
	TArray<FString> ComboChoices;
	int32 OkClicks = 0;
	int32 DisabledClicks = 0;
};
