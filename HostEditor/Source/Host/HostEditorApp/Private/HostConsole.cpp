#include "HostConsole.h"

#include "AssetFile.h"
#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "HostEditorApp.h"
#include "MessageLogListingModel.h"
#include "HostProject.h"
#include "InputCoreTypes.h"
#include "InputDriver.h"
#include "LiveLinkClient.h"
#include "SHostContentBrowser.h"
#include "UObject/Package.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SWindow.h"

#include <fstream>
#include <sstream>

namespace
{
	struct FConsoleCommand
	{
		const TCHAR* Name;
		const TCHAR* Arguments;
		const TCHAR* Help;
		int32 MinArguments;
		int32 MaxArguments;
	};

	// A widget is found by a selector: a word is the text it shows; key=value words narrow the search:
	// type=SComboButton, text="OK", hint="Search", in="Details" (a window's title, or "menu" for the open
	// menus), near="LeftHand" (in the smallest panel holding that text, as a row of the details view),
	// index=2 (the second match).
	const FConsoleCommand Commands[] = {
		{ TEXT("help"), TEXT(""), TEXT("lists the commands"), 0, 0 },
		{ TEXT("windows"), TEXT(""), TEXT("lists the open windows and menus"), 0, 0 },
		{ TEXT("open"), TEXT("<window>"), TEXT("opens a window: \"Live Link\", \"Content Browser\", \"Details\" or \"Message Log\""), 1, 1 },
		{ TEXT("close"), TEXT("<window>"), TEXT("closes a window"), 1, 1 },
		{ TEXT("tree"), TEXT("[<window>|menu]"), TEXT("prints the widget tree of a window (all when none is named) with texts, check states, disabled widgets and focus"), 0, 1 },
		{ TEXT("click"), TEXT("<selector>"), TEXT("clicks a widget"), 1, 6 },
		{ TEXT("focus"), TEXT("<selector>"), TEXT("moves keyboard focus to a widget as Tab does (a text box left behind commits)"), 1, 6 },
		{ TEXT("type"), TEXT("<text> [<selector>]"), TEXT("types the text character by character into the focused widget, or clicks the selected one first"), 1, 7 },
		{ TEXT("retype"), TEXT("<text> [<selector>]"), TEXT("as type, after erasing what the box holds with BackSpace (a picker's filter, an address)"), 1, 7 },
		{ TEXT("key"), TEXT("<key> [shift|ctrl|alt]..."), TEXT("presses a key (Enter, Escape, Tab, BackSpace, Delete, Up, Down, Left, Right, Home, End, SpaceBar, A-Z, ...)"), 1, 4 },
		{ TEXT("choose"), TEXT("<selector> <entry>"), TEXT("opens a combo box's list and clicks the entry"), 2, 7 },
		{ TEXT("openmenu"), TEXT("<selector>"), TEXT("opens the menu of a combo box or combo button"), 1, 6 },
		{ TEXT("pick"), TEXT("<entry>"), TEXT("clicks the row showing the entry in a list of the open menus (the bone picker, the asset picker)"), 1, 1 },
		{ TEXT("check"), TEXT("<selector>"), TEXT("clicks a check box unless it is checked"), 1, 6 },
		{ TEXT("uncheck"), TEXT("<selector>"), TEXT("clicks a check box if it is checked"), 1, 6 },
		{ TEXT("select"), TEXT("<asset path>..."), TEXT("selects assets in the Content Browser (a click, then Ctrl-clicks), which opens them in the Details window"), 1, 100 },
		{ TEXT("save"), TEXT(""), TEXT("saves every changed asset"), 0, 0 },
		{ TEXT("import"), TEXT("<model file> [<asset path>]"), TEXT("imports a model file's skeleton as a new skeleton asset (default /Game/Imported/<file name>)"), 1, 2 },
		{ TEXT("preset"), TEXT("save|apply [<asset path>]"), TEXT("saves the Live Link sources as a preset asset, or applies one"), 1, 2 },
		{ TEXT("reload"), TEXT(""), TEXT("reloads the plug-in's editor module, closing its panels first"), 0, 0 },
		{ TEXT("expect"), TEXT("<selector>"), TEXT("fails unless a widget matches"), 1, 6 },
		{ TEXT("log"), TEXT(""), TEXT("prints the Message Log"), 0, 0 },
		{ TEXT("tick"), TEXT("[<frames>]"), TEXT("runs queued tasks and application frames"), 0, 1 },
		{ TEXT("echo"), TEXT("<text>..."), TEXT("prints the text"), 0, 100 },
		{ TEXT("quit"), TEXT(""), TEXT("shuts the editor down"), 0, 0 },
	};

