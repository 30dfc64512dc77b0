/*
 * Runs a Slate application for the host: a single instance holding the top-level windows, a stack
 * of popup menus and one weakly held keyboard-focused widget. Key and character events travel the
 * focus path from the focused widget up to its window. Pointer events travel a hit-tested widget
 * path from its deepest widget up. Handlers' replies go to ProcessReply, which can move focus and
 * start navigation, and every focus change passes through ChangeFocus so that lost and received
 * notices stay paired. Each menu has its own window; dismissing one first dismisses every menu
 * above it and then restores the focus held before it opened.
 */
#include "Framework/Application/SlateApplication.h"

#include "InputCoreTypes.h"
#include "Modules/ModuleManager.h"
#include "SlateNavigation.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

// One open popup menu: its own window and content, weak links to the widget and window it was
// opened from, and the focus held before it opened. MenuStack owns it, and only DismissMenuAt sets
// bDismissed.
class FHostMenu : public IMenu, public TSharedFromThis<FHostMenu>
{
public:
	FHostMenu(const TSharedRef<SWidget>& InParentWidget, const TSharedPtr<SWindow>& InParentWindow, const TSharedRef<SWidget>& InContent, const TSharedRef<SWindow>& InWindow, const TWeakPtr<SWidget>& InFocusBeforeOpening)
		: ParentWidget(InParentWidget)
		, ParentWindow(InParentWindow)
		, Content(InContent)
		, Window(InWindow)
		, FocusBeforeOpening(InFocusBeforeOpening)
	{
	}

	virtual TSharedPtr<SWindow> GetParentWindow() const override { return ParentWindow.Pin(); }
	virtual TSharedPtr<SWindow> GetOwnedWindow() const override { return Window; }
	virtual TSharedPtr<SWidget> GetContent() const override { return Content; }
	virtual TSharedPtr<SWidget> GetParentWidget() const override { return ParentWidget.Pin(); }
	virtual FOnMenuDismissed& GetOnMenuDismissed() override { return OnMenuDismissed; }
	// Goes through the application so that menus above this one close too. Does nothing once
	// dismissed or when no application is initialized.
	virtual void Dismiss() override
	{
		if (!bDismissed && FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().DismissMenu(AsShared());
		}
	}
	virtual bool IsDismissed() const override { return bDismissed; }

	TWeakPtr<SWidget> ParentWidget;
	TWeakPtr<SWindow> ParentWindow;
	TSharedRef<SWidget> Content;
	TSharedRef<SWindow> Window;
	TWeakPtr<SWidget> FocusBeforeOpening;
	FOnMenuDismissed OnMenuDismissed;
	bool bDismissed = false;
};

namespace
{
	/** The topmost ancestor of a widget (the widget itself when it has no parent). */
	const SWidget* FindRoot(const SWidget& Widget)
	{
		// The result is only ever compared by address with window objects, to learn which window,
		// if any, holds the widget.
		const SWidget* Current = &Widget;
		TSharedPtr<SWidget> Parent = Current->GetParentWidget();
		while (Parent.IsValid())
		{
			Current = Parent.Get();
			Parent = Current->GetParentWidget();
		}
		return Current;
	}

	// The widget and every ancestor up to the root must be visible, so one invisible panel hides
	// everything below it.
	bool IsVisibleInTree(const SWidget& Widget)
	{
		if (!Widget.GetVisibility().IsVisible())
		{
			return false;
		}
		for (TSharedPtr<SWidget> Ancestor = Widget.GetParentWidget(); Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
		{
			if (!Ancestor->GetVisibility().IsVisible())
			{
				return false;
			}
		}
		return true;
	}

	// Returns an empty array when GetChildren gives null. SNullWidget::NullWidget placeholders are
	// skipped, so ticking never visits them.
	TArray<TSharedRef<SWidget>> GetChildrenOf(SWidget& Widget)
	{
		TArray<TSharedRef<SWidget>> Result;
		if (FChildren* Children = Widget.GetChildren())
		{
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				TSharedRef<SWidget> Child = Children->GetChildAt(Index);
				if (Child != SNullWidget::NullWidget)
				{
					Result.Add(Child);
				}
			}
		}
		return Result;
	}
}

