#include "Widgets/Views/STableViewBase.h"

#include "Widgets/Views/SListPanel.h"

#include <cmath>

namespace
{
	/** The height of a list whose size no front end has reported: 20 rows of the default item height. */
	constexpr float DefaultViewHeight = 320.f;
}

STableViewBase::STableViewBase()
	: SelectionMode(ESelectionMode::Multi)
	, bItemsNeedRefresh(true)
	, DesiredScrollOffset(0.)
	, ItemHeight(16.f)
	, ViewSize(FVector2D::ZeroVector)
	, bIsRegenerating(false)
{
}

STableViewBase::~STableViewBase() = default;

void STableViewBase::ConstructChildren(const TAttribute<float>& InItemHeight)
{
	ItemHeight = InItemHeight;
	ChildSlot[SAssignNew(ItemsPanel, SListPanel).ItemHeight(InItemHeight)];
}

void STableViewBase::SetItemHeight(TAttribute<float> Height)
{
	ItemHeight = Height;
	if (ItemsPanel.IsValid())
	{
		ItemsPanel->SetItemHeight(Height);
	}
	RequestLayoutRefresh();
}

void STableViewBase::ScrollBar_OnUserScrolled(float InScrollOffsetFraction)
{
	ScrollTo(FMath::Clamp(InScrollOffsetFraction, 0.f, 1.f) * GetNumItemsBeingObserved());
}

int32 STableViewBase::GetNumGeneratedChildren() const
{
	return ItemsPanel.IsValid() ? ItemsPanel->GetNumItems() : 0;
}

void STableViewBase::RequestListRefresh()
{
	bItemsNeedRefresh = true;
}

void STableViewBase::RequestLayoutRefresh()
{
	bItemsNeedRefresh = true;
}

void STableViewBase::RebuildList()
{
	DiscardAllRows();
	RequestListRefresh();
}

void STableViewBase::ScrollToTop()
{
	SetScrollOffset(0.f);
}

void STableViewBase::ScrollToBottom()
{
	SetScrollOffset(float(GetNumItemsBeingObserved()));
}

float STableViewBase::GetScrollOffset() const
{
	return float(DesiredScrollOffset);
}

void STableViewBase::SetScrollOffset(const float InScrollOffset)
{
	const double Validated = FMath::Max(0.f, InScrollOffset);
	if (DesiredScrollOffset != Validated)
	{
		DesiredScrollOffset = Validated;
		RequestLayoutRefresh();
	}
}

void STableViewBase::AddScrollOffset(const float InScrollOffsetDelta, bool RefreshList)
{
	if (!FMath::IsNearlyEqual(InScrollOffsetDelta, 0.f))
	{
		DesiredScrollOffset += InScrollOffsetDelta;
		if (RefreshList)
		{
			RequestLayoutRefresh();
		}
	}
}

float STableViewBase::ScrollTo(float InScrollOffset)
{
	const float NewScrollOffset = FMath::Clamp(InScrollOffset, -10.f, GetNumItemsBeingObserved() + 10.f);
	const float AmountScrolled = FMath::Abs(float(DesiredScrollOffset) - NewScrollOffset);
	SetScrollOffset(NewScrollOffset);
	return AmountScrolled;
}

float STableViewBase::GetItemHeight() const
{
	return ItemHeight.Get();
}

float STableViewBase::GetNumLiveWidgets() const
{
	const float Height = ViewSize.Y > 0.f ? float(ViewSize.Y) : DefaultViewHeight;
	const float RowLength = GetItemHeight();
	// A row of no length would make the view hold every item.
	return RowLength > 0.f ? Height / RowLength : 1.f;
}

void STableViewBase::ScrollIndexIntoView(int32 ItemIndex, bool bNavigating)
{
	const double Lines = GetNumLiveWidgets();
	const double Offset = DesiredScrollOffset;
	if (ItemIndex >= Offset && ItemIndex + 1 <= Offset + Lines)
	{
		return;
	}
	// Stepping onto the row cut off at an edge, or onto the next one, moves the view no further than needed, as a
	// user walking the list expects; a jump from elsewhere puts the item in the middle.
	double NewOffset = ItemIndex - Lines / 2.;
	if (bNavigating && ItemIndex >= std::floor(Offset) - 1. && ItemIndex <= std::ceil(Offset + Lines))
	{
		NewOffset = ItemIndex < Offset ? double(ItemIndex) : ItemIndex + 1. - Lines;
	}
	const double MaxOffset = FMath::Max(0., GetNumItemsBeingObserved() - Lines);
	SetScrollOffset(float(FMath::Clamp(NewOffset, 0., MaxOffset)));
}

void STableViewBase::UpdateIfNeeded()
{
	// Making rows runs the owner's row factory, which must not find the list half made.
	if (!bItemsNeedRefresh || bIsRegenerating || !ItemsPanel.IsValid())
	{
		return;
	}
	TGuardValue<bool> Guard(bIsRegenerating, true);
	bItemsNeedRefresh = false;
	ScrollRequestedItemIntoView();

	const int32 NumItems = GetNumItemsBeingObserved();
	const float Lines = GetNumLiveWidgets();
	// A view scrolled past the end shows the last page, as the engine fills it from below.
	DesiredScrollOffset = FMath::Clamp(DesiredScrollOffset, 0., FMath::Max(0., double(NumItems) - Lines));
	const int32 Margin = FMath::CeilToInt(Lines);
	const int32 FirstIndex = FMath::Max(0, FMath::FloorToInt(float(DesiredScrollOffset)) - Margin);
	const int32 LastIndex = FMath::Min(NumItems - 1, FMath::CeilToInt(float(DesiredScrollOffset) + Lines) - 1 + Margin);
	ReGenerateItems(FirstIndex, LastIndex);
	ItemsPanel->SetListLayout(NumItems, Lines);
}

FChildren* STableViewBase::GetChildren()
{
	UpdateIfNeeded();
	return SCompoundWidget::GetChildren();
}

void STableViewBase::Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
{
	const FVector2D& Size = AllottedGeometry.GetLocalSize();
	if (Size.Y > 0.f && Size != ViewSize)
	{
		ViewSize = Size;
		RequestLayoutRefresh();
	}
	UpdateIfNeeded();
}
