#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

/** A widget made of one child widget, usually a tree built in Construct and put into ChildSlot. */
class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &ChildSlot; }

protected:
	SCompoundWidget();
	virtual ~SCompoundWidget();

	FCompoundWidgetOneChildSlot ChildSlot;
};
