#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "Layout/Geometry.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SListPanel;

/**
 * What every list has: a panel of rows made from the list's items, and a scroll offset counted in items.
 * Rows are made only for the items in view, plus a page's margin on either side so that a short scroll
 * needs no new rows; a refresh request (new items, a scroll) marks them stale, and they are made again
 * at the next tick, or as soon as anyone asks for the list's children.
 *
 * The host lays nothing out: a list learns its height from the geometry it is ticked with, when the
 * front end reports one, and counts each row as ItemHeight long. A list never laid out is taken to be 320
 * units tall.
 */
class SLATE_API STableViewBase : public SCompoundWidget
{
public:
	STableViewBase();
	virtual ~STableViewBase();

	void SetItemHeight(TAttribute<float> Height);
	/** As the scroll bar reports a drag: the fraction of all items that lies above the view. */
	void ScrollBar_OnUserScrolled(float InScrollOffsetFraction);
	/** The rows made now: those in view and their margin. */
	int32 GetNumGeneratedChildren() const;

	/** The rows are made again from the items before they are next shown or asked for. */
	virtual void RequestListRefresh();
	/** Throws every row away and makes all of them again. */
	virtual void RebuildList();
	bool IsPendingRefresh() const { return bItemsNeedRefresh; }

	void ScrollToTop();
	void ScrollToBottom();
	/** How many items lie above the view; may hold a fraction. */
	float GetScrollOffset() const;
	void SetScrollOffset(const float InScrollOffset);
	void AddScrollOffset(const float InScrollOffsetDelta, bool RefreshList = false);

	virtual FChildren* GetChildren() override;
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	virtual bool SupportsKeyboardFocus() const override { return true; }

protected:
	void ConstructChildren(const TAttribute<float>& InItemHeight);
	/** Scrolls so that InScrollOffset items lie above the view; how far the view moved, in items. */
	virtual float ScrollTo(float InScrollOffset);
	float GetItemHeight() const;
	/** How many items fit in the view, counting a row cut off at an edge by its visible part. */
	virtual float GetNumLiveWidgets() const;
	virtual int32 GetNumItemsBeingObserved() const = 0;
	/** The rows are placed again at the next tick, though the items did not change. */
	void RequestLayoutRefresh();

	/** Makes the rows of the items from FirstIndex to LastIndex, reusing the rows of items still among them. */
	virtual void ReGenerateItems(int32 FirstIndex, int32 LastIndex) = 0;
	/** Forgets every row, so that ReGenerateItems makes all of them anew. */
	virtual void DiscardAllRows() = 0;
	/**
	 * Moves the scroll offset so that a requested item comes into view; called before the rows are made.
	 * Lists without such requests do nothing.
	 */
	virtual void ScrollRequestedItemIntoView() {}
	/** Scrolls the item at ItemIndex into view: the least distance when navigating onto a row at the view's edge, else centred. */
	void ScrollIndexIntoView(int32 ItemIndex, bool bNavigating);
	void UpdateIfNeeded();

	TSharedPtr<SListPanel> ItemsPanel;
	TAttribute<ESelectionMode::Type> SelectionMode;
	bool bItemsNeedRefresh;
	double DesiredScrollOffset;

private:
	TAttribute<float> ItemHeight;
	/** The size the list was last laid out at; zero while none is known. */
	FVector2D ViewSize;
	bool bIsRegenerating;
};
