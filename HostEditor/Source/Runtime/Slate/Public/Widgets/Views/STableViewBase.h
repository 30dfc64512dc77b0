#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SListPanel;

/**
 * What every list has: a panel of rows made from the list's items. The rows are made lazily: a refresh
 * request marks them stale, and they are made again at the next tick, or as soon as anyone asks for
 * the list's children. The engine makes rows only for the items in view; the host makes them all.
 */
class SLATE_API STableViewBase : public SCompoundWidget
{
public:
	STableViewBase();
	virtual ~STableViewBase();

	/** The rows are made again from the items before they are next shown or asked for. */
	virtual void RequestListRefresh();
	/** Throws every row away and makes all of them again. */
	virtual void RebuildList();
	virtual int32 GetNumItemsBeingObserved() const = 0;
	bool IsPendingRefresh() const { return bItemsNeedRefresh; }
	int32 GetNumGeneratedChildren() const;

	virtual FChildren* GetChildren() override;
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime) override;
	virtual bool SupportsKeyboardFocus() const override { return true; }

protected:
	void ConstructChildren();
	/** Makes the rows for the current items, reusing the rows of items that are still there. */
	virtual void ReGenerateItems() = 0;
	/** Forgets every row, so that ReGenerateItems makes all of them anew. */
	virtual void DiscardAllRows() = 0;
	void UpdateIfNeeded();

	TSharedPtr<SListPanel> ItemsPanel;
	TAttribute<ESelectionMode::Type> SelectionMode;
	bool bItemsNeedRefresh;

private:
	bool bIsRegenerating;
};
