// The "Live Link" window's content: the client's sources, the menu that adds them, and presets.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkPresetTypes.h"
#include "LiveLinkTypes.h"
#include "Misc/Guid.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class FLiveLinkClient;
class IDetailsView;
class ITableRow;
class SComboButton;
class STableViewBase;
struct FPropertyChangedEvent;

/** Saves the current sources as a preset; returns false (and has reported why) when it could not. */
DECLARE_DELEGATE_RetVal_OneParam(bool, FOnSaveLiveLinkPreset, const TArray<FLiveLinkSourcePreset>&);
/** The preset to apply: the entries it holds, or false when there is none or it could not be read. */
DECLARE_DELEGATE_RetVal_OneParam(bool, FOnLoadLiveLinkPreset, TArray<FLiveLinkSourcePreset>&);

/**
 * A toolbar (the "Source" menu of every source factory loaded, the preset buttons and the remove
 * buttons), the list of sources with their type, machine name and status, the list of subjects with
 * their source, role, bones, frame rate and the age of their latest frame, the selected source's
 * settings in a details view (edits go to the source), and a line telling how the last preset action
 * went. Delete removes the source selected in the list.
 */
class LIVELINKEDITOR_API SLiveLinkClientPanel : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SLiveLinkClientPanel) {}
	/** Saves the current sources as a preset; returns false (and has reported why) when it could not. */
	SLATE_EVENT(FOnSaveLiveLinkPreset, OnSavePreset)
	/** The preset to apply: the entries it holds, or false when there is none / it could not be read. */
	SLATE_EVENT(FOnLoadLiveLinkPreset, OnLoadPreset)
	SLATE_END_ARGS()

	virtual ~SLiveLinkClientPanel();
	void Construct(const FArguments& InArgs, TSharedRef<FLiveLinkClient> InClient);

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	/** How the last preset action went; empty before the first. */
	FText GetStatusText() const { return StatusText; }

private:
	/** One row of the list: what it shows is asked of the client each time, so statuses stay current. */
	struct FSourceItem
	{
		FGuid Guid;
		TWeakPtr<FLiveLinkClient> Client;

		FText GetSourceType() const;
		FText GetMachineName() const;
		FText GetStatus() const;
	};
	typedef TSharedPtr<FSourceItem> FSourceItemPtr;

	/** One row of the subject list; like a source row, it asks the client each time it is drawn. */
	struct FSubjectItem
	{
		FLiveLinkSubjectKey Key;
		TWeakPtr<FLiveLinkClient> Client;

		FText GetName() const;
		FText GetSourceType() const;
		FText GetRole() const;
		FText GetBones() const;
		FText GetFramesPerSecond() const;
		FText GetLastFrameAge() const;
	};
	typedef TSharedPtr<FSubjectItem> FSubjectItemPtr;

	TSharedRef<SWidget> MakeSourceMenu();
	void OnSourceMenuOpenChanged(bool bIsOpen);
	void CloseSourceMenu();
	void OnSourcesChanged();
	void OnSubjectsChanged();
	TSharedRef<ITableRow> MakeSubjectRow(FSubjectItemPtr Item, const TSharedRef<STableViewBase>& OwnerTable);
	TSharedRef<ITableRow> MakeSourceRow(FSourceItemPtr Item, const TSharedRef<STableViewBase>& OwnerTable);
	TArray<FSourceItemPtr> GetSelectedSources() const;
	void OnSourceSelectionChanged(FSourceItemPtr Item, ESelectInfo::Type SelectInfo);
	void ShowSelectedSourceSettings();
	void OnSettingsChanged(const FPropertyChangedEvent& PropertyChangedEvent);
	void RemoveSelectedSources();

	FReply OnSavePresetClicked();
	FReply OnApplyPresetClicked();
	FReply OnRemoveSourceClicked();
	FReply OnRemoveAllSourcesClicked();
	bool CanSavePreset() const;
	bool CanApplyPreset() const;
	bool CanRemoveSource() const;
	bool CanRemoveAllSources() const;

	TSharedPtr<FLiveLinkClient> Client;
	FOnSaveLiveLinkPreset OnSavePreset;
	FOnLoadLiveLinkPreset OnLoadPreset;
	FDelegateHandle SourcesChangedHandle;
	FDelegateHandle SubjectsChangedHandle;

	TSharedPtr<SComboButton> SourceComboButton;
	TSharedPtr<SListView<FSourceItemPtr>> SourceListView;
	TSharedPtr<IDetailsView> SettingsDetailsView;
	TArray<FSourceItemPtr> SourceItems;
	TSharedPtr<SListView<FSubjectItemPtr>> SubjectListView;
	TArray<FSubjectItemPtr> SubjectItems;
	FText StatusText;
};