	const FConsoleCommand* FindCommand(const FString& Name)
	{
		for (const FConsoleCommand& Command : Commands)
		{
			if (Name.Equals(Command.Name, ESearchCase::CaseSensitive))
			{
				return &Command;
			}
		}
		return nullptr;
	}

	struct FWidgetSelector
	{
		FString Type;
		TOptional<FString> Text;
		TOptional<FString> Hint;
		FString Window;
		TOptional<FString> Near;
		int32 Index = 1;

		/** The selector as it would be typed again. */
		FString Describe() const
		{
			TArray<FString> Parts;
			if (!Type.IsEmpty())
			{
				Parts.Add(FString::Printf(TEXT("type=%s"), *Type));
			}
			if (Text.IsSet())
			{
				Parts.Add(FString(TEXT("text=")) + FHostConsole::QuoteWord(Text.GetValue()));
			}
			if (Hint.IsSet())
			{
				Parts.Add(FString(TEXT("hint=")) + FHostConsole::QuoteWord(Hint.GetValue()));
			}
			if (Near.IsSet())
			{
				Parts.Add(FString(TEXT("near=")) + FHostConsole::QuoteWord(Near.GetValue()));
			}
			if (!Window.IsEmpty())
			{
				Parts.Add(FString(TEXT("in=")) + FHostConsole::QuoteWord(Window));
			}
			if (Index != 1)
			{
				Parts.Add(FString::Printf(TEXT("index=%d"), Index));
			}
			return FString::Join(Parts, TEXT(" "));
		}
	};

	bool ParseSelector(const TArray<FString>& Words, FWidgetSelector& OutSelector, FString& OutError)
	{
		if (Words.Num() == 0)
		{
			OutError = TEXT("no widget selector given");
			return false;
		}
		for (const FString& Word : Words)
		{
			int32 Equals = INDEX_NONE;
			Word.FindChar(TEXT('='), Equals);
			const FString Key = Equals == INDEX_NONE ? FString() : Word.Left(Equals);
			const FString Value = Equals == INDEX_NONE ? Word : Word.Mid(Equals + 1);
			if (Key.IsEmpty() || Equals == INDEX_NONE)
			{
				if (OutSelector.Text.IsSet())
				{
					OutError = FString::Printf(TEXT("the selector names two texts (\"%s\" and \"%s\")"), *OutSelector.Text.GetValue(), *Word);
					return false;
				}
				OutSelector.Text = Word;
			}
			else if (Key == TEXT("type"))
			{
				OutSelector.Type = Value;
			}
			else if (Key == TEXT("text"))
			{
				OutSelector.Text = Value;
			}
			else if (Key == TEXT("hint"))
			{
				OutSelector.Hint = Value;
			}
			else if (Key == TEXT("in"))
			{
				OutSelector.Window = Value;
			}
			else if (Key == TEXT("near"))
			{
				OutSelector.Near = Value;
			}
			else if (Key == TEXT("index"))
			{
				OutSelector.Index = Value.IsNumeric() && Value.Len() < 6 ? FCString::Atoi(*Value) : 0;
				if (OutSelector.Index < 1)
				{
					OutError = FString::Printf(TEXT("index=%s is not a number from 1"), *Value);
					return false;
				}
			}
			else
			{
				OutError = FString::Printf(TEXT("unknown selector key \"%s\" (use type=, text=, hint=, in=, near=, index=)"), *Key);
				return false;
			}
		}
		return true;
	}

	FString GetHint(const SWidget& Widget)
	{
		const SEditableTextBox* Box = dynamic_cast<const SEditableTextBox*>(&Widget);
		return Box ? Box->GetHintText().ToString() : FString();
	}

