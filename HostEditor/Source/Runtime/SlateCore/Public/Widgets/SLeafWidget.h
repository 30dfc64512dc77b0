#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

/** A widget without children. */
class SLATECORE_API SLeafWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &FNoChildren::NoChildrenInstance; }

protected:
	SLeafWidget() = default;
};
