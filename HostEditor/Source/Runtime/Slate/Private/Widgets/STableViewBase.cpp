#include "Widgets/Views/STableViewBase.h"

#include "Widgets/Views/SListPanel.h"

STableViewBase::STableViewBase()
	: SelectionMode(ESelectionMode::Multi)
	, bItemsNeedRefresh(true)
	, bIsRegenerating(false)
{
}

STableViewBase::~STableViewBase() = default;

void STableViewBase::ConstructChildren()
{
	ChildSlot[SAssignNew(ItemsPanel, SListPanel)];
}

void STableViewBase::RequestListRefresh()
{
	bItemsNeedRefresh = true;
}

void STableViewBase::RebuildList()
{
	DiscardAllRows();
	RequestListRefresh();
}

int32 STableViewBase::GetNumGeneratedChildren() const
{
	return ItemsPanel.IsValid() ? ItemsPanel->GetNumItems() : 0;
}

void STableViewBase::UpdateIfNeeded()
{
	// Making rows runs the owner's row factory, which must not find the list half made.
	if (bItemsNeedRefresh && !bIsRegenerating && ItemsPanel.IsValid())
	{
		TGuardValue<bool> Guard(bIsRegenerating, true);
		bItemsNeedRefresh = false;
		ReGenerateItems();
	}
}

FChildren* STableViewBase::GetChildren()
{
	UpdateIfNeeded();
	return SCompoundWidget::GetChildren();
}

void STableViewBase::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	UpdateIfNeeded();
}