	bool Matches(const FWidgetSelector& Selector, const TSharedRef<SWidget>& Widget)
	{
		if (!Selector.Type.IsEmpty() && !WidgetQueries::IsOfType(*Widget, Selector.Type))
		{
			return false;
		}
		if (Selector.Text.IsSet())
		{
			const TOptional<FString> Text = WidgetQueries::GetWidgetText(*Widget);
			if (!Text.IsSet() || !Text.GetValue().Equals(Selector.Text.GetValue(), ESearchCase::CaseSensitive))
			{
				return false;
			}
		}
		return !Selector.Hint.IsSet() || GetHint(*Widget).Equals(Selector.Hint.GetValue(), ESearchCase::CaseSensitive);
	}

	/** The widgets from Root down to Target, or empty when Target is not under Root. */
	bool FindPath(const TSharedRef<SWidget>& Root, const SWidget* Target, TArray<TSharedRef<SWidget>>& InOutPath)
	{
		InOutPath.Add(Root);
		if (&Root.Get() == Target)
		{
			return true;
		}
		FChildren* Children = Root->GetChildren();
		for (int32 Index = 0; Children != nullptr && Index < Children->Num(); ++Index)
		{
			if (FindPath(Children->GetChildAt(Index), Target, InOutPath))
			{
				return true;
			}
		}
		InOutPath.Pop();
		return false;
	}

	/** The widget's ancestors, nearest first, in whichever open window or menu holds it. */
	TArray<TSharedRef<SWidget>> GetAncestors(const TSharedRef<SWidget>& Widget)
	{
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			TArray<TSharedRef<SWidget>> Path;
			if (FindPath(Root, &Widget.Get(), Path))
			{
				Path.Pop();
				TArray<TSharedRef<SWidget>> Ancestors;
				for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
				{
					Ancestors.Add(Path[Index]);
				}
				return Ancestors;
			}
		}
		return TArray<TSharedRef<SWidget>>();
	}

	/**
	 * What a click on the found widget acts on when the command needs a kind of widget: the widget, or the
	 * nearest ancestor of the kind (the combo button around its caption), or the first one inside it.
	 */
	TSharedPtr<SWidget> ResolveTo(const TSharedRef<SWidget>& Widget, const TArray<const TCHAR*>& Types)
	{
		const auto IsWanted = [&Types](const TSharedRef<SWidget>& Candidate)
		{
			for (const TCHAR* Type : Types)
			{
				if (WidgetQueries::IsOfType(*Candidate, Type))
				{
					return true;
				}
			}
			return false;
		};
		if (IsWanted(Widget))
		{
			return Widget;
		}
		for (const TSharedRef<SWidget>& Ancestor : GetAncestors(Widget))
		{
			if (IsWanted(Ancestor))
			{
				return Ancestor;
			}
		}
		const TArray<TSharedRef<SWidget>> Inside = WidgetQueries::FindWidgets(Widget, IsWanted);
		return Inside.Num() > 0 ? TSharedPtr<SWidget>(Inside[0]) : nullptr;
	}

	bool ParseKey(const FString& Name, FKey& OutKey)
	{
		struct FNamedKey
		{
			const TCHAR* Name;
			const FKey* Key;
		};
		const FNamedKey Keys[] = {
			{ TEXT("Enter"), &EKeys::Enter },
			{ TEXT("Escape"), &EKeys::Escape },
			{ TEXT("Tab"), &EKeys::Tab },
			{ TEXT("BackSpace"), &EKeys::BackSpace },
			{ TEXT("Delete"), &EKeys::Delete },
			{ TEXT("Up"), &EKeys::Up },
			{ TEXT("Down"), &EKeys::Down },
			{ TEXT("Left"), &EKeys::Left },
			{ TEXT("Right"), &EKeys::Right },
			{ TEXT("Home"), &EKeys::Home },
			{ TEXT("End"), &EKeys::End },
			{ TEXT("PageUp"), &EKeys::PageUp },
			{ TEXT("PageDown"), &EKeys::PageDown },
			{ TEXT("SpaceBar"), &EKeys::SpaceBar },
		};
		for (const FNamedKey& Key : Keys)
		{
			if (Name.Equals(Key.Name, ESearchCase::IgnoreCase))
			{
				OutKey = *Key.Key;
				return true;
			}
		}
		if (Name.Equals(TEXT("Backspace"), ESearchCase::IgnoreCase) || Name.Equals(TEXT("Space"), ESearchCase::IgnoreCase))
		{
			OutKey = Name.Len() == 5 ? EKeys::SpaceBar : EKeys::BackSpace;
			return true;
		}
		if (Name.Len() == 1 && FChar::IsAlnum(Name[0]))
		{
			OutKey = FKey(FName(*Name.ToUpper()));
			return true;
		}
		return false;
	}

	FString ReadScript(const FString& Filename, bool& bOutRead)
	{
		std::ifstream Stream(TCHAR_TO_UTF8(*Filename), std::ios::binary);
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		bOutRead = bool(Stream) || Stream.eof();
		return FString(UTF8_TO_TCHAR(Contents.str().c_str()));
	}
}

