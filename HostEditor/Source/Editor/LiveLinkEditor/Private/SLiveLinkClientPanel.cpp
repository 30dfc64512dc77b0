#include "SLiveLinkClientPanel.h"

#include "IDetailsView.h"
#include "InputCoreTypes.h"
#include "LiveLinkClient.h"
#include "LiveLinkEditorLog.h"
#include "LiveLinkSourceSettings.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "SLiveLinkSourceFactoryMenu.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Layout/SSeparator.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "LiveLinkClientPanel"

namespace
{
	// The header and the rows share their columns' widths.
	const float SourceTypeColumnWidth = 0.3f;
	const float MachineNameColumnWidth = 0.4f;
	const float StatusColumnWidth = 0.3f;

	const float SubjectNameColumnWidth = 0.25f;
	const float SubjectSourceColumnWidth = 0.15f;
	const float SubjectRoleColumnWidth = 0.15f;
	const float SubjectBonesColumnWidth = 0.1f;
	const float SubjectRateColumnWidth = 0.15f;
	const float SubjectAgeColumnWidth = 0.2f;

	/** What the panel shows of one subject now; empty when it is gone. */
	TOptional<FLiveLinkSubjectSummary> FindSummary(const TWeakPtr<FLiveLinkClient>& Client, const FLiveLinkSubjectKey& Key)
	{
		TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
		if (PinnedClient.IsValid())
		{
			for (const FLiveLinkSubjectSummary& Summary : PinnedClient->GetSubjectSummaries())
			{
				if (Summary.Key == Key)
				{
					return Summary;
				}
			}
		}
		return TOptional<FLiveLinkSubjectSummary>();
	}

	FString CountSources(int32 Count)
	{
		return FString::Printf(Count == 1 ? TEXT("%d source") : TEXT("%d sources"), Count);
	}
}

