/*
 * Drives the Slate UI as a user would, sending pointer, key and character events through
 * FSlateApplication and ticking it after each action so the next query sees the result. A click
 * picks its target by following first visible children down from the widget, finds the widget
 * path, and routes the press and the release along that same path. The combo and list helpers
 * build on WidgetQueries. ScrollThroughListRows scrolls each list view from the top so rows not
 * yet generated come into view, and hands the rows in index order to a visitor; ClickListRow and
 * ReadListTexts both use it.
 */
#include "InputDriver.h"

#include "Framework/Application/SlateApplication.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

namespace
{
	/** Where a click in the middle of the widget lands: its first child, and that one's, while there are any. */
	TSharedRef<SWidget> FindClickTarget(const TSharedRef<SWidget>& Widget)
	{
		// Descends one first child at a time and stops at the last widget a click could reach.
		TSharedRef<SWidget> Target = Widget;
		for (;;)
		{
			FChildren* Children = Target->GetChildren();
			if (Children == nullptr || Children->Num() == 0)
			{
				return Target;
			}
			TSharedRef<SWidget> Child = Children->GetChildAt(0);
			// Stops above a null widget, a hidden child, or a parent whose children take no hits,
			// since a click there would land on the parent.
			if (Child == SNullWidget::NullWidget || !Child->GetVisibility().IsVisible() || !Target->GetVisibility().AreChildrenHitTestVisible())
			{
				return Target;
			}
			Target = Child;
		}
	}

	// Position and pointer index are all zero, because the events are routed along an explicit
	// widget path and not by hit testing.
	FPointerEvent MakeLeftButtonEvent(bool bIsPressed, const FModifierKeysState& Modifiers = FModifierKeysState())
	{
		TSet<FKey> PressedButtons;
		if (bIsPressed)
		{
			PressedButtons.Add(EKeys::LeftMouseButton);
		}
		return FPointerEvent(0, FVector2D(0, 0), FVector2D(0, 0), PressedButtons, EKeys::LeftMouseButton, 0.f, Modifiers);
	}
}

const TArray<FInputDriver::FNamedKey>& FInputDriver::GetNamedKeys()
{
	// FindNamedKey compares against FKey::ToString() of the second field, not against the first
	// field, so the entries with a null first field can still be found.
	static const TArray<FNamedKey> Keys = {
		{ TEXT("Enter"), EKeys::Enter },
		{ TEXT("Escape"), EKeys::Escape },
		{ TEXT("Tab"), EKeys::Tab },
		{ TEXT("Backspace"), EKeys::BackSpace },
		{ TEXT("Delete"), EKeys::Delete },
		{ TEXT(" "), EKeys::SpaceBar },
		{ TEXT("ArrowUp"), EKeys::Up },
		{ TEXT("ArrowDown"), EKeys::Down },
		{ TEXT("ArrowLeft"), EKeys::Left },
		{ TEXT("ArrowRight"), EKeys::Right },
		{ TEXT("Home"), EKeys::Home },
		{ TEXT("End"), EKeys::End },
		{ TEXT("PageUp"), EKeys::PageUp },
		{ TEXT("PageDown"), EKeys::PageDown },
		{ nullptr, EKeys::A },
		{ nullptr, EKeys::C },
		{ nullptr, EKeys::V },
		{ nullptr, EKeys::X },
		{ nullptr, EKeys::Z },
		{ nullptr, EKeys::Y },
		{ nullptr, EKeys::F },
	};
	return Keys;
}

// Returns a pointer into the static list, which lives for the whole program; null when no key
// matches.
const FKey* FInputDriver::FindNamedKey(const FString& Name, ESearchCase::Type SearchCase)
{
	for (const FNamedKey& Named : GetNamedKeys())
	{
		if (Named.Key.ToString().Equals(Name, SearchCase))
		{
			return &Named.Key;
		}
	}
	return nullptr;
}

bool FInputDriver::Click(const TSharedRef<SWidget>& Widget)
{
	return ClickAt(FindClickTarget(Widget));
}

