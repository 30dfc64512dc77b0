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