// The single instance, set by Create and cleared by Shutdown, and CurrentBaseApplication always
// points to the same object.
FSlateApplication* FSlateApplication::CurrentApplication = nullptr;

// Tick advances CurrentTime by the fixed DeltaTime of 1/60 s rather than by measured time.
FSlateApplication::FSlateApplication()
	: CurrentTime(0.0)
	, DeltaTime(1.f / 60.f)
{
}

FSlateApplication::~FSlateApplication() = default;

void FSlateApplication::Create()
{
	// Only one application may exist, so a second Create while one is live trips the check.
	check(!IsInitialized());
	CurrentApplication = new FSlateApplication();
	CurrentBaseApplication = CurrentApplication;
}

void FSlateApplication::Shutdown(bool bShutdownPlatform)
{
	FSlateApplication* Application = CurrentApplication;
	if (Application == nullptr)
	{
		return;
	}
	// Nothing is told that it loses focus: the widgets' owners may be going away too.
	Application->FocusedWidget.Reset();
	// Menus close first, while the windows they were opened from still exist. Their dismissal may
	// restore focus, which is why FocusedWidget is reset again below.
	Application->DismissAllMenus();
	// Destroys from the last window backward, and each DestroyWindowImmediately call removes that
	// window from SlateWindows.
	while (Application->SlateWindows.Num() > 0)
	{
		// Reset before each destroy so that DestroyWindowImmediately finds no focus to clear and
		// sends no OnFocusLost.
		Application->FocusedWidget.Reset();
		Application->DestroyWindowImmediately(Application->SlateWindows.Last());
	}
	CurrentApplication = nullptr;
	CurrentBaseApplication = nullptr;
	delete Application;
}

TSharedRef<SWindow> FSlateApplication::AddWindow(TSharedRef<SWindow> InSlateWindow, const bool bShowImmediately)
{
	// A window already in the list is not added a second time.
	if (!SlateWindows.Contains(InSlateWindow))
	{
		SlateWindows.Add(InSlateWindow);
	}
	return InSlateWindow;
}

void FSlateApplication::RequestDestroyWindow(TSharedRef<SWindow> WindowToDestroy)
{
	// The host has no frame in flight to finish first, so the window goes at once.
	DestroyWindowImmediately(WindowToDestroy);
}

void FSlateApplication::DestroyWindowImmediately(TSharedRef<SWindow> WindowToDestroy)
{
	// Menu windows are not in SlateWindows. Destroying one dismisses that menu and every menu
	// above it, then returns.
	for (int32 Index = 0; Index < MenuStack.Num(); ++Index)
	{
		if (MenuStack[Index]->Window == WindowToDestroy)
		{
			DismissMenuAt(Index);
			return;
		}
	}
	const int32 WindowIndex = SlateWindows.Find(WindowToDestroy);
	// A window that is unknown or already destroyed is ignored, so a second destroy does nothing.
	if (WindowIndex == INDEX_NONE)
	{
		return;
	}
	SlateWindows.RemoveAt(WindowIndex);

	// Menus opened from the window close with it.
	for (int32 Index = MenuStack.Num() - 1; Index >= 0; --Index)
	{
		// DismissMenuAt runs dismissal callbacks that can change the stack, so the index is
		// rechecked before use.
		if (Index < MenuStack.Num())
		{
			TSharedPtr<SWidget> Anchor = MenuStack[Index]->ParentWidget.Pin();
			// A menu whose anchor widget is gone closes as well. Otherwise the anchor's root shows
			// whether the menu was opened from this window.
			if (!Anchor.IsValid() || FindRoot(*Anchor) == &WindowToDestroy.Get())
			{
				DismissMenuAt(Index);
			}
		}
	}

	// Focus inside the window is cleared, with the usual OnFocusLost, before the window is told it
	// is being destroyed.
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (Focused.IsValid() && FindRoot(*Focused) == &WindowToDestroy.Get())
	{
		ChangeFocus(nullptr, EFocusCause::Cleared);
	}
	WindowToDestroy->NotifyWindowBeingDestroyed();
}

