// The menu of the Live Link panel's "Source" button: one entry per source factory.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkClientTypes.h"
#include "LiveLinkSourceFactory.h"
#include "Templates/SubclassOf.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FLiveLinkClient;
class ILiveLinkSource;
class SButton;
class SMenuAnchor;

/**
 * A sub-panel entry opens its factory's creation panel in a menu of its own beside the entry; a plain
 * entry creates its source at once; a disabled entry cannot be chosen. Up and Down (Home, End) move
 * between the entries, Enter or Space chooses one. Keyboard focus that reaches the menu goes to its
 * first entry that can be chosen.
 */
class SLiveLinkSourceFactoryMenu : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SLiveLinkSourceFactoryMenu) {}
	/** A source was created and added to the client: the menu has done its job. */
	SLATE_EVENT(FSimpleDelegate, OnSourceCreated)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient);

	virtual bool SupportsKeyboardFocus() const override { return true; }
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent) override;
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

private:
	struct FEntry
	{
		FLiveLinkSourceMenuEntry MenuEntry;
		TSharedPtr<SButton> Button;
		/** Only for sub-panel entries: where the creation panel opens. */
		TSharedPtr<SMenuAnchor> SubPanelAnchor;
	};

	TSharedRef<SWidget> MakeEntryWidget(int32 EntryIndex);
	FReply OnEntryClicked(int32 EntryIndex);
	void OpenCreationPanel(FEntry& Entry);
	void OnSubPanelOpenChanged(bool bIsOpen, int32 EntryIndex);
	void HandleSourceCreated(TSharedPtr<ILiveLinkSource> Source, FString ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass);
	/** The entries that can be chosen, in menu order. */
	TArray<TSharedRef<SButton>> GetEnabledButtons() const;

	TWeakPtr<FLiveLinkClient> Client;
	FSimpleDelegate OnSourceCreated;
	TArray<FEntry> Entries;
};
