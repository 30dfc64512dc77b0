/*
 * Builds a vertical list of buttons, one for each menu entry the Live Link client reports, and
 * turns a click on one into a new source. Plain entries ask their factory for a source at once.
 * Sub-panel entries wrap their button in a menu anchor that opens the factory's own creation panel
 * beside it, and that panel reports back through the same completion path. Either way,
 * HandleSourceCreated passes the source to the client's creation callback for that factory class
 * and then fires OnSourceCreated. Keyboard focus and arrow-key movement work over the enabled
 * buttons only, collected afresh at each event.
 */
#include "SLiveLinkSourceFactoryMenu.h"

#include "Framework/Application/SlateApplication.h"
#include "ILiveLinkSource.h"
#include "InputCoreTypes.h"
#include "LiveLinkClient.h"
#include "LiveLinkEditorLog.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "LiveLinkSourceFactoryMenu"

void SLiveLinkSourceFactoryMenu::Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient)
{
	Client = InClient;
	OnSourceCreated = InArgs._OnSourceCreated;
	// Every entry is copied in before any widget is made, so the array no longer grows while
	// MakeEntryWidget holds a reference into it or while handlers are bound to an index.
	for (const FLiveLinkSourceMenuEntry& MenuEntry : InClient->GetSourceFactoryMenu())
	{
		FEntry& Entry = Entries.AddDefaulted_GetRef();
		Entry.MenuEntry = MenuEntry;
	}

	TSharedRef<SVerticalBox> EntryBox = SNew(SVerticalBox);
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		EntryBox->AddSlot().AutoHeight()[MakeEntryWidget(Index)];
	}
	// With no factories, a single text line stands in for the buttons, and GetEnabledButtons then
	// finds nothing, so focus and keys go unhandled.
	if (Entries.Num() == 0)
	{
		EntryBox->AddSlot().AutoHeight()[SNew(STextBlock).Text(LOCTEXT("NoFactories", "No Live Link source types are loaded."))];
	}
	ChildSlot[EntryBox];
}

TSharedRef<SWidget> SLiveLinkSourceFactoryMenu::MakeEntryWidget(int32 EntryIndex)
{
	FEntry& Entry = Entries[EntryIndex];
	const ULiveLinkSourceFactory::EMenuType MenuType = Entry.MenuEntry.MenuType;
	// The click handler is bound to the index rather than to the entry itself, and the entries are
	// only ever addressed through that index.
	TSharedRef<SButton> Button = SNew(SButton)
									 .Text(Entry.MenuEntry.DisplayName)
									 .ToolTipText(Entry.MenuEntry.Tooltip)
									 .IsEnabled(MenuType != ULiveLinkSourceFactory::EMenuType::Disabled)
									 .OnClicked(this, &SLiveLinkSourceFactoryMenu::OnEntryClicked, EntryIndex);
	Entry.Button = Button;
	// Plain and disabled entries return the bare button and keep a null SubPanelAnchor; only
	// sub-panel entries get an anchor.
	if (MenuType != ULiveLinkSourceFactory::EMenuType::SubPanel)
	{
		return Button;
	}
	// The entry sits in its anchor: a click on it while its panel is open is then no click outside the panel,
	// and the entry itself closes the panel.
	TSharedRef<SMenuAnchor> Anchor = SNew(SMenuAnchor)
										 .Placement(MenuPlacement_MenuRight)
										 .OnMenuOpenChanged(this, &SLiveLinkSourceFactoryMenu::OnSubPanelOpenChanged, EntryIndex)
											 [Button];
	Entry.SubPanelAnchor = Anchor;
	return Anchor;
}

FReply SLiveLinkSourceFactoryMenu::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	// Focus moves on to the first enabled button with the cause it arrived with; with none
	// enabled, the menu leaves the event unhandled.
	const TArray<TSharedRef<SButton>> Buttons = GetEnabledButtons();
	return Buttons.Num() > 0 ? FReply::Handled().SetUserFocus(Buttons[0], InFocusEvent.GetCause()) : FReply::Unhandled();
}

FReply SLiveLinkSourceFactoryMenu::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	const FKey Key = InKeyEvent.GetKey();
	const TArray<TSharedRef<SButton>> Buttons = GetEnabledButtons();
	// Keys other than the four navigation keys, including Enter and Space, go to the base
	// handling, as does everything when no entry is enabled.
	if (Buttons.Num() == 0 || (Key != EKeys::Up && Key != EKeys::Down && Key != EKeys::Home && Key != EKeys::End))
	{
		return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
	}
	// Current is INDEX_NONE when none of the enabled buttons has focus, for example when the menu
	// itself has it.
	const int32 Current = Buttons.IndexOfByPredicate([](const TSharedRef<SButton>& Button)
		{ return Button->HasKeyboardFocus(); });
	int32 Target = 0;
	if (Key == EKeys::End)
	{
		Target = Buttons.Num() - 1;
	}
	else if (Key != EKeys::Home && Current != INDEX_NONE)
	{
		// The step is clamped and does not wrap: with 3 enabled buttons and focus on index 2, Down
		// gives Clamp(3, 0, 2) = 2. Home, or Up and Down with no focused button, keep Target at 0.
		Target = FMath::Clamp(Current + (Key == EKeys::Up ? -1 : 1), 0, Buttons.Num() - 1);
	}
	return FReply::Handled().SetUserFocus(Buttons[Target], EFocusCause::Navigation);
}