FHostConsole::FHostConsole(FHostEditorApp& InApp, FOutput InOutput)
	: App(InApp)
	, Output(MoveTemp(InOutput))
{
}

FString FHostConsole::GetHelp()
{
	FString Help = TEXT("Commands:\n");
	for (const FConsoleCommand& Command : Commands)
	{
		Help += FString::Printf(TEXT("  %s %s\n      %s\n"), Command.Name, Command.Arguments, Command.Help);
	}
	Help += TEXT("A <selector> finds a widget: a word is the text it shows; type=<widget type>, text=, hint=<hint text>,\n"
				 "in=<window title or menu>, near=<text of the row or panel it is in> and index=<n> narrow the search.\n"
				 "Words with blanks go in double quotes; lines starting with # are comments.");
	return Help;
}

FString FHostConsole::QuoteWord(const FString& Word)
{
	return AssetFile::QuoteString(Word);
}

bool FHostConsole::Tokenize(const FString& Line, TArray<FString>& OutWords, FString& OutError)
{
	OutWords.Reset();
	int32 Position = 0;
	while (Position < Line.Len())
	{
		const TCHAR Character = Line[Position];
		if (Character == TEXT(' ') || Character == TEXT('\t') || Character == TEXT('\r') || Character == TEXT('\n'))
		{
			++Position;
			continue;
		}
		if (OutWords.Num() == 0 && Character == TEXT('#'))
		{
			return true;
		}
		// A word runs to the next blank outside quotes; quoted parts join the word (key="a b").
		FString Word;
		while (Position < Line.Len() && Line[Position] != TEXT(' ') && Line[Position] != TEXT('\t') && Line[Position] != TEXT('\r') && Line[Position] != TEXT('\n'))
		{
			if (Line[Position] != TEXT('"'))
			{
				Word += Line[Position++];
				continue;
			}
			FString Quoted;
			if (!AssetFile::ReadQuotedString(Line, Position, Quoted))
			{
				OutError = FString::Printf(TEXT("the quote opened at column %d is not closed"), Position + 1);
				return false;
			}
			Word += Quoted;
		}
		OutWords.Add(Word);
	}
	return true;
}

bool FHostConsole::Execute(const FString& Line, FString& OutError)
{
	TArray<FString> Words;
	if (!Tokenize(Line, Words, OutError))
	{
		return false;
	}
	if (Words.Num() == 0)
	{
		return true;
	}
	return ExecuteWords(Words, OutError);
}

int32 FHostConsole::RunScript(const FString& Filename)
{
	bool bRead = false;
	const FString Script = ReadScript(Filename, bRead);
	if (!bRead)
	{
		Output(FString::Printf(TEXT("%s: error: the script cannot be read"), *Filename));
		return 2;
	}
	TArray<FString> Lines;
	Script.ParseIntoArray(Lines, TEXT("\n"), false);
	for (int32 Index = 0; Index < Lines.Num() && !bQuitRequested; ++Index)
	{
		FString Error;
		if (!Execute(Lines[Index], Error))
		{
			Output(FString::Printf(TEXT("%s:%d: error: %s"), *Filename, Index + 1, *Error));
			return 1;
		}
	}
	return 0;
}

void FHostConsole::Settle()
{
	App.Tick();
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
}