// Ordinary windows come first, then menu windows from the bottom of the stack up. The result is a
// copy, so callers may open or close windows while they iterate it.
TArray<TSharedRef<SWindow>> FSlateApplication::GetInteractiveTopLevelWindows() const
{
	TArray<TSharedRef<SWindow>> Windows = SlateWindows;
	for (const TSharedRef<FHostMenu>& Menu : MenuStack)
	{
		Windows.Add(Menu->Window);
	}
	return Windows;
}

// The comparison is by address, so any widget can be passed in. Both ordinary windows and menu
// windows count as open.
bool FSlateApplication::IsWindowOpen(const SWidget* Window) const
{
	return SlateWindows.ContainsByPredicate([Window](const TSharedRef<SWindow>& Open)
			   { return &Open.Get() == Window; }) ||
		   MenuStack.ContainsByPredicate([Window](const TSharedRef<FHostMenu>& Menu)
			   { return &Menu->Window.Get() == Window; });
}

// A widget is in an open window only when its topmost ancestor is one, so a detached subtree, with
// some other root, gives false.
bool FSlateApplication::IsInOpenWindow(const SWidget& Widget) const
{
	return IsWindowOpen(FindRoot(Widget));
}

// Null when the widget's root is not an open window or menu window.
TSharedPtr<SWindow> FSlateApplication::FindWidgetWindow(TSharedRef<const SWidget> InWidget) const
{
	const SWidget* Root = FindRoot(*InWidget);
	for (const TSharedRef<SWindow>& Window : GetInteractiveTopLevelWindows())
	{
		if (&Window.Get() == Root)
		{
			return Window;
		}
	}
	return nullptr;
}

// Walks up through the parents and inserts each at the front, so Widgets[0] is the window and the
// last entry is InWidget.
bool FSlateApplication::FindPathToWidget(TSharedRef<const SWidget> InWidget, FWidgetPath& OutWidgetPath, EVisibility VisibilityFilter) const
{
	TSharedPtr<SWindow> Window = FindWidgetWindow(InWidget);
	if (!Window.IsValid())
	{
		return false;
	}
	TArray<TSharedRef<SWidget>> Widgets;
	for (TSharedPtr<SWidget> Current = ConstCastSharedRef<SWidget>(InWidget); Current.IsValid(); Current = Current->GetParentWidget())
	{
		Widgets.Insert(Current.ToSharedRef(), 0);
	}
	OutWidgetPath = FWidgetPath(Window, Widgets);
	return true;
}

TSharedPtr<SWidget> FSlateApplication::GetKeyboardFocusedWidget() const
{
	return FocusedWidget.Pin();
}

// A widget in a closed window or under an invisible panel is refused even when it supports focus.
bool FSlateApplication::CanReceiveKeyboardFocus(const TSharedRef<const SWidget>& Widget) const
{
	return Widget->SupportsKeyboardFocus() && Widget->IsEnabled() && IsVisibleInTree(*Widget) && IsInOpenWindow(*Widget);
}

bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	// A null target clears focus and still counts as success.
	if (!OptionalWidgetToFocus.IsValid())
	{
		ClearKeyboardFocus(ReasonFocusIsChanging);
		return true;
	}
	// As the engine focuses the deepest widget of the path to it that supports focus.
	TSharedPtr<SWidget> Target = OptionalWidgetToFocus;
	while (Target.IsValid() && !Target->SupportsKeyboardFocus())
	{
		Target = Target->GetParentWidget();
	}
	// Returns false, with focus unchanged, when no widget up the chain supports focus or the one
	// found is disabled, invisible or outside an open window. For example, a label inside a
	// focusable button tries the button.
	if (!Target.IsValid() || !CanReceiveKeyboardFocus(Target.ToSharedRef()))
	{
		return false;
	}
	ChangeFocus(Target, ReasonFocusIsChanging);
	return true;
}

void FSlateApplication::ClearKeyboardFocus(const EFocusCause ReasonFocusIsChanging)
{
	ChangeFocus(nullptr, ReasonFocusIsChanging);
}

