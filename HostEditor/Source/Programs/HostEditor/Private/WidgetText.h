// Widget trees as text, for the host's console.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

namespace WidgetText
{
	/** The texts, check states and enabled state of a widget and everything under it, on one line. */
	FString DescribeInline(const TSharedRef<SWidget>& Root);
}