TSharedPtr<SWidget> FHostConsole::FindWidget(const TArray<FString>& SelectorWords, FString& OutError) const
{
	FWidgetSelector Selector;
	if (!ParseSelector(SelectorWords, Selector, OutError))
	{
		return nullptr;
	}
	TArray<TSharedRef<SWidget>> Roots;
	if (Selector.Window.IsEmpty())
	{
		Roots = WidgetQueries::GetOpenWindowRoots();
	}
	else if (Selector.Window.Equals(TEXT("menu"), ESearchCase::IgnoreCase))
	{
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			if (!FSlateApplication::Get().GetTopLevelWindows().Contains(StaticCastSharedRef<SWindow>(Root)))
			{
				Roots.Add(Root);
			}
		}
	}
	else if (TSharedPtr<SWindow> Window = App.FindOpenWindow(Selector.Window))
	{
		Roots.Add(Window.ToSharedRef());
	}
	else
	{
		OutError = FString::Printf(TEXT("no open window \"%s\""), *Selector.Window);
		return nullptr;
	}

	TArray<TSharedRef<SWidget>> Found;
	for (const TSharedRef<SWidget>& Root : Roots)
	{
		if (!Selector.Near.IsSet())
		{
			Found.Append(WidgetQueries::FindWidgets(Root, [&Selector](const TSharedRef<SWidget>& Widget)
				{ return Matches(Selector, Widget); }));
			continue;
		}
		// Around each widget showing the text, the smallest panel that also holds a match.
		for (const TSharedRef<SWidget>& Anchor : WidgetQueries::FindWidgetsByText(Root, Selector.Near.GetValue()))
		{
			TArray<TSharedRef<SWidget>> Path;
			FindPath(Root, &Anchor.Get(), Path);
			for (int32 Depth = Path.Num() - 2; Depth >= 0; --Depth)
			{
				TArray<TSharedRef<SWidget>> Around = WidgetQueries::FindWidgets(Path[Depth], [&Selector, &Anchor](const TSharedRef<SWidget>& Widget)
					{ return Widget != Anchor && Matches(Selector, Widget); });
				if (Around.Num() > 0)
				{
					for (const TSharedRef<SWidget>& Widget : Around)
					{
						Found.AddUnique(Widget);
					}
					break;
				}
			}
		}
	}
	if (Found.Num() < Selector.Index)
	{
		OutError = Found.Num() == 0 ? FString::Printf(TEXT("no widget matches %s"), *Selector.Describe()) : FString::Printf(TEXT("only %d widget(s) match %s"), Found.Num(), *Selector.Describe());
		return nullptr;
	}
	return Found[Selector.Index - 1];
}

