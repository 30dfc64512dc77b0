// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "VexorLiveLinkConnectionSettings.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/SCompoundWidget.h"

class SButton;
class SEditableTextBox;

typedef TSharedPtr<FString> FComboItemType;

DECLARE_DELEGATE_OneParam(FOnConnectionSettingsAccepted, FVexorLiveLinkConnectionSettings);

/** The creation panel of a Vexor source: server address and up axis, remembered while the module is loaded. */
class SVexorLiveLinkSourceEditor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SVexorLiveLinkSourceEditor)
	{
	}
	SLATE_EVENT(FOnConnectionSettingsAccepted, OnConnectionSettingsAccepted)
	SLATE_END_ARGS()

	SVexorLiveLinkSourceEditor();
	virtual ~SVexorLiveLinkSourceEditor();

	void Construct(const FArguments& InArgs);

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

private:
	void PopulateServerAddresses();
	void RestoreSelections();
	TSharedRef<SWidget> MakeComboRow(FComboItemType Item);
	FText GetServerComboText() const;
	FText GetUpAxisComboText() const;
	void OnServerSelectionChanged(FComboItemType NewSelection, ESelectInfo::Type SelectInfo);
	void OnUpAxisSelectionChanged(FComboItemType NewSelection, ESelectInfo::Type SelectInfo);
	void OnRemoteAddressCommitted(const FText& Text, ETextCommit::Type CommitType);
	FReply OnOkClicked();
	void FocusOkButton();

	TSharedPtr<SComboBox<FComboItemType>> UpAxisComboBox;
	TSharedPtr<SEditableTextBox> RemoteAddressTextBox;
	TSharedPtr<SComboBox<FComboItemType>> ServerComboBox;
	TSharedPtr<SButton> OkButton;
	FOnConnectionSettingsAccepted OnConnectionSettingsAccepted;
	FComboItemType SelectedUpAxis;
	TSharedPtr<FString> CurrentServerAddress;
	FComboItemType SelectedServerItem;
	TArray<FComboItemType> UpAxisOptions;
	FString RemoteAddressText;
	TArray<FComboItemType> ServerAddressOptions;
};