bool FInputDriver::ClickAt(const TSharedRef<SWidget>& Widget, const FModifierKeysState& Modifiers)
{
	FSlateApplication& Application = FSlateApplication::Get();
	FWidgetPath Path;
	// False when the widget is in no open window, and then no event is sent.
	if (!Application.FindPathToWidget(Widget, Path))
	{
		return false;
	}
	const bool bDownHandled = Application.RoutePointerDownEvent(Path, MakeLeftButtonEvent(true, Modifiers)).IsEventHandled();
	// The release goes where the press went, as a widget that handles a press holds the mouse until then.
	const bool bUpHandled = Application.RoutePointerUpEvent(Path, MakeLeftButtonEvent(false, Modifiers)).IsEventHandled();
	Tick();
	// Counts as handled if either the press or the release was handled.
	return bDownHandled || bUpHandled;
}

bool FInputDriver::DoubleClickAt(const TSharedRef<SWidget>& Widget, const FModifierKeysState& Modifiers)
{
	FSlateApplication& Application = FSlateApplication::Get();
	FWidgetPath Path;
	if (!Application.FindPathToWidget(Widget, Path))
	{
		return false;
	}
	// Slate's double-click event stands in for the second press; the release that follows ends it
	// as in ClickAt.
	const bool bDoubleHandled = Application.RoutePointerDoubleClickEvent(Path, MakeLeftButtonEvent(true, Modifiers)).IsEventHandled();
	const bool bUpHandled = Application.RoutePointerUpEvent(Path, MakeLeftButtonEvent(false, Modifiers)).IsEventHandled();
	Tick();
	return bDoubleHandled || bUpHandled;
}

void FInputDriver::Type(const FString& Text)
{
	for (const TCHAR Character : Text)
	{
		// Sends only character events, with no key down or up, so handlers that listen for keys do
		// not see typing.
		FSlateApplication::Get().ProcessKeyCharEvent(FCharacterEvent(Character, FModifierKeysState(), 0, false));
	}
	Tick();
}

void FInputDriver::TypeInto(const TSharedRef<SWidget>& Widget, const FString& Text)
{
	// The click's result is not checked; the text goes to whichever widget has keyboard focus
	// afterwards.
	Click(Widget);
	Type(Text);
}

bool FInputDriver::PressKey(const FKey& Key, const FModifierKeysState& Modifiers)
{
	FSlateApplication& Application = FSlateApplication::Get();
	// Only the key-down result is returned. The key-up is sent anyway, so the key never stays
	// held.
	const bool bHandled = Application.ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
	Application.ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
	Tick();
	return bHandled;
}

void FInputDriver::PressBackspace(int32 Times)
{
	for (int32 Press = 0; Press < Times; ++Press)
	{
		PressKey(EKeys::BackSpace);
	}
}

// Sends repeated key-downs while Again() holds, marking every press after the first as a repeat,
// then one key-up. With MaxPresses 3 and Again always true, that is three downs (repeat false,
// true, true), one up, and a return of 3. If Again is false at once, nothing is sent but Slate
// still ticks, and 0 is returned.
int32 FInputDriver::HoldKey(const FKey& Key, const FModifierKeysState& Modifiers, const std::function<bool()>& Again, int32 MaxPresses)
{
	FSlateApplication& Application = FSlateApplication::Get();
	int32 Presses = 0;
	for (; Presses < MaxPresses && Again(); ++Presses)
	{
		Application.ProcessKeyDownEvent(FKeyEvent(Key, Modifiers, 0, Presses > 0, 0, 0));
	}
	if (Presses > 0)
	{
		Application.ProcessKeyUpEvent(FKeyEvent(Key, Modifiers, 0, false, 0, 0));
	}
	Tick();
	return Presses;
}

bool FInputDriver::MoveFocusTo(const TSharedRef<SWidget>& Widget)
{
	const bool bMoved = FSlateApplication::Get().SetKeyboardFocus(Widget, EFocusCause::Navigation);
	Tick();
	return bMoved;
}

TSharedPtr<SWindow> FInputDriver::OpenMenu(const TSharedRef<SWidget>& ComboWidget)
{
	// An open menu is reused and the widget is clicked only when none is open. The result is null
	// if the widget is not a menu anchor or the click opened nothing.
	TSharedPtr<SWindow> MenuWindow = WidgetQueries::GetOpenMenuWindow(ComboWidget);
	if (!MenuWindow.IsValid())
	{
		Click(ComboWidget);
		MenuWindow = WidgetQueries::GetOpenMenuWindow(ComboWidget);
	}
	return MenuWindow;
}