bool FHostConsole::ExecuteWords(const TArray<FString>& Words, FString& OutError)
{
	const FString& Name = Words[0];
	const FConsoleCommand* Command = FindCommand(Name);
	if (Command == nullptr)
	{
		OutError = FString::Printf(TEXT("unknown command \"%s\" (\"help\" lists the commands)"), *Name);
		return false;
	}
	TArray<FString> Arguments(Words);
	Arguments.RemoveAt(0);
	if (Arguments.Num() < Command->MinArguments || Arguments.Num() > Command->MaxArguments)
	{
		OutError = FString::Printf(TEXT("usage: %s %s"), Command->Name, Command->Arguments);
		return false;
	}
	FInputDriver& Input = App.GetInput();

	if (Name == TEXT("help"))
	{
		Output(GetHelp());
	}
	else if (Name == TEXT("windows"))
	{
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			const TSharedRef<SWindow> Window = StaticCastSharedRef<SWindow>(Root);
			const bool bMenu = !FSlateApplication::Get().GetTopLevelWindows().Contains(Window);
			Output(bMenu ? FString(TEXT("(menu)")) : Window->GetTitle().ToString());
		}
	}
	else if (Name == TEXT("open") || Name == TEXT("close"))
	{
		TSharedPtr<SWindow> Window = Name == TEXT("open") ? App.OpenWindow(Arguments[0]) : App.FindOpenWindow(Arguments[0]);
		if (!Window.IsValid())
		{
			OutError = FString::Printf(TEXT("no %swindow \"%s\" (windows: %s)"), Name == TEXT("open") ? TEXT("") : TEXT("open "), *Arguments[0], *FString::Join(FHostEditorApp::GetWindowTitles(), TEXT(", ")));
			return false;
		}
		if (Name == TEXT("close"))
		{
			FSlateApplication::Get().DismissAllMenus();
			FSlateApplication::Get().DestroyWindowImmediately(Window.ToSharedRef());
		}
	}
	else if (Name == TEXT("tree"))
	{
		TArray<TSharedRef<SWidget>> Roots;
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			const TSharedRef<SWindow> Window = StaticCastSharedRef<SWindow>(Root);
			const bool bMenu = !FSlateApplication::Get().GetTopLevelWindows().Contains(Window);
			if (Arguments.Num() == 0 || (bMenu ? Arguments[0].Equals(TEXT("menu"), ESearchCase::IgnoreCase) : Window->GetTitle().ToString().Equals(Arguments[0], ESearchCase::IgnoreCase)))
			{
				Roots.Add(Root);
			}
		}
		if (Roots.Num() == 0)
		{
			OutError = FString::Printf(TEXT("no open window \"%s\""), *Arguments[0]);
			return false;
		}
		for (const TSharedRef<SWidget>& Root : Roots)
		{
			Output(WidgetQueries::DescribeWidgetTree(Root).TrimEnd());
		}
	}
	else if (Name == TEXT("click") || Name == TEXT("focus") || Name == TEXT("openmenu") || Name == TEXT("expect") || Name == TEXT("check") || Name == TEXT("uncheck"))
	{
		const TSharedPtr<SWidget> Widget = FindWidget(Arguments, OutError);
		if (!Widget.IsValid())
		{
			return false;
		}
		if (Name != TEXT("expect") && !Widget->IsEnabled())
		{
			OutError = FString::Printf(TEXT("the %s is disabled"), *Widget->GetTypeAsString());
			return false;
		}
		if (Name == TEXT("click"))
		{
			Input.Click(Widget.ToSharedRef());
		}
		else if (Name == TEXT("focus"))
		{
			// A caption gives focus to the control it captions; a panel to the first control inside it.
			bool bFocused = false;
			for (const TSharedRef<SWidget>& Inside : WidgetQueries::GetDescendants(Widget.ToSharedRef()))
			{
				bFocused = bFocused || Input.MoveFocusTo(Inside);
			}
			for (const TSharedRef<SWidget>& Ancestor : GetAncestors(Widget.ToSharedRef()))
			{
				bFocused = bFocused || (!WidgetQueries::IsOfType(*Ancestor, TEXT("SWindow")) && Input.MoveFocusTo(Ancestor));
			}
			if (!bFocused)
			{
				OutError = FString::Printf(TEXT("the %s does not take keyboard focus"), *Widget->GetTypeAsString());
				return false;
			}
		}
		else if (Name == TEXT("openmenu"))
		{
			const TSharedPtr<SWidget> Anchor = ResolveTo(Widget.ToSharedRef(), { TEXT("SComboButton"), TEXT("SComboBox"), TEXT("SMenuAnchor") });
			if (!Anchor.IsValid() || !Input.OpenMenu(Anchor.ToSharedRef()).IsValid())
			{
				OutError = FString::Printf(TEXT("the %s opened no menu"), *Widget->GetTypeAsString());
				return false;
			}
		}
		else if (Name == TEXT("check") || Name == TEXT("uncheck"))
		{
			const TSharedPtr<SWidget> Box = ResolveTo(Widget.ToSharedRef(), { TEXT("SCheckBox") });
			if (!Box.IsValid())
			{
				OutError = TEXT("the widget is not a check box");
				return false;
			}
			const bool bWanted = Name == TEXT("check");
			if (StaticCastSharedPtr<SCheckBox>(Box)->IsChecked() != bWanted)
			{
				Input.Click(Box.ToSharedRef());
			}
		}
	}
	else if (Name == TEXT("type") || Name == TEXT("retype"))
	{
		if (Arguments.Num() > 1)
		{
			TArray<FString> Selector(Arguments);
			Selector.RemoveAt(0);
			const TSharedPtr<SWidget> Widget = FindWidget(Selector, OutError);
			if (!Widget.IsValid())
			{
				return false;
			}
			if (!Widget->IsEnabled())
			{
				OutError = FString::Printf(TEXT("the %s is disabled"), *Widget->GetTypeAsString());
				return false;
			}
			Input.Click(Widget.ToSharedRef());
		}
		if (!FSlateApplication::Get().GetKeyboardFocusedWidget().IsValid())
		{
			OutError = TEXT("no widget has keyboard focus to type into");
			return false;
		}
		if (Name == TEXT("retype"))
		{
			const TSharedPtr<SWidget> Focused = FSlateApplication::Get().GetKeyboardFocusedWidget();
			const TSharedPtr<SWidget> Box = Focused.IsValid() ? ResolveTo(Focused.ToSharedRef(), { TEXT("SEditableTextBox"), TEXT("SSearchBox") }) : nullptr;
			const TOptional<FString> Current = Box.IsValid() ? WidgetQueries::GetWidgetText(*Box) : TOptional<FString>();
			if (!Current.IsSet())
			{
				OutError = TEXT("the focused widget is not a text box");
				return false;
			}
			Input.PressKey(EKeys::End);
			Input.PressBackspace(Current.GetValue().Len());
		}
		Input.Type(Arguments[0]);
	}
	else if (Name == TEXT("key"))
	{
		FKey Key;
		if (!ParseKey(Arguments[0], Key))
		{
			OutError = FString::Printf(TEXT("unknown key \"%s\""), *Arguments[0]);
			return false;
		}
		bool bShift = false;
		bool bControl = false;
		bool bAlt = false;
		for (int32 Index = 1; Index < Arguments.Num(); ++Index)
		{
			const FString& Modifier = Arguments[Index];
			bShift |= Modifier.Equals(TEXT("shift"), ESearchCase::IgnoreCase);
			bControl |= Modifier.Equals(TEXT("ctrl"), ESearchCase::IgnoreCase);
			bAlt |= Modifier.Equals(TEXT("alt"), ESearchCase::IgnoreCase);
			if (!Modifier.Equals(TEXT("shift"), ESearchCase::IgnoreCase) && !Modifier.Equals(TEXT("ctrl"), ESearchCase::IgnoreCase) && !Modifier.Equals(TEXT("alt"), ESearchCase::IgnoreCase))
			{
				OutError = FString::Printf(TEXT("unknown modifier \"%s\" (shift, ctrl or alt)"), *Modifier);
				return false;
			}
		}
		Input.PressKey(Key, FModifierKeysState(bShift, false, bControl, false, bAlt, false, false, false, false));
	}
	else if (Name == TEXT("choose"))
	{
		TArray<FString> Selector(Arguments);
		const FString Entry = Selector.Pop();
		const TSharedPtr<SWidget> Found = FindWidget(Selector, OutError);
		if (!Found.IsValid())
		{
			return false;
		}
		const TSharedPtr<SWidget> Combo = ResolveTo(Found.ToSharedRef(), { TEXT("SComboBox") });
		if (!Combo.IsValid())
		{
			OutError = FString::Printf(TEXT("the %s is no combo box"), *Found->GetTypeAsString());
			return false;
		}
		if (!Combo->IsEnabled())
		{
			OutError = FString::Printf(TEXT("the %s is disabled"), *Combo->GetTypeAsString());
			return false;
		}
		if (!Input.ChooseComboEntry(Combo.ToSharedRef(), Entry))
		{
			OutError = FString::Printf(TEXT("the %s has no entry \"%s\""), *Combo->GetTypeAsString(), *Entry);
			return false;
		}
	}
	else if (Name == TEXT("pick"))
	{
		bool bPicked = false;
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			if (FSlateApplication::Get().GetTopLevelWindows().Contains(StaticCastSharedRef<SWindow>(Root)))
			{
				continue;
			}
			for (const TSharedRef<SWidget>& List : WidgetQueries::FindWidgetsOfType(Root, TEXT("SListView")))
			{
				if (!bPicked && Input.ClickListRow(List, Arguments[0]))
				{
					bPicked = true;
				}
			}
		}
		if (!bPicked)
		{
			OutError = FString::Printf(TEXT("no list of an open menu shows \"%s\""), *Arguments[0]);
			return false;
		}
	}
	else if (Name == TEXT("select"))
	{
		App.OpenWindow(FHostEditorApp::ContentBrowserWindow);
		const TSharedPtr<SWindow> Window = App.FindOpenWindow(FHostEditorApp::ContentBrowserWindow);
		const TSharedPtr<SWidget> List = WidgetQueries::FindWidgetOfType(Window.ToSharedRef(), TEXT("SListView"));
		for (int32 Index = 0; Index < Arguments.Num(); ++Index)
		{
			const TSharedPtr<SWidget> Label = List.IsValid() ? WidgetQueries::FindWidgetByText(List.ToSharedRef(), Arguments[Index]) : nullptr;
			if (!Label.IsValid())
			{
				OutError = FString::Printf(TEXT("the Content Browser lists no asset %s"), *Arguments[Index]);
				return false;
			}
			const FModifierKeysState Control(false, false, Index > 0, false, false, false, false, false, false);
			Input.ClickAt(Label.ToSharedRef(), Control);
		}
	}
	else if (Name == TEXT("save"))
	{
		TArray<FString> Errors;
		int32 NumSaved = 0;
		if (!App.SaveAll(Errors, NumSaved))
		{
			OutError = FString::Join(Errors, TEXT("; "));
			return false;
		}
		Output(FString::Printf(TEXT("Saved %d asset(s)."), NumSaved));
	}
	else if (Name == TEXT("import"))
	{
		UObject* Skeleton = App.ImportSkeleton(Arguments[0], Arguments.Num() > 1 ? Arguments[1] : FString(), OutError);
		if (Skeleton == nullptr)
		{
			return false;
		}
		Output(FString::Printf(TEXT("Imported %s."), *Skeleton->GetOutermost()->GetName()));
	}
	else if (Name == TEXT("preset"))
	{
		const FString PackageName = Arguments.Num() > 1 ? Arguments[1] : FString(FHostEditorApp::DefaultPresetPackage);
		if (Arguments[0] == TEXT("save"))
		{
			// The same sources as the Live Link panel's "Save Preset": those a factory can make again.
			const TSharedRef<FLiveLinkClient> Client = App.GetLiveLinkClient();
			TArray<FGuid> LeftOut;
			const TArray<FLiveLinkSourcePreset> Sources = Client->CaptureSourcePreset(&LeftOut);
			if (!App.SaveLiveLinkPreset(PackageName, Sources, OutError))
			{
				return false;
			}
			for (const FGuid& Guid : LeftOut)
			{
				Output(FString::Printf(TEXT("The source \"%s\" (%s) was left out of the preset: no source factory made it, so it cannot be made again."),
					*Client->GetSourceType(Guid).ToString(), *Client->GetSourceMachineName(Guid).ToString()));
			}
		}
		else if (Arguments[0] == TEXT("apply"))
		{
			if (!App.ApplyLiveLinkPreset(PackageName, OutError))
			{
				return false;
			}
		}
		else
		{
			OutError = FString::Printf(TEXT("usage: %s %s"), Command->Name, Command->Arguments);
			return false;
		}
	}
	else if (Name == TEXT("reload"))
	{
		if (!App.ReloadEditorModule(OutError))
		{
			return false;
		}
	}
	else if (Name == TEXT("log"))
	{
		for (const TSharedRef<FTokenizedMessage>& Message : FMessageLogListingModel::Get()->GetMessages())
		{
			Output(Message->ToText().ToString());
		}
	}
	else if (Name == TEXT("tick"))
	{
		const int32 Frames = Arguments.Num() > 0 && Arguments[0].IsNumeric() ? FCString::Atoi(*Arguments[0]) : 1;
		if (Frames < 1 || Frames > 1000)
		{
			OutError = TEXT("tick takes a number of frames from 1 to 1000");
			return false;
		}
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Settle();
		}
	}
	else if (Name == TEXT("echo"))
	{
		Output(FString::Join(Arguments, TEXT(" ")));
	}
	else if (Name == TEXT("quit"))
	{
		bQuitRequested = true;
		RequestEngineExit(TEXT("quit from the console"));
	}
	Settle();
	return true;
}
