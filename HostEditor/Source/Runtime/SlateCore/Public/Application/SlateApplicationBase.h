#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

struct FKeyEvent;
struct FKey;
class SWidget;
class SWindow;

/** What the widgets of this module need from the application, which lives in the Slate module. */
class SLATECORE_API FSlateApplicationBase
{
public:
	static bool IsInitialized() { return CurrentBaseApplication != nullptr; }
	static FSlateApplicationBase& Get()
	{
		check(CurrentBaseApplication);
		return *CurrentBaseApplication;
	}

	virtual ~FSlateApplicationBase() = default;

	virtual TSharedPtr<SWidget> GetKeyboardFocusedWidget() const = 0;
	virtual void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy) = 0;
	virtual EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const = 0;
	virtual EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const = 0;
	virtual EUINavigationAction GetNavigationActionForKey(const FKey& InKey) const = 0;

protected:
	FSlateApplicationBase() = default;

	static FSlateApplicationBase* CurrentBaseApplication;
};