TArray<TSharedRef<SButton>> SLiveLinkSourceFactoryMenu::GetEnabledButtons() const
{
	TArray<TSharedRef<SButton>> Buttons;
	for (const FEntry& Entry : Entries)
	{
		// An entry counts only if its button reports itself enabled, so disabled factory entries
		// are left out of focus and arrow movement.
		if (Entry.Button.IsValid() && Entry.Button->IsEnabled())
		{
			Buttons.Add(Entry.Button.ToSharedRef());
		}
	}
	return Buttons;
}

FReply SLiveLinkSourceFactoryMenu::OnEntryClicked(int32 EntryIndex)
{
	FEntry& Entry = Entries[EntryIndex];
	ULiveLinkSourceFactory* Factory = Entry.MenuEntry.Factory.Get();
	// A factory that resolves to null is only logged; the click is still reported as handled.
	if (Factory == nullptr)
	{
		UE_LOG(LogLiveLink, Warning, TEXT("The source type \"%s\" is no longer loaded; no source was created."), *Entry.MenuEntry.DisplayName.ToString());
		return FReply::Handled();
	}

	switch (Entry.MenuEntry.MenuType)
	{
		case ULiveLinkSourceFactory::EMenuType::SubPanel:
			// A second click on an open sub-panel entry closes its panel, and
			// OnSubPanelOpenChanged then releases the panel content.
			if (Entry.SubPanelAnchor->IsOpen())
			{
				Entry.SubPanelAnchor->SetIsOpen(false);
			}
			else
			{
				OpenCreationPanel(Entry);
			}
			break;
		case ULiveLinkSourceFactory::EMenuType::MenuEntry:
		{
			// A plain entry creates its source with an empty connection string, and that same
			// empty string is passed on to the client.
			TSharedPtr<ILiveLinkSource> Source = Factory->CreateSource(FString());
			if (Source.IsValid())
			{
				HandleSourceCreated(Source, FString(), Entry.MenuEntry.FactoryClass);
			}
			else
			{
				UE_LOG(LogLiveLink, Warning, TEXT("The source type \"%s\" created no source."), *Entry.MenuEntry.DisplayName.ToString());
			}
			break;
		}
		// Disabled entries, and any other menu type, do nothing here.
		default:
			break;
	}
	return FReply::Handled();
}

void SLiveLinkSourceFactoryMenu::OpenCreationPanel(FEntry& Entry)
{
	// The callback holds this menu only weakly, through CreateSP, and carries the factory class so
	// that the client can choose the matching creation callback.
	const ULiveLinkSourceFactory::FOnLiveLinkSourceCreated OnCreated = ULiveLinkSourceFactory::FOnLiveLinkSourceCreated::CreateSP(this, &SLiveLinkSourceFactoryMenu::HandleSourceCreated, Entry.MenuEntry.FactoryClass);
	TSharedPtr<SWidget> CreationPanel = Entry.MenuEntry.Factory->BuildCreationPanel(OnCreated);
	if (!CreationPanel.IsValid())
	{
		UE_LOG(LogLiveLink, Warning, TEXT("The source type \"%s\" offers no panel to create a source with."), *Entry.MenuEntry.DisplayName.ToString());
		return;
	}
	// A new panel is built on each opening and dropped again on closing, so nothing of the
	// factory's panel outlives its menu.
	Entry.SubPanelAnchor->SetMenuContent(CreationPanel.ToSharedRef());
	Entry.SubPanelAnchor->SetIsOpen(true);
}

void SLiveLinkSourceFactoryMenu::OnSubPanelOpenChanged(bool bIsOpen, int32 EntryIndex)
{
	// A closed creation panel is let go at once: its code belongs to a module that may be unloaded next.
	if (!bIsOpen)
	{
		Entries[EntryIndex].SubPanelAnchor->SetMenuContent(SNullWidget::NullWidget);
	}
}

void SLiveLinkSourceFactoryMenu::HandleSourceCreated(TSharedPtr<ILiveLinkSource> Source, FString ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass)
{
	// If the client is already gone, the source is not passed on and OnSourceCreated does not
	// fire.
	TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
	if (!PinnedClient.IsValid())
	{
		return;
	}
	// If the client returns an unbound callback for this class, ExecuteIfBound skips it, but
	// OnSourceCreated still fires.
	PinnedClient->MakeSourceCreatedCallback(FactoryClass).ExecuteIfBound(Source, ConnectionString);
	OnSourceCreated.ExecuteIfBound();
}

#undef LOCTEXT_NAMESPACE