bool FInputDriver::ChooseComboEntry(const TSharedRef<SWidget>& ComboBox, const FString& Text)
{
	TSharedPtr<SWindow> MenuWindow = OpenMenu(ComboBox);
	if (!MenuWindow.IsValid())
	{
		return false;
	}
	// Searches only the menu window, for an exact, case-sensitive text.
	TSharedPtr<SWidget> Entry = WidgetQueries::FindWidgetByText(MenuWindow.ToSharedRef(), Text);
	return Entry.IsValid() && Click(Entry.ToSharedRef());
}

bool FInputDriver::ClickListRow(const TSharedRef<SWidget>& ListView, const FString& Text)
{
	TSharedPtr<SWidget> Entry;
	// Returning true stops the scan at the first row that holds the text.
	ScrollThroughListRows(ListView, [&Entry, &Text](const TSharedRef<SWidget>& Row)
		{
		Entry = WidgetQueries::FindWidgetByText(Row, Text);
		return Entry.IsValid(); });
	return Entry.IsValid() && Click(Entry.ToSharedRef());
}

bool FInputDriver::ScrollThroughListRows(const TSharedRef<SWidget>& Root, const std::function<bool(const TSharedRef<SWidget>& Row)>& Visit) const
{
	// Covers every table view under Root, nested ones included, in tree order.
	const TArray<TSharedRef<SWidget>> Lists = WidgetQueries::FindWidgets(Root, [](const TSharedRef<SWidget>& Widget)
		{ return dynamic_cast<STableViewBase*>(&Widget.Get()) != nullptr; });
	for (const TSharedRef<SWidget>& ListWidget : Lists)
	{
		STableViewBase& List = static_cast<STableViewBase&>(ListWidget.Get());
		// The scroll offset is saved so it can be put back once this list has been scanned.
		const float OffsetBefore = List.GetScrollOffset();
		List.ScrollToTop();
		int32 NextIndex = 0;
		for (;;)
		{
			// The rows in view, by their place in the list: a view holds each item once.
			TArray<TPair<int32, TSharedRef<SWidget>>> Rows;
			for (const TSharedRef<SWidget>& Widget : WidgetQueries::GetDescendants(ListWidget))
			{
				ITableRow* Row = dynamic_cast<ITableRow*>(&Widget.Get());
				// Rows below NextIndex were already visited on an earlier pass.
				if (Row != nullptr && Row->GetIndexInList() >= NextIndex)
				{
					Rows.Emplace(Row->GetIndexInList(), Widget);
				}
			}
			if (Rows.Num() == 0)
			{
				break;
			}
			Rows.Sort([](const TPair<int32, TSharedRef<SWidget>>& A, const TPair<int32, TSharedRef<SWidget>>& B)
				{ return A.Key < B.Key; });
			for (const TPair<int32, TSharedRef<SWidget>>& Row : Rows)
			{
				if (Visit(Row.Value))
				{
					return true;
				}
			}
			// The scroll offset counts rows: if rows 0 to 9 were visited, the list scrolls to 10
			// so the next pass begins with unvisited rows. A pass with no new rows ends this list.
			NextIndex = Rows.Last().Key + 1;
			List.SetScrollOffset(float(NextIndex));
		}
		List.SetScrollOffset(OffsetBefore);
	}
	// No visitor returned true in any list.
	return false;
}

TArray<FString> FInputDriver::ReadListTexts(const TSharedRef<SWidget>& Root) const
{
	TArray<FString> Texts;
	ScrollThroughListRows(Root, [&Texts](const TSharedRef<SWidget>& Row)
		{
		// Each STextBlock adds one entry, so a row with two text blocks adds two. The visitor
		// returns false, so every row of every list is read.
		for (const TSharedRef<SWidget>& Text : WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock")))
		{
			Texts.Add(WidgetQueries::GetWidgetText(*Text).Get(FString()));
		}
		return false; });
	return Texts;
}

void FInputDriver::Tick()
{
	FSlateApplication::Get().Tick();
}
