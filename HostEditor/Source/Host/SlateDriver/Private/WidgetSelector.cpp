/*
 * Turns selector words such as `type=SButton OK in=Settings index=2` into an FWidgetSelector and
 * finds the matching widget in the open windows. Parse fills the fields, Matches tests one widget
 * against type, text and hint, and Find picks the root windows, gathers matches (optionally only
 * those near an anchor text) and returns the Index-th one, counting from 1. The WidgetQueries
 * helpers that need a root-to-widget path are also defined here on top of FindPath: GetAncestors,
 * ResolveTo, HasWindowTitle and IsMenuRoot.
 */
#include "WidgetSelector.h"

#include "Framework/Application/SlateApplication.h"
#include "WidgetQueries.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/SWindow.h"

namespace
{
	FString QuoteWord(const FString& Word)
	{
		// The word is escaped before being quoted, so a quote inside it cannot end the quoted
		// value.
		return FString(TEXT("\"")) + Word.ReplaceCharWithEscapedChar() + TEXT("\"");
	}

	FString GetHint(const SWidget& Widget)
	{
		const SEditableTextBox* Box = dynamic_cast<const SEditableTextBox*>(&Widget);
		// Widgets other than SEditableTextBox count as having an empty hint.
		return Box ? Box->GetHintText().ToString() : FString();
	}

	/** The widgets from Root down to Target, or false when Target is not under Root. */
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
		// Backtracking removes Root again, so on failure InOutPath is left as it came in.
		InOutPath.Pop();
		return false;
	}
}

// Fields that no word sets keep the values OutSelector already had, and a later key overrides an
// earlier one.
bool FWidgetSelector::Parse(const TArray<FString>& Words, FWidgetSelector& OutSelector, FString& OutError)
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
		// A word with no '=' or an empty key is the text, and the whole word is kept: "=OK"
		// becomes the text "=OK". Only two such bare words are an error; text= overrides without
		// one.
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
			// Accepts a number of up to five characters: "03" gives 3, while "100000" and "-1"
			// both fall below 1 and are rejected.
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

// Leaves out unset fields and an index of 1. Type is printed bare and the others are quoted, for
// example `type=SButton text="OK" index=2`.
FString FWidgetSelector::Describe() const
{
	TArray<FString> Parts;
	if (!Type.IsEmpty())
	{
		Parts.Add(FString::Printf(TEXT("type=%s"), *Type));
	}
	if (Text.IsSet())
	{
		Parts.Add(FString(TEXT("text=")) + QuoteWord(Text.GetValue()));
	}
	if (Hint.IsSet())
	{
		Parts.Add(FString(TEXT("hint=")) + QuoteWord(Hint.GetValue()));
	}
	if (Near.IsSet())
	{
		Parts.Add(FString(TEXT("near=")) + QuoteWord(Near.GetValue()));
	}
	if (!Window.IsEmpty())
	{
		Parts.Add(FString(TEXT("in=")) + QuoteWord(Window));
	}
	if (Index != 1)
	{
		Parts.Add(FString::Printf(TEXT("index=%d"), Index));
	}
	return FString::Join(Parts, TEXT(" "));
}

bool FWidgetSelector::Matches(const TSharedRef<SWidget>& Widget) const
{
	// Every criterion that is set must hold; with none set, any widget matches.
	if (!Type.IsEmpty() && !WidgetQueries::IsOfType(*Widget, Type))
	{
		return false;
	}
	if (Text.IsSet())
	{
		const TOptional<FString> Shown = WidgetQueries::GetWidgetText(*Widget);
		if (!Shown.IsSet() || !Shown.GetValue().Equals(Text.GetValue(), ESearchCase::CaseSensitive))
		{
			return false;
		}
	}
	return !Hint.IsSet() || GetHint(*Widget).Equals(Hint.GetValue(), ESearchCase::CaseSensitive);
}

