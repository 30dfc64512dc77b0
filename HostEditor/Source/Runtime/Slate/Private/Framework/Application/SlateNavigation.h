// Where a navigation moves keyboard focus. Tab order walks the widget tree as the engine's focus path
// search does; the arrows stand in for the engine's hit-test grid, which the host has no geometry for,
// with the places its panels give their children.
#pragma once

#include "CoreMinimal.h"
#include "Input/NavigationReply.h"
#include "Types/SlateEnums.h"

class SWidget;

namespace SlateNavigation
{
	/** Whether a navigation may end on the widget: enabled and able to take keyboard focus. */
	bool IsFocusable(const SWidget& Widget);

	/**
	 * Next or Previous from the end of the focus path (window first): the next focusable widget of the
	 * tree after (before) the focused one. Nothing wraps around unless the rule widget asks for it;
	 * null when focus cannot move.
	 */
	TSharedPtr<SWidget> FindNextFocusedWidget(const TArray<TSharedRef<SWidget>>& FocusPath, EUINavigation Type, const FNavigationReply& Reply, const SWidget* RuleWidget);

	/**
	 * The nearest focusable widget of the window in a direction from the focused one, among those in line
	 * with it; null when there is none. A reply other than Escape keeps the search inside its handler.
	 */
	TSharedPtr<SWidget> FindFocusableWidgetInDirection(const TSharedRef<SWidget>& Window, const TSharedRef<SWidget>& Focused, EUINavigation Direction, const FNavigationReply& Reply);
}