FText SLiveLinkClientPanel::FSourceItem::GetSourceType() const
{
	TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
	return PinnedClient.IsValid() ? PinnedClient->GetSourceType(Guid) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSourceItem::GetMachineName() const
{
	TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
	return PinnedClient.IsValid() ? PinnedClient->GetSourceMachineName(Guid) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSourceItem::GetStatus() const
{
	TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
	return PinnedClient.IsValid() ? PinnedClient->GetSourceStatus(Guid) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSubjectItem::GetName() const
{
	return FText::FromName(Key.SubjectName.Name);
}

FText SLiveLinkClientPanel::FSubjectItem::GetSourceType() const
{
	TSharedPtr<FLiveLinkClient> PinnedClient = Client.Pin();
	return PinnedClient.IsValid() ? PinnedClient->GetSourceType(Key.Source) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSubjectItem::GetRole() const
{
	const TOptional<FLiveLinkSubjectSummary> Summary = FindSummary(Client, Key);
	const ULiveLinkRole* Role = Summary.IsSet() && Summary->Role.Get() ? Summary->Role->GetDefaultObject<ULiveLinkRole>() : nullptr;
	return Role ? Role->GetDisplayName() : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSubjectItem::GetBones() const
{
	const TOptional<FLiveLinkSubjectSummary> Summary = FindSummary(Client, Key);
	return Summary.IsSet() ? FText::AsNumber(Summary->BoneCount) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSubjectItem::GetFramesPerSecond() const
{
	const TOptional<FLiveLinkSubjectSummary> Summary = FindSummary(Client, Key);
	return Summary.IsSet() ? FText::FromString(FString::Printf(TEXT("%.0f fps"), Summary->FramesPerSecond)) : FText::GetEmpty();
}

FText SLiveLinkClientPanel::FSubjectItem::GetLastFrameAge() const
{
	const TOptional<FLiveLinkSubjectSummary> Summary = FindSummary(Client, Key);
	if (!Summary.IsSet())
	{
		return FText::GetEmpty();
	}
	if (Summary->SecondsSinceLastFrame < 0.0)
	{
		return LOCTEXT("NoFrameYet", "No frame yet");
	}
	return FText::FromString(Summary->SecondsSinceLastFrame < 1.0 ? FString::Printf(TEXT("%.0f ms ago"), Summary->SecondsSinceLastFrame * 1000.0) : FString::Printf(TEXT("%.0f s ago"), Summary->SecondsSinceLastFrame));
}

SLiveLinkClientPanel::~SLiveLinkClientPanel()
{
	if (Client.IsValid())
	{
		Client->OnLiveLinkSourcesChanged().Remove(SourcesChangedHandle);
		Client->OnLiveLinkSubjectsChanged().Remove(SubjectsChangedHandle);
	}
}

void SLiveLinkClientPanel::Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient)
{
	Client = InClient;
	OnSavePreset = InArgs._OnSavePreset;
	OnLoadPreset = InArgs._OnLoadPreset;
	SourcesChangedHandle = Client->OnLiveLinkSourcesChanged().AddSP(this, &SLiveLinkClientPanel::OnSourcesChanged);
	SubjectsChangedHandle = Client->OnLiveLinkSubjectsChanged().AddSP(this, &SLiveLinkClientPanel::OnSubjectsChanged);

	FDetailsViewArgs DetailsViewArgs;
	DetailsViewArgs.bAllowSearch = false;
	SettingsDetailsView = FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor").CreateDetailView(DetailsViewArgs);
	SettingsDetailsView->OnFinishedChangingProperties().AddSP(this, &SLiveLinkClientPanel::OnSettingsChanged);

	// clang-format off
	ChildSlot
	[
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.f, 0.f, 0.f, 4.f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			[
				SAssignNew(SourceComboButton, SComboButton)
				.ToolTipText(LOCTEXT("AddSourceToolTip", "Add a Live Link source"))
				.OnGetMenuContent(this, &SLiveLinkClientPanel::MakeSourceMenu)
				.OnMenuOpenChanged(this, &SLiveLinkClientPanel::OnSourceMenuOpenChanged)
				.ButtonContent()
				[
					SNew(STextBlock)
					.Text(LOCTEXT("AddSource", "Source"))
				]
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(4.f, 0.f, 0.f, 0.f)
			[
				SNew(SButton)
				.Text(LOCTEXT("SavePreset", "Save Preset"))
				.ToolTipText(LOCTEXT("SavePresetToolTip", "Save the current sources as the project's Live Link preset"))
				.IsEnabled(this, &SLiveLinkClientPanel::CanSavePreset)
				.OnClicked(this, &SLiveLinkClientPanel::OnSavePresetClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(4.f, 0.f, 0.f, 0.f)
			[
				SNew(SButton)
				.Text(LOCTEXT("ApplyPreset", "Apply Preset"))
				.ToolTipText(LOCTEXT("ApplyPresetToolTip", "Replace the current sources with those of the project's Live Link preset"))
				.IsEnabled(this, &SLiveLinkClientPanel::CanApplyPreset)
				.OnClicked(this, &SLiveLinkClientPanel::OnApplyPresetClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(4.f, 0.f, 0.f, 0.f)
			[
				SNew(SButton)
				.Text(LOCTEXT("RemoveSource", "Remove Source"))
				.ToolTipText(LOCTEXT("RemoveSourceToolTip", "Remove the selected source"))
				.IsEnabled(this, &SLiveLinkClientPanel::CanRemoveSource)
				.OnClicked(this, &SLiveLinkClientPanel::OnRemoveSourceClicked)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(4.f, 0.f, 0.f, 0.f)
			[
				SNew(SButton)
				.Text(LOCTEXT("RemoveAllSources", "Remove All Sources"))
				.ToolTipText(LOCTEXT("RemoveAllSourcesToolTip", "Remove every source"))
				.IsEnabled(this, &SLiveLinkClientPanel::CanRemoveAllSources)
				.OnClicked(this, &SLiveLinkClientPanel::OnRemoveAllSourcesClicked)
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(SourceTypeColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SourceTypeColumn", "Source Type"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(MachineNameColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("MachineNameColumn", "Machine Name"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(StatusColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("StatusColumn", "Status"))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SSeparator)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.f)
		[
			SAssignNew(SourceListView, SListView<FSourceItemPtr>)
			.ListItemsSource(&SourceItems)
			.OnGenerateRow(this, &SLiveLinkClientPanel::MakeSourceRow)
			.OnSelectionChanged(this, &SLiveLinkClientPanel::OnSourceSelectionChanged)
			.SelectionMode(ESelectionMode::Single)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectNameColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectNameColumn", "Subject Name"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectSourceColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectSourceColumn", "Source"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectRoleColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectRoleColumn", "Role"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectBonesColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectBonesColumn", "Bones"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectRateColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectRateColumn", "Frame Rate"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(SubjectAgeColumnWidth)
			[
				SNew(STextBlock)
				.Text(LOCTEXT("SubjectAgeColumn", "Last Frame"))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SSeparator)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.f)
		[
			SAssignNew(SubjectListView, SListView<FSubjectItemPtr>)
			.ListItemsSource(&SubjectItems)
			.OnGenerateRow(this, &SLiveLinkClientPanel::MakeSubjectRow)
			.SelectionMode(ESelectionMode::None)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SettingsDetailsView.ToSharedRef()
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(STextBlock)
			.Text(this, &SLiveLinkClientPanel::GetStatusText)
		]
	];
	// clang-format on

	OnSourcesChanged();
	OnSubjectsChanged();
}

TSharedRef<SWidget> SLiveLinkClientPanel::MakeSourceMenu()
{
	return SNew(SLiveLinkSourceFactoryMenu, Client.ToSharedRef())
		.OnSourceCreated(this, &SLiveLinkClientPanel::CloseSourceMenu);
}

void SLiveLinkClientPanel::OnSourceMenuOpenChanged(bool bIsOpen)
{
	// The menu is made anew at each opening; a closed one is let go with the factories it shows.
	if (!bIsOpen)
	{
		SourceComboButton->SetMenuContent(SNullWidget::NullWidget);
	}
}

void SLiveLinkClientPanel::CloseSourceMenu()
{
	SourceComboButton->SetIsOpen(false);
}

void SLiveLinkClientPanel::OnSourcesChanged()
{
	// Items of sources still there are kept, so that the list keeps their rows and the selection.
	TArray<FSourceItemPtr> Items;
	for (const FGuid& Guid : Client->GetSources())
	{
		const FSourceItemPtr* Existing = SourceItems.FindByPredicate([&Guid](const FSourceItemPtr& Item)
			{ return Item->Guid == Guid; });
		if (Existing)
		{
			Items.Add(*Existing);
		}
		else
		{
			FSourceItemPtr Item = MakeShared<FSourceItem>();
			Item->Guid = Guid;
			Item->Client = Client;
			Items.Add(Item);
		}
	}
	SourceItems = Items;
	SourceListView->RequestListRefresh();
	ShowSelectedSourceSettings();
}

void SLiveLinkClientPanel::OnSubjectsChanged()
{
	TArray<FSubjectItemPtr> Items;
	for (const FLiveLinkSubjectKey& Key : Client->GetSubjects(true, true))
	{
		const FSubjectItemPtr* Existing = SubjectItems.FindByPredicate([&Key](const FSubjectItemPtr& Item)
			{ return Item->Key == Key; });
		if (Existing)
		{
			Items.Add(*Existing);
		}
		else
		{
			FSubjectItemPtr Item = MakeShared<FSubjectItem>();
			Item->Key = Key;
			Item->Client = Client;
			Items.Add(Item);
		}
	}
	SubjectItems = Items;
	SubjectListView->RequestListRefresh();
}

TSharedRef<ITableRow> SLiveLinkClientPanel::MakeSubjectRow(FSubjectItemPtr Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	const TSharedRef<FSubjectItem> ItemRef = Item.ToSharedRef();
	// clang-format off
	return SNew(STableRow<FSubjectItemPtr>, OwnerTable)
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectNameColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetName)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectSourceColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetSourceType)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectRoleColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetRole)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectBonesColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetBones)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectRateColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetFramesPerSecond)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(SubjectAgeColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSubjectItem::GetLastFrameAge)
		]
	];
	// clang-format on
}

void SLiveLinkClientPanel::OnSourceSelectionChanged(FSourceItemPtr Item, ESelectInfo::Type SelectInfo)
{
	ShowSelectedSourceSettings();
}

void SLiveLinkClientPanel::ShowSelectedSourceSettings()
{
	const TArray<FSourceItemPtr> Selected = GetSelectedSources();
	ULiveLinkSourceSettings* Settings = Selected.Num() == 1 ? Client->GetSourceSettings(Selected[0]->Guid) : nullptr;
	SettingsDetailsView->SetObject(Settings);
}

void SLiveLinkClientPanel::OnSettingsChanged(const FPropertyChangedEvent& PropertyChangedEvent)
{
	// The edited object is the selected source's settings; the source itself decides what the edit means.
	const TArray<FSourceItemPtr> Selected = GetSelectedSources();
	if (Selected.Num() == 1)
	{
		Client->OnPropertyChanged(Selected[0]->Guid, PropertyChangedEvent);
	}
}

TSharedRef<ITableRow> SLiveLinkClientPanel::MakeSourceRow(FSourceItemPtr Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	const TSharedRef<FSourceItem> ItemRef = Item.ToSharedRef();
	// clang-format off
	return SNew(STableRow<FSourceItemPtr>, OwnerTable)
	[
		SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(SourceTypeColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSourceItem::GetSourceType)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(MachineNameColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSourceItem::GetMachineName)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(StatusColumnWidth)
		[
			SNew(STextBlock)
			.Text(ItemRef, &FSourceItem::GetStatus)
		]
	];
	// clang-format on
}

TArray<SLiveLinkClientPanel::FSourceItemPtr> SLiveLinkClientPanel::GetSelectedSources() const
{
	// The list learns that a selected source has gone only when it next makes its rows.
	return SourceListView->GetSelectedItems().FilterByPredicate([this](const FSourceItemPtr& Item)
		{ return SourceItems.Contains(Item); });
}

void SLiveLinkClientPanel::RemoveSelectedSources()
{
	for (const FSourceItemPtr& Item : GetSelectedSources())
	{
		Client->RemoveSource(Item->Guid);
	}
}

FReply SLiveLinkClientPanel::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (InKeyEvent.GetKey() == EKeys::Delete && SourceListView->HasKeyboardFocus() && GetSelectedSources().Num() > 0)
	{
		RemoveSelectedSources();
		return FReply::Handled();
	}
	return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
}

bool SLiveLinkClientPanel::CanSavePreset() const
{
	return OnSavePreset.IsBound();
}

bool SLiveLinkClientPanel::CanApplyPreset() const
{
	return OnLoadPreset.IsBound();
}

bool SLiveLinkClientPanel::CanRemoveSource() const
{
	return GetSelectedSources().Num() > 0;
}

bool SLiveLinkClientPanel::CanRemoveAllSources() const
{
	return SourceItems.Num() > 0;
}

FReply SLiveLinkClientPanel::OnSavePresetClicked()
{
	if (!OnSavePreset.IsBound())
	{
		return FReply::Handled();
	}
	TArray<FGuid> LeftOut;
	const TArray<FLiveLinkSourcePreset> Preset = Client->CaptureSourcePreset(&LeftOut);
	for (const FGuid& Guid : LeftOut)
	{
		UE_LOG(LogLiveLink, Warning, TEXT("The source \"%s\" (%s) was left out of the preset: no source factory made it, so it cannot be made again."),
			*Client->GetSourceType(Guid).ToString(), *Client->GetSourceMachineName(Guid).ToString());
	}
	const int32 Skipped = LeftOut.Num();

	if (!OnSavePreset.Execute(Preset))
	{
		UE_LOG(LogLiveLink, Error, TEXT("The Live Link preset could not be saved."));
		StatusText = LOCTEXT("SaveFailed", "The preset could not be saved; see the Message Log.");
	}
	else if (Skipped > 0)
	{
		StatusText = FText::FromString(FString::Printf(TEXT("Saved %s as the preset; %s could not be saved (see the Message Log)."), *CountSources(Preset.Num()), *CountSources(Skipped)));
	}
	else
	{
		StatusText = FText::FromString(FString::Printf(TEXT("Saved %s as the preset."), *CountSources(Preset.Num())));
	}
	return FReply::Handled();
}

FReply SLiveLinkClientPanel::OnApplyPresetClicked()
{
	if (!OnLoadPreset.IsBound())
	{
		return FReply::Handled();
	}
	TArray<FLiveLinkSourcePreset> Preset;
	if (!OnLoadPreset.Execute(Preset))
	{
		UE_LOG(LogLiveLink, Warning, TEXT("No Live Link preset was applied: the project has none, or it could not be read."));
		StatusText = LOCTEXT("NoPreset", "There is no preset to apply; the current sources are kept.");
		return FReply::Handled();
	}

	TArray<FText> Errors;
	if (!Client->ApplySourcePreset(Preset, Errors))
	{
		for (const FText& Error : Errors)
		{
			UE_LOG(LogLiveLink, Error, TEXT("The Live Link preset was not applied. %s"), *Error.ToString());
		}
		const FString FirstError = Errors.Num() > 0 ? Errors[0].ToString() : FString();
		StatusText = FText::FromString(FString::Printf(TEXT("The preset was not applied; the current sources are kept. %s"), *FirstError).TrimEnd());
		return FReply::Handled();
	}
	StatusText = FText::FromString(FString::Printf(TEXT("Applied the preset: %s."), *CountSources(Preset.Num())));
	return FReply::Handled();
}

FReply SLiveLinkClientPanel::OnRemoveSourceClicked()
{
	RemoveSelectedSources();
	return FReply::Handled();
}

FReply SLiveLinkClientPanel::OnRemoveAllSourcesClicked()
{
	Client->RemoveAllSources();
	return FReply::Handled();
}

#undef LOCTEXT_NAMESPACE