// Every focus change goes through here. A request for the widget already focused is dropped, so a
// no-op sends no lost and received pair.
void FSlateApplication::ChangeFocus(const TSharedPtr<SWidget>& NewFocus, EFocusCause Cause)
{
	TSharedPtr<SWidget> OldFocus = FocusedWidget.Pin();
	if (OldFocus == NewFocus)
	{
		return;
	}
	// Focus moves before anyone is told, so that a handler that moves it again wins.
	FocusedWidget = NewFocus;
	if (OldFocus.IsValid())
	{
		OldFocus->OnFocusLost(FFocusEvent(Cause));
	}
	// If OnFocusLost has already moved focus elsewhere, the new widget is not told it received
	// focus. Its reply is processed, so it can hand focus on.
	if (NewFocus.IsValid() && FocusedWidget.Pin() == NewFocus)
	{
		ProcessReply(NewFocus->OnFocusReceived(FGeometry(), FFocusEvent(Cause)));
	}
}

// Focus requests run before navigation, so navigation starts from whatever focus the reply just
// set.
void FSlateApplication::ProcessReply(const FReply& Reply)
{
	if (Reply.ShouldSetUserFocus())
	{
		SetKeyboardFocus(Reply.GetUserFocusRecepient(), Reply.GetFocusCause());
	}
	else if (Reply.ShouldReleaseUserFocus())
	{
		ClearKeyboardFocus(Reply.GetFocusCause());
	}
	// Navigation runs when the reply names either a destination or a direction.
	if (Reply.GetNavigationDestination().IsValid() || Reply.GetNavigationType() != EUINavigation::Invalid)
	{
		ProcessNavigation(Reply);
	}
}

void FSlateApplication::ProcessNavigation(const FReply& Reply)
{
	// An explicit destination skips the walk along the path.
	if (TSharedPtr<SWidget> Destination = Reply.GetNavigationDestination())
	{
		SetKeyboardFocus(Destination, EFocusCause::Navigation);
		return;
	}
	// The focus path, nearest first; each widget on it may claim the navigation, the window decides last.
	const TArray<TSharedRef<SWidget>> Path = GetFocusPath();
	// With nothing focused, or focus outside an open window, there is nothing to navigate from.
	if (Path.Num() == 0)
	{
		return;
	}
	const FNavigationEvent NavigationEvent(GetModifierKeys(), 0, Reply.GetNavigationType(), Reply.GetNavigationGenesis());
	for (int32 Index = 0; Index < Path.Num(); ++Index)
	{
		const TSharedRef<SWidget>& Widget = Path[Index];
		if (!Widget->IsEnabled())
		{
			continue;
		}
		FNavigationReply NavigationReply = Widget->OnNavigation(FGeometry(), NavigationEvent);
		NavigationReply.SetHandler(Widget);
		const bool bIsLast = Index == Path.Num() - 1;
		// An Escape reply hands the event up to the parent. The last widget on the path is not
		// skipped this way, so its rule is the one applied.
		if (NavigationReply.GetBoundaryRule() == EUINavigationRule::Escape && !bIsLast)
		{
			continue;
		}
		TSharedPtr<SWidget> Destination;
		switch (NavigationReply.GetBoundaryRule())
		{
			case EUINavigationRule::Explicit:
				Destination = NavigationReply.GetFocusRecipient();
				break;
			case EUINavigationRule::Custom:
				if (NavigationReply.GetFocusDelegate().IsBound())
				{
					Destination = NavigationReply.GetFocusDelegate().Execute(NavigationEvent.GetNavigationType());
				}
				break;
			default:
			{
				const EUINavigation Type = NavigationEvent.GetNavigationType();
				if (Type == EUINavigation::Next || Type == EUINavigation::Previous)
				{
					// SlateNavigation takes the path root first, so the nearest-first path is
					// reversed: [Focused, Panel, Window] becomes [Window, Panel, Focused].
					TArray<TSharedRef<SWidget>> WindowFirst;
					for (int32 Level = Path.Num() - 1; Level >= 0; --Level)
					{
						WindowFirst.Add(Path[Level]);
					}
					Destination = SlateNavigation::FindNextFocusedWidget(WindowFirst, Type, NavigationReply, &Widget.Get());
				}
				else
				{
					// Other directions ask SlateNavigation for a widget in that direction, given
					// the root window and the focused widget.
					Destination = SlateNavigation::FindFocusableWidgetInDirection(Path.Last(), Path[0], Type, NavigationReply);
				}
				break;
			}
		}
		if (Destination.IsValid())
		{
			SetKeyboardFocus(Destination, EFocusCause::Navigation);
		}
		// Returns after the first enabled widget that did not escape, whether or not a destination
		// was found, so no further ancestor is asked.
		return;
	}
}

