/*
 * Shows the shared message log as a list with a Clear button. On every tick it compares the
 * model's revision with the one it last showed, and rebuilds its own copy of the messages only
 * when the two differ. The list view reads ShownMessages, never the model's list itself.
 */
#include "SMessageLogListing.h"

#include "MessageLogListingModel.h"
#include "Logging/TokenizedMessage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "MessageLog"

void SMessageLogListing::Construct(const FArguments& InArgs)
{
	// When no log is given, the module's shared one is used; Get loads the module and checks that
	// a log exists.
	MessageLog = InArgs._MessageLog.IsValid() ? InArgs._MessageLog : TSharedPtr<FMessageLogListingModel>(FMessageLogListingModel::Get());

	// clang-format off
	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.HAlign(HAlign_Right)
		[
			SNew(SButton)
			.Text(LOCTEXT("Clear", "Clear"))
			.ToolTipText(LOCTEXT("ClearToolTip", "Remove every message from the log"))
			.OnClicked(this, &SMessageLogListing::OnClearClicked)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.f)
		[
			SAssignNew(MessageListView, SListView<TSharedPtr<FTokenizedMessage>>)
			.ListItemsSource(&ShownMessages)
			.OnGenerateRow(this, &SMessageLogListing::MakeMessageRow)
			.SelectionMode(ESelectionMode::Single)
		]
	];
	// clang-format on

	Refresh();
}

void SMessageLogListing::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	RefreshIfChanged();
}

void SMessageLogListing::RefreshIfChanged()
{
	// While nothing changes, each tick costs one locked read of the revision.
	if (MessageLog->GetRevision() != ShownRevision)
	{
		Refresh();
	}
}

void SMessageLogListing::Refresh()
{
	// The revision is read before the messages: a message added in between only brings a second refresh.
	ShownRevision = MessageLog->GetRevision();
	// The model's shared references become the shared pointers the list view works with.
	ShownMessages.Reset();
	for (const TSharedRef<FTokenizedMessage>& Message : MessageLog->GetMessages())
	{
		ShownMessages.Add(Message);
	}
	MessageListView->RequestListRefresh();
}

// A row reads the severity and text once, when it is made; the rows follow the log only through
// Refresh.
TSharedRef<ITableRow> SMessageLogListing::MakeMessageRow(TSharedPtr<FTokenizedMessage> Message, const TSharedRef<STableViewBase>& OwnerTable)
{
	// clang-format off
	return SNew(STableRow<TSharedPtr<FTokenizedMessage>>, OwnerTable)
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.Padding(0.f, 0.f, 4.f, 0.f)
		[
			SNew(STextBlock)
			.Text(FTokenizedMessage::GetSeverityText(Message->GetSeverity()))
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.f)
		[
			SNew(STextBlock)
			.Text(Message->ToText())
		]
	];
	// clang-format on
}

FReply SMessageLogListing::OnClearClicked()
{
	MessageLog->Clear();
	// Refreshing at once updates the list in the same frame instead of waiting for the next tick.
	Refresh();
	return FReply::Handled();
}

#undef LOCTEXT_NAMESPACE
