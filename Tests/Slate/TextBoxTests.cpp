// Editable text boxes: what the user types, what code sets, and when the text is committed.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

namespace
{
	struct FCommit
	{
		FString Text;
		ETextCommit::Type Type;

		bool operator==(const FCommit& Other) const { return Text.Equals(Other.Text, ESearchCase::CaseSensitive) && Type == Other.Type; }
	};

	void PrintTo(const FCommit& Commit, std::ostream* Out)
	{
		*Out << '"' << TCHAR_TO_UTF8(*Commit.Text) << "\" commit " << int32(Commit.Type);
	}

	/** A text box beside a button, in a window, with every change and commit written down. */
	class FTextBoxTest : public FHostEditorTest
	{
	public:
		void SetUp() override
		{
			// clang-format off
			Environment.AddWindow(SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				[
					SAssignNew(TextBox, SEditableTextBox)
					.Text(INVTEXT("start"))
					.OnTextChanged_Lambda([this](const FText& Text) { Changes.Add(Text.ToString()); })
					.OnTextCommitted_Lambda([this](const FText& Text, ETextCommit::Type Type) { Commits.Add({ Text.ToString(), Type }); })
				]
				+ SVerticalBox::Slot()
				[
					SAssignNew(Button, SButton).Text(INVTEXT("Elsewhere"))
				]);
			// clang-format on
		}

		TSharedPtr<SEditableTextBox> TextBox;
		TSharedPtr<SButton> Button;
		TArray<FString> Changes;
		TArray<FCommit> Commits;
	};
}

TEST_F(FTextBoxTest, EveryTypedOrErasedCharacterIsReported)
{
	Input.Click(TextBox.ToSharedRef());
	Input.PressKey(EKeys::End);
	Input.Type(TEXT("ab"));
	Input.PressBackspace();

	EXPECT_EQ(Changes, TArray<FString>({ TEXT("starta"), TEXT("startab"), TEXT("starta") }));
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("starta"));
}

namespace
{
	/** One thing a user does in a focused box: a key (with modifiers) or some characters typed. */
	struct FEditStep
	{
		FKey Key;
		FModifierKeysState Modifiers;
		FString Typed;
	};

	FEditStep Press(FKey Key)
	{
		return { Key, FModifierKeysState(), FString() };
	}
	FEditStep Shift(FKey Key)
	{
		return { Key, FModifierKeysState(true, false, false, false, false, false, false, false, false), FString() };
	}
	FEditStep Ctrl(FKey Key)
	{
		return { Key, FModifierKeysState(false, false, true, false, false, false, false, false, false), FString() };
	}
	FEditStep CtrlShift(FKey Key)
	{
		return { Key, FModifierKeysState(true, false, true, false, false, false, false, false, false), FString() };
	}
	FEditStep Type(const TCHAR* Text)
	{
		return { FKey(), FModifierKeysState(), Text };
	}
}

