#pragma once

#include "CoreMinimal.h"

struct FSlateBrush;

/** The look of one kind of widget, kept in style sets under a name and looked up by its type. */
struct SLATECORE_API FSlateWidgetStyle
{
	FSlateWidgetStyle() = default;
	virtual ~FSlateWidgetStyle() = default;

	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const {}
	virtual const FName GetTypeName() const = 0;
};