// Arrows map to their directions. Any other key, apart from Tab, gives Invalid, which ProcessReply
// treats as no navigation.
EUINavigation FSlateApplication::GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const
{
	const FKey Key = InKeyEvent.GetKey();
	if (Key == EKeys::Left)
	{
		return EUINavigation::Left;
	}
	if (Key == EKeys::Right)
	{
		return EUINavigation::Right;
	}
	if (Key == EKeys::Up)
	{
		return EUINavigation::Up;
	}
	if (Key == EKeys::Down)
	{
		return EUINavigation::Down;
	}
	// Tab with Ctrl, Alt or Command stays free for shortcuts.
	if (Key == EKeys::Tab && !InKeyEvent.IsControlDown() && !InKeyEvent.IsAltDown() && !InKeyEvent.IsCommandDown())
	{
		return InKeyEvent.IsShiftDown() ? EUINavigation::Previous : EUINavigation::Next;
	}
	return EUINavigation::Invalid;
}

EUINavigationAction FSlateApplication::GetNavigationActionFromKey(const FKeyEvent& InKeyEvent) const
{
	return GetNavigationActionForKey(InKeyEvent.GetKey());
}

// Enter and SpaceBar accept and Escape goes back. Every other key gives Invalid.
EUINavigationAction FSlateApplication::GetNavigationActionForKey(const FKey& InKey) const
{
	if (InKey == EKeys::Enter || InKey == EKeys::SpaceBar)
	{
		return EUINavigationAction::Accept;
	}
	if (InKey == EKeys::Escape)
	{
		return EUINavigationAction::Back;
	}
	return EUINavigationAction::Invalid;
}

// The focused widget comes first, then each ancestor up to the window. The path is empty when
// nothing is focused or its window is closed, so stale focus receives no events.
TArray<TSharedRef<SWidget>> FSlateApplication::GetFocusPath() const
{
	TArray<TSharedRef<SWidget>> Path;
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (!Focused.IsValid() || !IsInOpenWindow(*Focused))
	{
		return Path;
	}
	for (TSharedPtr<SWidget> Current = Focused; Current.IsValid(); Current = Current->GetParentWidget())
	{
		Path.Add(Current.ToSharedRef());
	}
	return Path;
}

template<typename HandlerType>
FReply FSlateApplication::RouteAlongFocusPath(HandlerType&& Handler)
{
	// The path holds every widget on it alive while handlers run.
	const TArray<TSharedRef<SWidget>> Path = GetFocusPath();
	for (const TSharedRef<SWidget>& Widget : Path)
	{
		// Disabled widgets are passed over, but their ancestors still get the event, and the first
		// handled reply stops the walk.
		if (!Widget->IsEnabled())
		{
			continue;
		}
		FReply Reply = Handler(*Widget);
		if (Reply.IsEventHandled())
		{
			return Reply;
		}
	}
	return FReply::Unhandled();
}

// Key-down events go to the focus path first. If no widget handles them, Escape closes every menu,
// but only when focus sits inside a menu window.
bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	const FReply Reply = RouteAlongFocusPath([&InKeyEvent](SWidget& Widget)
		{ return Widget.OnKeyDown(FGeometry(), InKeyEvent); });
	if (Reply.IsEventHandled())
	{
		ProcessReply(Reply);
		return true;
	}
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	const SWidget* FocusedRoot = Focused.IsValid() ? FindRoot(*Focused) : nullptr;
	const bool bFocusInMenu = MenuStack.ContainsByPredicate([FocusedRoot](const TSharedRef<FHostMenu>& Menu)
		{ return &Menu->Window.Get() == FocusedRoot; });
	if (InKeyEvent.GetKey() == EKeys::Escape && bFocusInMenu)
	{
		DismissAllMenus();
		return true;
	}
	return false;
}

