// Copyright Vexor Live Link developers.

#include "VexorLiveLinkSourceEditor.h"

#include "Async/Async.h"
#include "Framework/Application/SlateApplication.h"
#include "HAL/PlatformProcess.h"
#include "IPAddress.h"
#include "InputCoreTypes.h"
#include "SocketSubsystem.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkSourceEditor"

namespace
{
	/**
	 * Capture server address offered on first use. The capture software most often runs on the
	 * same machine as the editor, so the loopback address is preselected when the machine lists it.
	 */
	const TCHAR* const DefaultServerAddress = TEXT("127.0.0.1");

	const TCHAR* const RemoteServerEntry = TEXT("Remote Server IP");

	// The user's choices, kept from one panel to the next while the module stays loaded.
	FString LastRemoteAddress = DefaultServerAddress;
	FString LastServerSelection = DefaultServerAddress;
	FString LastUpAxis = TEXT("Y");
	bool bRemoteAddressEnabled = false;

	bool IsRemoteEntry(const FComboItemType& Item)
	{
		return Item.IsValid() && Item->Equals(RemoteServerEntry, ESearchCase::IgnoreCase);
	}
}

SVexorLiveLinkSourceEditor::SVexorLiveLinkSourceEditor()
	: RemoteAddressText(DefaultServerAddress)
{
}

SVexorLiveLinkSourceEditor::~SVexorLiveLinkSourceEditor()
{
}

void SVexorLiveLinkSourceEditor::Construct(const FArguments& InArgs)
{
	UpAxisOptions.Add(MakeShared<FString>(TEXT("Y")));
	UpAxisOptions.Add(MakeShared<FString>(TEXT("Z")));

	OnConnectionSettingsAccepted = InArgs._OnConnectionSettingsAccepted;

	PopulateServerAddresses();
	RestoreSelections();

	// With the remote entry selected the address box must take input, even on a first use where no
	// selection change has enabled it yet (for instance when the machine reports no adapter).
	const bool bRemoteAddressBoxEnabled = bRemoteAddressEnabled || IsRemoteEntry(SelectedServerItem);

	// clang-format off
	ChildSlot
	[
		SNew(SBox)
		.WidthOverride(250)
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
					SNew(STextBlock)
					.Text(LOCTEXT("Server:", "Vexor Server IP"))
				]
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Fill)
				[
					SAssignNew(ServerComboBox, SComboBox<FComboItemType>)
					.OptionsSource(&ServerAddressOptions)
					.OnGenerateWidget(this, &SVexorLiveLinkSourceEditor::MakeComboRow)
					.OnSelectionChanged(this, &SVexorLiveLinkSourceEditor::OnServerSelectionChanged)
					.InitiallySelectedItem(SelectedServerItem)
					.IsFocusable(false)
					[
						SNew(STextBlock)
						.Text(this, &SVexorLiveLinkSourceEditor::GetServerComboText)
					]
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Left)
				[
					SNew(STextBlock)
					.Text(LOCTEXT("RemoteServer:", "Vexor Remote IP"))
				]
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Fill)
				[
					SAssignNew(RemoteAddressTextBox, SEditableTextBox)
					.Text(FText::FromString(RemoteAddressText))
					.OnTextCommitted(this, &SVexorLiveLinkSourceEditor::OnRemoteAddressCommitted)
					.IsEnabled(bRemoteAddressBoxEnabled)
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Left)
				[
					SNew(STextBlock)
					.Text(LOCTEXT("UpAxis", "Vexor Up Axis"))
				]
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Fill)
				[
					SAssignNew(UpAxisComboBox, SComboBox<FComboItemType>)
					.OptionsSource(&UpAxisOptions)
					.OnGenerateWidget(this, &SVexorLiveLinkSourceEditor::MakeComboRow)
					.OnSelectionChanged(this, &SVexorLiveLinkSourceEditor::OnUpAxisSelectionChanged)
					.InitiallySelectedItem(SelectedUpAxis)
					.IsFocusable(false)
					[
						SNew(STextBlock)
						.Text(this, &SVexorLiveLinkSourceEditor::GetUpAxisComboText)
					]
				]
			]
			+ SVerticalBox::Slot()
			.HAlign(HAlign_Right)
			.AutoHeight()
			[
				SAssignNew(OkButton, SButton)
				.OnClicked(this, &SVexorLiveLinkSourceEditor::OnOkClicked)
				.IsFocusable(true)
				[
					SNew(STextBlock)
					.Text(LOCTEXT("Ok", "Ok"))
				]
			]
		]
	];
	// clang-format on

	// The panel is not in a window yet; focus the OK button once the host has shown it.
	TSharedPtr<SButton> ButtonToFocus = OkButton;
	Async(EAsyncExecution::TaskGraphMainThread, [ButtonToFocus]()
		{
			FPlatformProcess::Sleep(0.05f);
			FSlateApplication::Get().SetKeyboardFocus(ButtonToFocus, EFocusCause::SetDirectly); });
}

FReply SVexorLiveLinkSourceEditor::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::Enter)
	{
		OnOkClicked();
		return FReply::Handled();
	}
	return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