TEST_F(FTextBoxTest, EditingFollowsTheCaretAndTheSelectionAsTheEnginesEditableTextDoes)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Start;
		TArray<FEditStep> Steps;
		const TCHAR* Text;
		const TCHAR* Selected;
	};
	const FCase Cases[] = {
		{ "typing goes in at the caret", TEXT("Neck"), { Type(TEXT("_x")), Press(EKeys::End), Press(EKeys::Left), Type(TEXT("Q")) }, TEXT("Neck_Qx"), TEXT("") },
		{ "two characters back", TEXT("Neck"), { Type(TEXT("_x")), Press(EKeys::End), Press(EKeys::Left), Press(EKeys::Left), Type(TEXT("Q")) }, TEXT("NeckQ_x"), TEXT("") },
		{ "Home, then typing", TEXT("Neck"), { Press(EKeys::Home), Type(TEXT("A")) }, TEXT("ANeck"), TEXT("") },
		{ "Backspace erases before the caret", TEXT("Neck"), { Press(EKeys::Left), Press(EKeys::Left), Press(EKeys::BackSpace) }, TEXT("Nck"), TEXT("") },
		{ "Delete erases after the caret", TEXT("Neck"), { Press(EKeys::Home), Press(EKeys::Delete), Press(EKeys::Delete) }, TEXT("ck"), TEXT("") },
		{ "Delete at the end erases nothing", TEXT("Neck"), { Press(EKeys::Delete) }, TEXT("Neck"), TEXT("") },
		{ "Shift+Left selects, typing replaces the selection", TEXT("Neck"), { Shift(EKeys::Left), Shift(EKeys::Left), Type(TEXT("X")) }, TEXT("NeX"), TEXT("") },
		{ "Shift+Home selects back to the start", TEXT("Neck"), { Press(EKeys::Left), Shift(EKeys::Home) }, TEXT("Neck"), TEXT("Nec") },
		{ "a selection keeps where it began", TEXT("Neck"), { Press(EKeys::Home), Press(EKeys::Right), Shift(EKeys::End), Shift(EKeys::Left) }, TEXT("Neck"), TEXT("ec") },
		{ "Delete erases the selection", TEXT("Neck"), { Shift(EKeys::Home), Press(EKeys::Delete) }, TEXT(""), TEXT("") },
		{ "Left collapses a selection to its start", TEXT("Neck"), { Shift(EKeys::Left), Shift(EKeys::Left), Press(EKeys::Left), Type(TEXT("|")) }, TEXT("Ne|ck"), TEXT("") },
		{ "Right collapses a selection to its end", TEXT("Neck"), { Press(EKeys::Home), Shift(EKeys::Right), Press(EKeys::Right), Type(TEXT("|")) }, TEXT("N|eck"), TEXT("") },
		{ "Ctrl+Left goes to the word's start", TEXT("hand_l pelvis"), { Ctrl(EKeys::Left), Type(TEXT("X")) }, TEXT("hand_l Xpelvis"), TEXT("") },
		{ "Ctrl+Left twice: an underscore joins a word", TEXT("hand_l pelvis"), { Ctrl(EKeys::Left), Ctrl(EKeys::Left), Type(TEXT("X")) }, TEXT("Xhand_l pelvis"), TEXT("") },
		{ "Ctrl+Right goes to the next word's start", TEXT("left hand"), { Press(EKeys::Home), Ctrl(EKeys::Right), Type(TEXT("X")) }, TEXT("left Xhand"), TEXT("") },
		{ "Ctrl+Shift+Left selects a word", TEXT("left hand"), { CtrlShift(EKeys::Left) }, TEXT("left hand"), TEXT("hand") },
		{ "Ctrl+Backspace erases to the word's start", TEXT("spine 01"), { Ctrl(EKeys::BackSpace) }, TEXT("spine "), TEXT("") },
		{ "Ctrl+Delete erases to the next word's start", TEXT("left hand"), { Press(EKeys::Home), Ctrl(EKeys::Delete) }, TEXT("hand"), TEXT("") },
		{ "Ctrl+A selects all, typing replaces it", TEXT("Neck"), { Ctrl(EKeys::A), Type(TEXT("Head")) }, TEXT("Head"), TEXT("") },
		{ "a character outside the first plane moves and goes as one", TEXT("a\U0001F600b"), { Press(EKeys::Left), Press(EKeys::Left), Press(EKeys::Delete) }, TEXT("ab"), TEXT("") },
		{ "Backspace takes a character outside the first plane whole", TEXT("a\U0001F600"), { Press(EKeys::BackSpace) }, TEXT("a"), TEXT("") },
	};
	for (const FCase& Case : Cases)
	{
		FSlateApplication::Get().SetKeyboardFocus(Button);
		TextBox->SetText(FText::FromString(Case.Start));
		Input.Click(TextBox.ToSharedRef());
		for (const FEditStep& Step : Case.Steps)
		{
			if (Step.Typed.IsEmpty())
			{
				Input.PressKey(Step.Key, Step.Modifiers);
			}
			else
			{
				Input.Type(Step.Typed);
			}
		}
		EXPECT_EQ(TextBox->GetText().ToString(), FString(Case.Text)) << Case.Name;
		EXPECT_EQ(TextBox->GetSelectedText().ToString(), FString(Case.Selected)) << Case.Name;
		EXPECT_TRUE(TextBox->HasKeyboardFocus()) << Case.Name;
	}
}

