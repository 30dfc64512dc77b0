#pragma once

#include "CoreMinimal.h"

class SWidget;
class SWindow;

/**
 * The widgets from a window down to one widget, the way events travel. The engine keeps each widget's
 * arranged geometry too; the host lays nothing out, so the path holds the widgets alone.
 */
class SLATECORE_API FWidgetPath
{
public:
	FWidgetPath() = default;
	FWidgetPath(TSharedPtr<SWindow> InTopLevelWindow, const TArray<TSharedRef<SWidget>>& InWidgets);

	bool IsValid() const { return Widgets.Num() > 0; }
	TSharedRef<SWidget> GetLastWidget() const;
	TSharedRef<SWindow> GetWindow() const;
	bool ContainsWidget(const SWidget* WidgetToFind) const;

	/** The window first, the target last. */
	TArray<TSharedRef<SWidget>> Widgets;
	TSharedPtr<SWindow> TopLevelWindow;
};