TSharedPtr<SWidget> FWidgetSelector::Find(FString& OutError) const
{
	TArray<TSharedRef<SWidget>> Roots;
	// With no window named, every interactive window is searched. "menu" selects every root that
	// is not a top-level window. Any other name selects the first titled window that matches, and
	// the loop stops there.
	for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
	{
		const bool bMenu = WidgetQueries::IsMenuRoot(Root);
		if (Window.IsEmpty() || (Window.Equals(TEXT("menu"), ESearchCase::IgnoreCase) ? bMenu : !bMenu && WidgetQueries::HasWindowTitle(*StaticCastSharedRef<SWindow>(Root), Window)))
		{
			Roots.Add(Root);
			if (!Window.IsEmpty() && !bMenu)
			{
				break;
			}
		}
	}
	// Only a named window can be missing; with in=menu and no menu open, the error is that no
	// widget matches.
	if (!Window.IsEmpty() && !Window.Equals(TEXT("menu"), ESearchCase::IgnoreCase) && Roots.Num() == 0)
	{
		OutError = FString::Printf(TEXT("no open window \"%s\""), *Window);
		return nullptr;
	}

	TArray<TSharedRef<SWidget>> Found;
	for (const TSharedRef<SWidget>& Root : Roots)
	{
		if (!Near.IsSet())
		{
			Found.Append(WidgetQueries::FindWidgets(Root, [this](const TSharedRef<SWidget>& Widget)
				{ return Matches(Widget); }));
			continue;
		}
		// Around each widget showing the text, the smallest panel that also holds a match.
		for (const TSharedRef<SWidget>& Anchor : WidgetQueries::FindWidgetsByText(Root, Near.GetValue()))
		{
			TArray<TSharedRef<SWidget>> Path;
			FindPath(Root, &Anchor.Get(), Path);
			for (int32 Depth = Path.Num() - 2; Depth >= 0; --Depth)
			{
				TArray<TSharedRef<SWidget>> Around = WidgetQueries::FindWidgets(Path[Depth], [this, &Anchor](const TSharedRef<SWidget>& Widget)
					{ return Widget != Anchor && Matches(Widget); });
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
	// Index counts from 1, so index=2 needs at least two matches and returns Found[1].
	if (Found.Num() < Index)
	{
		OutError = Found.Num() == 0 ? FString::Printf(TEXT("no widget matches %s"), *Describe()) : FString::Printf(TEXT("only %d widget(s) match %s"), Found.Num(), *Describe());
		return nullptr;
	}
	return Found[Index - 1];
}

// Nearest ancestor first, without the widget itself. Empty when the widget is in no open window.
TArray<TSharedRef<SWidget>> WidgetQueries::GetAncestors(const TSharedRef<SWidget>& Widget)
{
	for (const TSharedRef<SWidget>& Root : GetOpenWindowRoots())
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

// Tries the widget itself, then its ancestors from the nearest up, then its descendants in
// pre-order. The first widget whose type is in Types wins.
TSharedPtr<SWidget> WidgetQueries::ResolveTo(const TSharedRef<SWidget>& Widget, const TArray<const TCHAR*>& Types)
{
	const auto IsWanted = [&Types](const TSharedRef<SWidget>& Candidate)
	{
		for (const TCHAR* Type : Types)
		{
			if (IsOfType(*Candidate, Type))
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
	const TArray<TSharedRef<SWidget>> Inside = FindWidgets(Widget, IsWanted);
	return Inside.Num() > 0 ? TSharedPtr<SWidget>(Inside[0]) : nullptr;
}

bool WidgetQueries::HasWindowTitle(const SWindow& Window, const FString& Title)
{
	const FString Shown = Window.GetTitle().ToString();
	// Case-insensitive, and a single trailing '*' on the shown title is ignored: "Level*" matches
	// "level".
	return Shown.Equals(Title, ESearchCase::IgnoreCase) || (Shown.EndsWith(TEXT("*"), ESearchCase::CaseSensitive) && Shown.LeftChop(1).Equals(Title, ESearchCase::IgnoreCase));
}

bool WidgetQueries::IsMenuRoot(const TSharedRef<SWidget>& Root)
{
	// An interactive window missing from the top-level window list is taken to be a menu.
	return !FSlateApplication::Get().GetTopLevelWindows().Contains(StaticCastSharedRef<SWindow>(Root));
}
