#pragma once

#include "CoreMinimal.h"

class SWidget;
class SWindow;

/** An open menu: its content shown in a pop-up window that the application owns until the menu is dismissed. */
class IMenu
{
public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnMenuDismissed, TSharedRef<IMenu>);

	virtual ~IMenu() = default;

	/** The window of the widget that opened the menu. */
	virtual TSharedPtr<SWindow> GetParentWindow() const = 0;
	/** The pop-up window that shows the menu. */
	virtual TSharedPtr<SWindow> GetOwnedWindow() const = 0;
	virtual TSharedPtr<SWidget> GetContent() const = 0;
	/** The widget that opened the menu. */
	virtual TSharedPtr<SWidget> GetParentWidget() const = 0;
	virtual FOnMenuDismissed& GetOnMenuDismissed() = 0;
	/** Closes the menu and every menu opened from it. */
	virtual void Dismiss() = 0;
	virtual bool IsDismissed() const = 0;
};
