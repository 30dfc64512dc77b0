#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

/** The panel of a list that holds its generated rows, one under the other. */
class SLATE_API SListPanel : public SPanel
{
public:
	class FSlot : public TSlotBase<FSlot>
	{
	};

	SLATE_BEGIN_ARGS(SListPanel)
	{
	}
	SLATE_END_ARGS()

	SListPanel();
	void Construct(const FArguments& InArgs) {}

	virtual FChildren* GetChildren() override { return &Children; }
	FSlot& AddSlot(int32 InsertAtIndex = INDEX_NONE);
	void ClearItems() { Children.Empty(); }
	int32 GetNumItems() const { return Children.Num(); }

private:
	TPanelChildren<FSlot> Children;
};
