#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

/**
 * The panel of a list that holds its generated rows, one under the other, and what a front end needs to
 * place them: how many items the list has, how long a row is, how many fit in the view.
 */
class SLATE_API SListPanel : public SPanel
{
public:
	class FSlot : public TSlotBase<FSlot>
	{
	};

	SLATE_BEGIN_ARGS(SListPanel)
		: _ItemHeight(16.f)
	{
	}
	SLATE_ATTRIBUTE(float, ItemHeight)
	SLATE_END_ARGS()

	SListPanel();
	void Construct(const FArguments& InArgs) { ItemHeight = InArgs._ItemHeight; }

	virtual FChildren* GetChildren() override { return &Children; }
	FSlot& AddSlot(int32 InsertAtIndex = INDEX_NONE);
	void ClearItems() { Children.Empty(); }
	int32 GetNumItems() const { return Children.Num(); }

	void SetItemHeight(TAttribute<float> Height) { ItemHeight = Height; }
	float GetItemHeight() const { return ItemHeight.Get(); }

	/** What the list's last layout gave: all its items, and how many of them fit in its view. */
	void SetListLayout(int32 InNumListItems, float InLinesInView)
	{
		NumListItems = InNumListItems;
		LinesInView = InLinesInView;
	}
	int32 GetNumListItems() const { return NumListItems; }
	float GetLinesInView() const { return LinesInView; }

private:
	TPanelChildren<FSlot> Children;
	TAttribute<float> ItemHeight;
	int32 NumListItems;
	float LinesInView;
};