// Unlike key-down, the reply goes to ProcessReply whether or not it was handled.
bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	const FReply Reply = RouteAlongFocusPath([&InKeyEvent](SWidget& Widget)
		{ return Widget.OnKeyUp(FGeometry(), InKeyEvent); });
	ProcessReply(Reply);
	return Reply.IsEventHandled();
}

bool FSlateApplication::ProcessKeyCharEvent(const FCharacterEvent& InCharacterEvent)
{
	const FReply Reply = RouteAlongFocusPath([&InCharacterEvent](SWidget& Widget)
		{ return Widget.OnKeyChar(FGeometry(), InCharacterEvent); });
	ProcessReply(Reply);
	return Reply.IsEventHandled();
}

// Every widget on the path must be visible, and each one above the last must let its children be
// hit. A panel whose children are not hit-test visible therefore refuses the whole path.
bool FSlateApplication::IsPathHitTestable(const FWidgetPath& WidgetsUnderPointer) const
{
	const TArray<TSharedRef<SWidget>>& Widgets = WidgetsUnderPointer.Widgets;
	for (int32 Index = 0; Index < Widgets.Num(); ++Index)
	{
		const EVisibility Visibility = Widgets[Index]->GetVisibility();
		if (!Visibility.IsVisible() || (Index + 1 < Widgets.Num() && !Visibility.AreChildrenHitTestVisible()))
		{
			return false;
		}
	}
	return true;
}

// Deepest widget first, the reverse of the path's order. Widgets that are disabled or not hit-test
// visible themselves are passed over.
template<typename HandlerType>
FReply FSlateApplication::RouteAlongWidgetPath(const FWidgetPath& WidgetsUnderPointer, HandlerType&& Handler)
{
	// The copy keeps every widget on the path alive and unchanged while handlers run.
	const TArray<TSharedRef<SWidget>> Widgets = WidgetsUnderPointer.Widgets;
	for (int32 Index = Widgets.Num() - 1; Index >= 0; --Index)
	{
		const TSharedRef<SWidget>& Widget = Widgets[Index];
		if (!Widget->IsEnabled() || !Widget->GetVisibility().IsHitTestVisible())
		{
			continue;
		}
		FReply Reply = Handler(*Widget);
		if (Reply.IsEventHandled())
		{
			return Reply;
		}
	}
	return FReply::Unhandled();
}

FReply FSlateApplication::RoutePointerDownEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent)
{
	if (!WidgetsUnderPointer.IsValid() || !IsPathHitTestable(WidgetsUnderPointer))
	{
		return FReply::Unhandled();
	}
	const FWidgetPath Path = WidgetsUnderPointer;
	// Menus are dismissed before handlers run, so a click outside them closes them even when a
	// widget handles that click.
	DismissMenusOutside(Path);
	const FReply Reply = RouteAlongWidgetPath(Path, [&PointerEvent](SWidget& Widget)
		{ return Widget.OnMouseButtonDown(FGeometry(), PointerEvent); });
	// A reply that asks for a focus change decides focus. Otherwise the reply is not processed
	// further, and focus moves to the deepest widget under the pointer that can take it.
	if (Reply.ShouldSetUserFocus() || Reply.ShouldReleaseUserFocus())
	{
		ProcessReply(Reply);
	}
	else
	{
		// If no widget on the path can take focus, the current focus stays.
		for (int32 Index = Path.Widgets.Num() - 1; Index >= 0; --Index)
		{
			if (CanReceiveKeyboardFocus(Path.Widgets[Index]))
			{
				ChangeFocus(Path.Widgets[Index], EFocusCause::Mouse);
				break;
			}
		}
	}
	return Reply;
}