TEST_F(FTextBoxTest, TheCaretAndSelectionOnTakingFocusDependOnHow)
{
	struct FCase
	{
		const char* Name;
		bool bSelectAllWhenFocused;
		std::function<void(FInputDriver&, FTextBoxTest&)> Focus;
		const TCHAR* Typed;
		const TCHAR* Text;
	};
	const FCase Cases[] = {
		{ "Tab: the caret at the end", false, [](FInputDriver& Driver, FTextBoxTest&)
			{ Driver.PressKey(EKeys::Tab, FModifierKeysState(true, false, false, false, false, false, false, false, false)); },
			TEXT("!"), TEXT("start!") },
		{ "Tab with select-all: typing replaces", true, [](FInputDriver& Driver, FTextBoxTest&)
			{ Driver.PressKey(EKeys::Tab, FModifierKeysState(true, false, false, false, false, false, false, false, false)); },
			TEXT("!"), TEXT("!") },
		{ "a click with select-all: typing replaces", true, [](FInputDriver& Driver, FTextBoxTest& Test)
			{ Driver.Click(Test.TextBox.ToSharedRef()); },
			TEXT("!"), TEXT("!") },
		{ "a second click in a focused box with select-all: the caret goes where it lands", true, [](FInputDriver& Driver, FTextBoxTest& Test)
			{
				Driver.Click(Test.TextBox.ToSharedRef());
				Driver.Click(Test.TextBox.ToSharedRef());
			},
			TEXT("!"), TEXT("start!") },
	};
	for (const FCase& Case : Cases)
	{
		TextBox->SetSelectAllTextWhenFocused(Case.bSelectAllWhenFocused);
		TextBox->SetText(INVTEXT("start"));
		FSlateApplication::Get().SetKeyboardFocus(Button);
		Case.Focus(Input, *this);
		ASSERT_TRUE(TextBox->HasKeyboardFocus()) << Case.Name;
		Input.Type(Case.Typed);
		EXPECT_EQ(TextBox->GetText().ToString(), FString(Case.Text)) << Case.Name;
	}
}

TEST_F(FTextBoxTest, UpAndDownLeaveTheBoxAndLosingFocusClearsTheSelection)
{
	Input.Click(TextBox.ToSharedRef());
	Input.PressKey(EKeys::A, FModifierKeysState(false, false, true, false, false, false, false, false, false));
	ASSERT_TRUE(TextBox->AnyTextSelected());

	Input.PressKey(EKeys::Down);
	EXPECT_TRUE(Button->HasKeyboardFocus());
	EXPECT_FALSE(TextBox->AnyTextSelected());
	EXPECT_EQ(Commits, TArray<FCommit>({ { TEXT("start"), ETextCommit::OnUserMovedFocus } }));
	Input.PressKey(EKeys::Up);
	EXPECT_TRUE(TextBox->HasKeyboardFocus());
}

TEST_F(FTextBoxTest, TextSetFromCodeIsReportedOnlyWhenItDiffers)
{
	struct FCase
	{
		const char* Name;
		FText NewText;
		TArray<FString> Reported;
	};
	const FCase Cases[] = {
		{ "same text", INVTEXT("start"), {} },
		{ "other letter case", INVTEXT("Start"), { TEXT("Start") } },
		{ "new text", INVTEXT("next"), { TEXT("next") } },
		{ "same again", INVTEXT("next"), {} },
		{ "emptied", FText::GetEmpty(), { TEXT("") } },
	};
	for (const FCase& Case : Cases)
	{
		Changes.Empty();
		TextBox->SetText(Case.NewText);
		EXPECT_EQ(Changes, Case.Reported) << Case.Name;
		EXPECT_EQ(TextBox->GetText().ToString(), Case.NewText.ToString()) << Case.Name;
	}
}