void SVexorLiveLinkSourceEditor::PopulateServerAddresses()
{
	if (ISocketSubsystem* SocketSubsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM))
	{
		bool bCanBindAll = false;
		TSharedRef<FInternetAddr> LocalHostAddress = SocketSubsystem->GetLocalHostAddr(*GLog, bCanBindAll);
		if (LocalHostAddress->IsValid())
		{
			TArray<TSharedPtr<FInternetAddr>> AdapterAddresses;
			SocketSubsystem->GetLocalAdapterAddresses(AdapterAddresses);
			for (const TSharedPtr<FInternetAddr>& Address : AdapterAddresses)
			{
				ServerAddressOptions.Add(MakeShared<FString>(Address->ToString(false)));
			}
		}
	}
	ServerAddressOptions.Add(MakeShared<FString>(RemoteServerEntry));

	const bool bRememberedEntryListed = ServerAddressOptions.ContainsByPredicate([](const FComboItemType& Item)
		{ return Item->Equals(LastServerSelection, ESearchCase::IgnoreCase); });
	if (!bRememberedEntryListed)
	{
		LastServerSelection = *ServerAddressOptions[0];
		CurrentServerAddress = ServerAddressOptions[0];
		SelectedServerItem = ServerAddressOptions[0];
	}
}

void SVexorLiveLinkSourceEditor::RestoreSelections()
{
	RemoteAddressText = LastRemoteAddress;

	SelectedUpAxis = UpAxisOptions[0];
	for (const FComboItemType& Item : UpAxisOptions)
	{
		if (Item->Equals(LastUpAxis, ESearchCase::IgnoreCase))
		{
			SelectedUpAxis = Item;
		}
	}

	CurrentServerAddress = ServerAddressOptions[0];
	for (const FComboItemType& Item : ServerAddressOptions)
	{
		if (Item->Equals(DefaultServerAddress, ESearchCase::IgnoreCase))
		{
			CurrentServerAddress = Item;
			SelectedServerItem = Item;
			continue;
		}
		if (Item->Equals(LastServerSelection, ESearchCase::IgnoreCase))
		{
			SelectedServerItem = Item;
			CurrentServerAddress = LastServerSelection.Equals(RemoteServerEntry, ESearchCase::IgnoreCase) ? MakeShared<FString>(LastRemoteAddress) : Item;
			break;
		}
	}
}

TSharedRef<SWidget> SVexorLiveLinkSourceEditor::MakeComboRow(FComboItemType Item)
{
	// The lists hold no empty items; an empty one still gets a row rather than a crash.
	return SNew(STextBlock).Text(Item.IsValid() ? FText::FromString(*Item) : FText::GetEmpty());
}

FText SVexorLiveLinkSourceEditor::GetServerComboText() const
{
	return SelectedServerItem.IsValid() ? FText::FromString(*SelectedServerItem) : LOCTEXT("InvalidComboEntryText", "<<Invalid option>>");
}

FText SVexorLiveLinkSourceEditor::GetUpAxisComboText() const
{
	return SelectedUpAxis.IsValid() ? FText::FromString(*SelectedUpAxis) : LOCTEXT("InvalidComboEntryText", "<<Invalid option>>");
}

void SVexorLiveLinkSourceEditor::OnServerSelectionChanged(FComboItemType NewSelection, ESelectInfo::Type SelectInfo)
{
	if (!NewSelection.IsValid())
	{
		return;
	}
	if (!IsRemoteEntry(NewSelection))
	{
		RemoteAddressTextBox->SetEnabled(false);
		bRemoteAddressEnabled = false;
		CurrentServerAddress = NewSelection;
	}
	else
	{
		RemoteAddressTextBox->SetEnabled(true);
		bRemoteAddressEnabled = true;
		CurrentServerAddress = MakeShared<FString>(RemoteAddressTextBox->GetText().ToString());
	}
	SelectedServerItem = NewSelection;
	LastServerSelection = *NewSelection;
	FocusOkButton();
}

void SVexorLiveLinkSourceEditor::OnUpAxisSelectionChanged(FComboItemType NewSelection, ESelectInfo::Type SelectInfo)
{
	if (!NewSelection.IsValid())
	{
		return;
	}
	SelectedUpAxis = NewSelection;
	LastUpAxis = *NewSelection;
	FocusOkButton();
}

void SVexorLiveLinkSourceEditor::OnRemoteAddressCommitted(const FText& Text, ETextCommit::Type CommitType)
{
	CurrentServerAddress = MakeShared<FString>(Text.ToString());
	LastRemoteAddress = Text.ToString();
	FocusOkButton();
}

FReply SVexorLiveLinkSourceEditor::OnOkClicked()
{
	FVexorLiveLinkConnectionSettings Settings;
	Settings.ServerAddress = *CurrentServerAddress;
	Settings.bIsZUp = !SelectedUpAxis->Equals(TEXT("Y"), ESearchCase::CaseSensitive);
	OnConnectionSettingsAccepted.ExecuteIfBound(Settings);
	return FReply::Handled();
}

void SVexorLiveLinkSourceEditor::FocusOkButton()
{
	FSlateApplication::Get().SetKeyboardFocus(SharedThis(this), EFocusCause::SetDirectly);
	FSlateApplication::Get().SetKeyboardFocus(OkButton, EFocusCause::SetDirectly);
}

#undef LOCTEXT_NAMESPACE