// Unlike pointer-down, menus are left open and the whole reply is processed.
FReply FSlateApplication::RoutePointerUpEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent)
{
	if (!WidgetsUnderPointer.IsValid() || !IsPathHitTestable(WidgetsUnderPointer))
	{
		return FReply::Unhandled();
	}
	const FReply Reply = RouteAlongWidgetPath(WidgetsUnderPointer, [&PointerEvent](SWidget& Widget)
		{ return Widget.OnMouseButtonUp(FGeometry(), PointerEvent); });
	ProcessReply(Reply);
	return Reply;
}

FReply FSlateApplication::RoutePointerDoubleClickEvent(const FWidgetPath& WidgetsUnderPointer, const FPointerEvent& PointerEvent)
{
	if (!WidgetsUnderPointer.IsValid() || !IsPathHitTestable(WidgetsUnderPointer))
	{
		return FReply::Unhandled();
	}
	const FReply Reply = RouteAlongWidgetPath(WidgetsUnderPointer, [&PointerEvent](SWidget& Widget)
		{ return Widget.OnMouseButtonDoubleClick(FGeometry(), PointerEvent); });
	ProcessReply(Reply);
	return Reply;
}

// The menu gets its own popup window, reached through MenuStack rather than SlateWindows. The
// parent window comes from the owner path when that path is valid, and otherwise from the parent
// widget's root. The current focus is stored so that dismissal can restore it.
TSharedPtr<IMenu> FSlateApplication::PushMenu(const TSharedRef<SWidget>& InParentWidget, const FWidgetPath& InOwnerPath, const TSharedRef<SWidget>& InContent, const FVector2D& SummonLocation, const FPopupTransitionEffect& TransitionEffect, const bool bFocusImmediately)
{
	TSharedRef<SWindow> MenuWindow = SNew(SWindow).Type(EWindowType::Menu).IsPopupWindow(true)[InContent];
	TSharedPtr<SWindow> ParentWindow = InOwnerPath.IsValid() ? InOwnerPath.TopLevelWindow : FindWidgetWindow(InParentWidget);
	TSharedRef<FHostMenu> Menu = MakeShared<FHostMenu>(InParentWidget, ParentWindow, InContent, MenuWindow, FocusedWidget);
	MenuStack.Add(Menu);
	if (bFocusImmediately)
	{
		// If neither the content nor any ancestor can take focus, focus stays where it was.
		SetKeyboardFocus(InContent, EFocusCause::SetDirectly);
	}
	return Menu;
}

// Matches by object identity, so a menu that is no longer on the stack is ignored.
void FSlateApplication::DismissMenu(const TSharedPtr<IMenu>& InFromMenu)
{
	const int32 Index = MenuStack.IndexOfByPredicate([&InFromMenu](const TSharedRef<FHostMenu>& Menu)
		{ return static_cast<const IMenu*>(&Menu.Get()) == InFromMenu.Get(); });
	if (Index != INDEX_NONE)
	{
		DismissMenuAt(Index);
	}
}

// A widget outside every menu window dismisses nothing.
void FSlateApplication::DismissMenuByWidget(const TSharedRef<SWidget>& InWidgetInMenu)
{
	const SWidget* Root = FindRoot(*InWidgetInMenu);
	const int32 Index = MenuStack.IndexOfByPredicate([Root](const TSharedRef<FHostMenu>& Menu)
		{ return &Menu->Window.Get() == Root; });
	if (Index != INDEX_NONE)
	{
		DismissMenuAt(Index);
	}
}

// Dismissing the bottom menu closes the whole stack, top first.
void FSlateApplication::DismissAllMenus()
{
	if (MenuStack.Num() > 0)
	{
		DismissMenuAt(0);
	}
}

// Walks from the top menu down and stops at the first menu whose window was clicked or whose
// anchor widget lies on the clicked path. Every menu above that one closes. Example: with stack
// [File, Recent] and a click elsewhere inside File's window, Recent closes and File stays.
void FSlateApplication::DismissMenusOutside(const FWidgetPath& WidgetsUnderPointer)
{
	for (int32 Index = MenuStack.Num() - 1; Index >= 0; --Index)
	{
		if (Index >= MenuStack.Num())
		{
			continue;
		}
		const TSharedRef<FHostMenu> Menu = MenuStack[Index];
		if (WidgetsUnderPointer.TopLevelWindow == Menu->Window)
		{
			break;
		}
		TSharedPtr<SWidget> Anchor = Menu->ParentWidget.Pin();
		if (Anchor.IsValid() && WidgetsUnderPointer.ContainsWidget(Anchor.Get()))
		{
			break;
		}
		DismissMenuAt(Index);
	}
}

