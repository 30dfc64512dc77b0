// A user at the keyboard and mouse: every action goes through the Slate application's input routing,
// as the engine's platform layer would deliver it, followed by one application frame.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Widgets/SWidget.h"

#include <functional>

class SWindow;

class SLATEDRIVER_API FInputDriver
{
public:
	/** A key that scripts, the console and the browser front end press by name. */
	struct FNamedKey
	{
		/** The browser's name for the key (KeyboardEvent.key), or null when the page never sends it alone. */
		const TCHAR* BrowserKey;
		FKey Key;
	};

	/**
	 * The one table of keys pressed by name: each is named as FKey::ToString spells it ("Enter",
	 * "BackSpace", "Up", "SpaceBar", "A"). The letters are the editing shortcuts a page may send with Ctrl.
	 */
	static const TArray<FNamedKey>& GetNamedKeys();

	/** The key of the table with that name, or null. */
	static const FKey* FindNamedKey(const FString& Name, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive);

	/**
	 * Presses and releases the left mouse button on the widget: on its first innermost child, as a click
	 * in its middle lands, from where the press travels up to the widget that handles it. False when the
	 * widget is in no open window or nothing handled the click.
	 */
	bool Click(const TSharedRef<SWidget>& Widget);
	/**
	 * Presses and releases the left mouse button with the pointer over exactly this widget (the innermost
	 * one under the pointer, as a browser front end reports it), holding the modifier keys.
	 */
	bool ClickAt(const TSharedRef<SWidget>& Widget, const FModifierKeysState& Modifiers = FModifierKeysState());
	/**
	 * The second press and release of a double click over exactly this widget, which the platform delivers
	 * as a double-click event: follows a ClickAt on the same widget.
	 */
	bool DoubleClickAt(const TSharedRef<SWidget>& Widget, const FModifierKeysState& Modifiers = FModifierKeysState());
	/** Types the characters one by one into the widget with keyboard focus, as text input delivers them. */
	void Type(const FString& Text);
	/** Clicks the widget (a text box takes focus so) and types. */
	void TypeInto(const TSharedRef<SWidget>& Widget, const FString& Text);
	/** Presses and releases a key. True when the press was handled. */
	bool PressKey(const FKey& Key, const FModifierKeysState& Modifiers = FModifierKeysState());
	bool PressEnter() { return PressKey(EKeys::Enter); }
	bool PressEscape() { return PressKey(EKeys::Escape); }
	bool PressTab() { return PressKey(EKeys::Tab); }
	void PressBackspace(int32 Times = 1);
	/**
	 * Holds a key down while Again() says so, at most MaxPresses presses (the platform's repeats after the
	 * first), then runs one frame. The number of presses made.
	 */
	int32 HoldKey(const FKey& Key, const FModifierKeysState& Modifiers, const std::function<bool()>& Again, int32 MaxPresses);
	/** Moves keyboard focus to the widget as Tab does, so that a text box losing it commits as the user moved on. */
	bool MoveFocusTo(const TSharedRef<SWidget>& Widget);

	/** Opens the menu of a combo box or combo button by clicking it; its window, or null when none opened. */
	TSharedPtr<SWindow> OpenMenu(const TSharedRef<SWidget>& ComboWidget);
	/** Opens the combo box's list unless it is open, then clicks the entry that shows Text. False when there is none. */
	bool ChooseComboEntry(const TSharedRef<SWidget>& ComboBox, const FString& Text);
	/** Scrolls the list until a row shows Text, as a user looking for it does, and clicks that row. False when none does. */
	bool ClickListRow(const TSharedRef<SWidget>& ListView, const FString& Text);
	/**
	 * Scrolls each list under Root from its top to its end, as a user reading it does, and shows Visit every
	 * item's row once, in order, while it is in view. When Visit returns true the reading stops there, with
	 * that row in view, and the call returns true; otherwise each list's view is put back where it was.
	 */
	bool ScrollThroughListRows(const TSharedRef<SWidget>& Root, const std::function<bool(const TSharedRef<SWidget>& Row)>& Visit) const;
	/** The texts of every row of the lists under Root, in order, as ScrollThroughListRows reads them. */
	TArray<FString> ReadListTexts(const TSharedRef<SWidget>& Root) const;

	/** One application frame: lists make their rows, focus left in a closed window is cleared. */
	void Tick();
};
