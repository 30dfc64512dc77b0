// The content of the "Message Log" window: the messages of a message log, newest last.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class FMessageLogListingModel;
class FTokenizedMessage;
class ITableRow;
class STableViewBase;

/**
 * One row per message, "Warning:" or "Error:" before its text, and a "Clear" button. The rows follow
 * the log on every tick, so messages logged on other threads show up at the next frame.
 */
class MESSAGELOG_API SMessageLogListing : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SMessageLogListing) {}
	/** The log to list; the editor's message log when none is given. */
	SLATE_ARGUMENT(TSharedPtr<FMessageLogListingModel>, MessageLog)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;

	/** The messages shown, as of the last tick. */
	const TArray<TSharedPtr<FTokenizedMessage>>& GetShownMessages() const { return ShownMessages; }

private:
	void RefreshIfChanged();
	void Refresh();
	TSharedRef<ITableRow> MakeMessageRow(TSharedPtr<FTokenizedMessage> Message, const TSharedRef<STableViewBase>& OwnerTable);
	FReply OnClearClicked();

	TSharedPtr<FMessageLogListingModel> MessageLog;
	TSharedPtr<SListView<TSharedPtr<FTokenizedMessage>>> MessageListView;
	TArray<TSharedPtr<FTokenizedMessage>> ShownMessages;
	uint64 ShownRevision;
};