// Recursive: menus above StackIndex are dismissed top first, so children close before their parent
// and each restores focus in turn. An out-of-range index only does that trimming; for example, -1
// closes every menu and then returns.
void FSlateApplication::DismissMenuAt(int32 StackIndex)
{
	while (MenuStack.Num() > StackIndex + 1)
	{
		DismissMenuAt(MenuStack.Num() - 1);
	}
	if (StackIndex < 0 || StackIndex >= MenuStack.Num())
	{
		return;
	}
	const TSharedRef<FHostMenu> Menu = MenuStack[StackIndex];
	// Removed and flagged before anyone is notified, so a Dismiss call from a callback sees the
	// menu as dismissed and does nothing.
	MenuStack.RemoveAt(StackIndex);
	Menu->bDismissed = true;

	// Focus inside the menu goes back where it was before the menu opened.
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (Focused.IsValid() && FindRoot(*Focused) == &Menu->Window.Get())
	{
		// If the earlier widget is gone or can no longer take focus, focus is cleared rather than
		// left in a closing window.
		TSharedPtr<SWidget> Previous = Menu->FocusBeforeOpening.Pin();
		if (Previous.IsValid() && CanReceiveKeyboardFocus(Previous.ToSharedRef()))
		{
			ChangeFocus(Previous, EFocusCause::SetDirectly);
		}
		else
		{
			ChangeFocus(nullptr, EFocusCause::Cleared);
		}
	}
	Menu->Window->NotifyWindowBeingDestroyed();
	// Listeners run last, after the menu is off the stack and focus has moved.
	Menu->OnMenuDismissed.Broadcast(Menu);
}

// Searches from the bottom menu up and returns the first menu whose window is the path's top-level
// window, or null.
TSharedPtr<IMenu> FSlateApplication::FindMenuInWidgetPath(const FWidgetPath& InWidgetPath) const
{
	for (const TSharedRef<FHostMenu>& Menu : MenuStack)
	{
		if (InWidgetPath.TopLevelWindow == Menu->Window)
		{
			return Menu;
		}
	}
	return nullptr;
}

// A snapshot in stack order, bottom menu first.
TArray<TSharedRef<IMenu>> FSlateApplication::GetOpenMenus() const
{
	TArray<TSharedRef<IMenu>> Menus;
	for (const TSharedRef<FHostMenu>& Menu : MenuStack)
	{
		Menus.Add(Menu);
	}
	return Menus;
}

// One fixed step per call: time advances by DeltaTime, every window and menu window is ticked, and
// then any focus left in a closed window is cleared.
void FSlateApplication::Tick()
{
	CurrentTime += DeltaTime;
	for (const TSharedRef<SWindow>& Window : GetInteractiveTopLevelWindows())
	{
		TickWidget(Window);
	}
	TSharedPtr<SWidget> Focused = FocusedWidget.Pin();
	if (Focused.IsValid() && !IsInOpenWindow(*Focused))
	{
		ChangeFocus(nullptr, EFocusCause::Cleared);
	}
}

// Ticks the widget and then its children, depth first. A collapsed widget skips its whole subtree,
// while a widget that is only hidden still ticks.
void FSlateApplication::TickWidget(const TSharedRef<SWidget>& Widget)
{
	if (Widget->GetVisibility() == EVisibility::Collapsed)
	{
		return;
	}
	Widget->Tick(FGeometry(), CurrentTime, DeltaTime);
	for (const TSharedRef<SWidget>& Child : GetChildrenOf(*Widget))
	{
		TickWidget(Child);
	}
}

// Registers Slate as a module with the default, empty module implementation.
IMPLEMENT_MODULE(FDefaultModuleImpl, Slate);
