// The application: the open windows and menus, keyboard focus, and the routing of input to widgets.
//
// Keyboard focus goes to a widget that supports it, is enabled and visible, and sits in an open window;
// asked to focus a widget that does not support focus, the application focuses the nearest of its
// parents that does. Any other request is refused and focus stays where it was. When focus moves, the
// widget that had it learns first (OnFocusLost), then the one that gets it (OnFocusReceived).
//
// Key and character events go to the focused widget and bubble up through its parents until one
// handles them; disabled widgets are passed over. A focusable widget that leaves a navigation key
// (arrows, Tab) to the base class asks for a navigation: the focus path hears OnNavigation from the
// focused widget up, and focus moves as the first answer other than Escape (or the window) says, to
// the next widget in Tab order (which does not wrap around at the window's end) or the next one in the
// arrow's direction. Escape that nothing in a menu handles closes every menu, as the engine's menu
// stack does.
//
// Pointer events travel a widget path (window first, target last) and bubble from the target up,
// passing over disabled and hit-test-invisible widgets. A press outside the open menus closes them,
// unless it is on the widget that opened the menu, which then decides itself. After a press keyboard
// focus goes where the handling widget's reply asks, else to the deepest focusable widget on the path.
#pragma once

#include "CoreMinimal.h"
#include "Application/SlateApplicationBase.h"
#include "Framework/Application/IMenu.h"
#include "Framework/Application/MenuStack.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/WidgetPath.h"
#include "Widgets/SWindow.h"

class SLATE_API FSlateApplication : public FSlateApplicationBase
{
public:
	static void Create();
	/** Closes every menu and window and ends the application. */
	static void Shutdown(bool bShutdownPlatform = true);
	static bool IsInitialized() { return CurrentApplication != nullptr; }
	static FSlateApplication& Get()
	{
		check(CurrentApplication);
		return *CurrentApplication;
	}

	virtual ~FSlateApplication();

	TSharedRef<SWindow> AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately = true);
	virtual void RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy) override;
	void DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy);
	/** The open windows other than menus, in the order they were added. */
	const TArray<TSharedRef<SWindow>>& GetTopLevelWindows() const { return SlateWindows; }
	/** The open windows including menus. */
	TArray<TSharedRef<SWindow>> GetInteractiveTopLevelWindows() const;
	/** The open window (menus included) that holds the widget, if any. */
	TSharedPtr<SWindow> FindWidgetWindow(TSharedRef<const SWidget> InWidget) const;
	/** The path from the widget's open window down to it; false when the widget is in no open window. */
	bool FindPathToWidget(TSharedRef<const SWidget> InWidget, FWidgetPath& OutWidgetPath, EVisibility VisibilityFilter = EVisibility::Visible) const;

	virtual TSharedPtr<SWidget> GetKeyboardFocusedWidget() const override;
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const { return GetKeyboardFocusedWidget(); }
	/** Moves keyboard focus; a null widget clears it. False when the widget cannot take focus. */
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	bool SetUserFocus(uint32 InUserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly)
	{
		return SetKeyboardFocus(WidgetToFocus, ReasonFocusIsChanging);
	}
	void ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearUserFocus(uint32 InUserIndex, const EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly) { ClearKeyboardFocus(ReasonFocusIsChanging); }
	bool HasFocusedDescendants(const TSharedRef<const SWidget>& Widget) const { return Widget->HasFocusedDescendants(); }
	/** Whether SetKeyboardFocus would accept the widget now. */
	bool CanReceiveKeyboardFocus(const TSharedRef<const SWidget>& Widget) const;

	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent);
	FReply RoutePointerDownEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent);
	FReply RoutePointerUpEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent);
	FReply RoutePointerDoubleClickEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent);
	FModifierKeysState GetModifierKeys() const { return FModifierKeysState(); }
	virtual EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const override;
	virtual EUINavigationAction GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const override;
	virtual EUINavigationAction GetNavigationActionForKey(const FKey& InKey) const override;

	/** Opens InContent in a pop-up window, on top of the menus already open. */
	TSharedPtr<IMenu> PushMenu(const TSharedRef<SWidget>& InParentWidget, const FWidgetPath& InOwnerPath, const TSharedRef<SWidget>& InContent, const FVector2D& SummonLocation, const FPopupTransitionEffect& TransitionEffect, const bool bFocusImmediately = true);
	void DismissMenu(const TSharedPtr<IMenu>& InFromMenu);
	void DismissMenuByWidget(const TSharedRef<SWidget>& InWidgetInMenu);
	void DismissAllMenus();
	bool AnyMenusVisible() const { return MenuStack.Num() > 0; }
	/** The menu whose window holds the widget, if any. */
	TSharedPtr<IMenu> FindMenuInWidgetPath(const FWidgetPath& InWidgetPath) const;
	/** The open menus, the first opened first. */
	TArray<TSharedRef<IMenu>> GetOpenMenus() const;

	/** One frame: widgets tick (lists build their rows), focus left in a closed window is cleared. */
	void Tick();
	double GetCurrentTime() const { return CurrentTime; }
	float GetDeltaTime() const { return DeltaTime; }

private:
	friend class FHostMenu;

	FSlateApplication();

	TSharedPtr<SWidget> FindRootWidget(const SWidget& Widget) const;
	bool IsWindowOpen(const SWidget* Window) const;
	bool IsInOpenWindow(const SWidget& Widget) const;
	void ChangeFocus(const TSharedPtr<SWidget>& NewFocus, EFocusCause Cause);
	/** Applies the focus and navigation requests of a handled event. */
	void ProcessReply(const FReply& Reply);
	void ProcessNavigation(const FReply& Reply);
	/** The focused widget and its parents, nearest first; empty when focus is not in an open window. */
	TArray<TSharedRef<SWidget>> GetFocusPath() const;
	template<typename HandlerType>
	FReply RouteAlongFocusPath(HandlerType&& Handler);
	template<typename HandlerType>
	FReply RouteAlongWidgetPath(const FWidgetPath& WidgetsUnderPointer, HandlerType&& Handler);
	bool IsPathHitTestable(const FWidgetPath& WidgetsUnderPointer) const;
	void DismissMenusOutside(const FWidgetPath& WidgetsUnderPointer);
	void DismissMenuAt(int32 StackIndex);
	void TickWidget(const TSharedRef<SWidget>& Widget);

	static FSlateApplication* CurrentApplication;

	TArray<TSharedRef<SWindow>> SlateWindows;
	TArray<TSharedRef<class FHostMenu>> MenuStack;
	TWeakPtr<SWidget> FocusedWidget;
	double CurrentTime;
	float DeltaTime;
};
