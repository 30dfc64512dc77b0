// Widget selectors: how the console, scripts and tests name a widget as a user points at one.
//
// A word is the text the widget shows; key=value words narrow the search: type=SComboButton,
// text="OK", hint="Search", in="Details" (a window's title, or "menu" for the open menus),
// near="LeftHand" (in the smallest panel holding that text, as a row of the details view), index=2
// (the second match).
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

class SWindow;

struct SLATEDRIVER_API FWidgetSelector
{
	FString Type;
	TOptional<FString> Text;
	TOptional<FString> Hint;
	FString Window;
	TOptional<FString> Near;
	int32 Index = 1;

	/** Reads selector words; false, with why, for a word it does not know or a bad index. */
	static bool Parse(const TArray<FString>& Words, FWidgetSelector& OutSelector, FString& OutError);

	/** The selector as it would be typed again. */
	FString Describe() const;

	/** The widget the selector names in the open windows and menus; null, with why, when there is none. */
	TSharedPtr<SWidget> Find(FString& OutError) const;

	/** Whether the widget itself fits the type, text and hint. */
	bool Matches(const TSharedRef<SWidget>& Widget) const;
};

namespace WidgetQueries
{
	/** The widget's ancestors, nearest first, in whichever open window or menu holds it. */
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> GetAncestors(const TSharedRef<SWidget>& Widget);

	/**
	 * What a click on the found widget acts on when a command needs a kind of widget: the widget, or the
	 * nearest ancestor of the kind (the combo button around its caption), or the first one inside it.
	 */
	SLATEDRIVER_API TSharedPtr<SWidget> ResolveTo(const TSharedRef<SWidget>& Widget, const TArray<const TCHAR*>& Types);

	/** Whether the open window or menu is a menu rather than a top-level window. */
	SLATEDRIVER_API bool IsMenuRoot(const TSharedRef<SWidget>& Root);

	/**
	 * Whether the window's title is Title, letter case aside, with or without the "*" after it that marks
	 * unsaved changes in what the window shows.
	 */
	SLATEDRIVER_API bool HasWindowTitle(const SWindow& Window, const FString& Title);
}