TEST_F(FTextBoxTest, TheTextIsCommittedOnEnterAndWheneverFocusLeaves)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FInputDriver&, FTextBoxTest&)> Leave;
		TArray<FCommit> Expected;
	};
	const FCase Cases[] = {
		{ "Enter, which also gives focus up", [](FInputDriver& Driver, FTextBoxTest&)
			{ Driver.PressEnter(); },
			{ { TEXT("start!"), ETextCommit::OnEnter }, { TEXT("start!"), ETextCommit::OnCleared } } },
		{ "a click elsewhere", [](FInputDriver& Driver, FTextBoxTest& Test)
			{ Driver.Click(Test.Button.ToSharedRef()); },
			{ { TEXT("start!"), ETextCommit::OnUserMovedFocus } } },
		{ "Tab", [](FInputDriver& Driver, FTextBoxTest&)
			{ Driver.PressTab(); },
			{ { TEXT("start!"), ETextCommit::OnUserMovedFocus } } },
		{ "focus moved by code", [](FInputDriver&, FTextBoxTest& Test)
			{ FSlateApplication::Get().SetKeyboardFocus(Test.Button, EFocusCause::SetDirectly); },
			{ { TEXT("start!"), ETextCommit::Default } } },
		{ "focus cleared", [](FInputDriver&, FTextBoxTest&)
			{ FSlateApplication::Get().ClearKeyboardFocus(EFocusCause::Cleared); },
			{ { TEXT("start!"), ETextCommit::OnCleared } } },
	};
	for (const FCase& Case : Cases)
	{
		TextBox->SetText(INVTEXT("start"));
		Commits.Empty();
		Input.Click(TextBox.ToSharedRef());
		Input.Type(TEXT("!"));
		ASSERT_TRUE(Commits.IsEmpty()) << Case.Name;

		Case.Leave(Input, *this);
		EXPECT_EQ(Commits, Case.Expected) << Case.Name;
		EXPECT_FALSE(TextBox->HasKeyboardFocus()) << Case.Name;
	}
}

TEST_F(FTextBoxTest, ADisabledBoxTakesNeitherFocusNorText)
{
	TextBox->SetEnabled(false);
	FSlateApplication::Get().SetKeyboardFocus(Button);

	Input.TypeInto(TextBox.ToSharedRef(), TEXT("xyz"));

	EXPECT_FALSE(TextBox->HasKeyboardFocus());
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("start"));
	EXPECT_TRUE(Changes.IsEmpty());
	EXPECT_TRUE(Commits.IsEmpty());
}

TEST_F(FTextBoxTest, ReadOnlyTextStaysAsItIs)
{
	TextBox->SetIsReadOnly(true);
	Input.TypeInto(TextBox.ToSharedRef(), TEXT("xyz"));
	Input.PressBackspace(2);

	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("start"));
	EXPECT_TRUE(Changes.IsEmpty());
}

TEST_F(FTextBoxTest, WithSelectAllOnFocusTypingReplacesTheWholeText)
{
	TextBox->SetSelectAllTextWhenFocused(true);
	Input.TypeInto(TextBox.ToSharedRef(), TEXT("hi"));
	EXPECT_EQ(Changes, TArray<FString>({ TEXT("h"), TEXT("hi") }));

	FSlateApplication::Get().SetKeyboardFocus(Button);
	Input.Click(TextBox.ToSharedRef());
	Input.PressBackspace();
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT(""));
}

TEST_F(FTextBoxTest, ABoundTextIsFollowedWhileTheUserIsNotEditing)
{
	FString Source = TEXT("one");
	TextBox->SetText(TAttribute<FText>::CreateLambda([&Source]()
		{ return FText::FromString(Source); }));
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("one"));

	Source = TEXT("two");
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("two"));

	Input.TypeInto(TextBox.ToSharedRef(), TEXT("!"));
	Source = TEXT("three");
	EXPECT_EQ(TextBox->GetText().ToString(), TEXT("two!"));
}

TEST_F(FTextBoxTest, EscapeInASearchBoxClearsTheFilter)
{
	TArray<FString> SearchChanges;
	TSharedRef<SSearchBox> SearchBox = SNew(SSearchBox)
										   .InitialText(INVTEXT("hand"))
										   .OnTextChanged_Lambda([&SearchChanges](const FText& Text)
											   { SearchChanges.Add(Text.ToString()); });
	Environment.AddWindow(SearchBox);

	Input.Click(SearchBox);
	Input.PressEscape();
	Input.PressEscape();
	EXPECT_EQ(SearchBox->GetText().ToString(), TEXT(""));
	EXPECT_EQ(SearchChanges, TArray<FString>({ TEXT("") }));
}
