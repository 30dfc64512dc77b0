// Buttons and check boxes, clicked and keyed as the user does.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"

#include <gtest/gtest.h>

namespace
{
	/** A panel that counts the Enter presses that reach it, as a dialog confirming on Enter does. */
	class SEnterPanel : public SCompoundWidget
	{
	public:
		SLATE_BEGIN_ARGS(SEnterPanel)
		{
		}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs) { ChildSlot[InArgs._Content.Widget]; }

		virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
		{
			if (InKeyEvent.GetKey() == EKeys::Enter)
			{
				++EnterPresses;
				return FReply::Handled();
			}
			return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
		}

		int32 EnterPresses = 0;
	};

	class FButtonAndCheckBoxTest : public FHostEditorTest
	{
	public:
		void SetUp() override
		{
			// clang-format off
			Panel = SNew(SEnterPanel)
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				[
					SAssignNew(Button, SButton)
					.Text(INVTEXT("Ok"))
					.OnClicked_Lambda([this]() { ++Clicks; return FReply::Handled(); })
				]
				+ SVerticalBox::Slot()
				[
					SAssignNew(CheckBox, SCheckBox)
					.OnCheckStateChanged_Lambda([this](ECheckBoxState State) { Reported.Add(State); })
				]
			];
			// clang-format on
			Environment.AddWindow(Panel.ToSharedRef());
		}

		TSharedPtr<SEnterPanel> Panel;
		TSharedPtr<SButton> Button;
		TSharedPtr<SCheckBox> CheckBox;
		int32 Clicks = 0;
		TArray<ECheckBoxState> Reported;
	};
}

TEST_F(FButtonAndCheckBoxTest, AButtonIsClickedByTheMouseAndByEnterOrSpaceWhileFocused)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FButtonAndCheckBoxTest&, FInputDriver&)> Act;
		int32 Clicks;
		int32 EnterPressesOnPanel;
	};
	const FCase Cases[] = {
		{ "mouse click", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ Driver.Click(Test.Button.ToSharedRef()); },
			1, 0 },
		{ "Enter while focused", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ FSlateApplication::Get().SetKeyboardFocus(Test.Button); Driver.PressEnter(); },
			1, 0 },
		{ "Space while focused", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ FSlateApplication::Get().SetKeyboardFocus(Test.Button); Driver.PressKey(EKeys::SpaceBar); },
			1, 0 },
		{ "Enter while the check box has focus", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ FSlateApplication::Get().SetKeyboardFocus(Test.CheckBox); Driver.PressEnter(); },
			0, 1 },
		{ "click while disabled", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ Test.Button->SetEnabled(false); Driver.Click(Test.Button.ToSharedRef()); },
			0, 0 },
		{ "Enter after being disabled while focused", [](FButtonAndCheckBoxTest& Test, FInputDriver& Driver)
			{ FSlateApplication::Get().SetKeyboardFocus(Test.Button); Test.Button->SetEnabled(false); Driver.PressEnter(); },
			0, 1 },
	};
	for (const FCase& Case : Cases)
	{
		Button->SetEnabled(true);
		FSlateApplication::Get().ClearKeyboardFocus();
		Clicks = 0;
		Panel->EnterPresses = 0;

		Case.Act(*this, Input);
		EXPECT_EQ(Clicks, Case.Clicks) << Case.Name;
		EXPECT_EQ(Panel->EnterPresses, Case.EnterPressesOnPanel) << Case.Name;
	}
}

TEST_F(FButtonAndCheckBoxTest, AClickGivesAFocusableButtonFocusAndAPressThatLosesFocusIsNoClick)
{
	Input.Click(Button.ToSharedRef());
	EXPECT_TRUE(Button->HasKeyboardFocus());

	Clicks = 0;
	FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(EKeys::Enter, FModifierKeysState(), 0, false, 0, 0));
	FSlateApplication::Get().SetKeyboardFocus(CheckBox);
	FSlateApplication::Get().SetKeyboardFocus(Button);
	FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(EKeys::Enter, FModifierKeysState(), 0, false, 0, 0));
	EXPECT_EQ(Clicks, 0);
}

TEST_F(FButtonAndCheckBoxTest, ACheckBoxToggledByTheUserTellsItsHandler)
{
	Input.Click(CheckBox.ToSharedRef());
	EXPECT_TRUE(CheckBox->IsChecked());
	Input.PressKey(EKeys::SpaceBar);
	EXPECT_FALSE(CheckBox->IsChecked());

	EXPECT_EQ(Reported, TArray<ECheckBoxState>({ ECheckBoxState::Checked, ECheckBoxState::Unchecked }));
}

TEST_F(FButtonAndCheckBoxTest, ACheckBoxSetFromCodeTellsNobody)
{
	CheckBox->SetIsChecked(ECheckBoxState::Checked);
	EXPECT_TRUE(CheckBox->IsChecked());
	CheckBox->SetIsChecked(ECheckBoxState::Undetermined);
	EXPECT_EQ(CheckBox->GetCheckedState(), ECheckBoxState::Undetermined);
	EXPECT_TRUE(Reported.IsEmpty());

	Input.Click(CheckBox.ToSharedRef());
	EXPECT_EQ(Reported, TArray<ECheckBoxState>({ ECheckBoxState::Unchecked }));
}

TEST_F(FButtonAndCheckBoxTest, ABoundCheckBoxFollowsItsGetterAndOnlyReportsClicks)
{
	ECheckBoxState Source = ECheckBoxState::Checked;
	CheckBox->SetIsChecked(TAttribute<ECheckBoxState>::CreateLambda([&Source]()
		{ return Source; }));

	Input.Click(CheckBox.ToSharedRef());
	EXPECT_EQ(Reported, TArray<ECheckBoxState>({ ECheckBoxState::Unchecked }));
	EXPECT_TRUE(CheckBox->IsChecked());
	Source = ECheckBoxState::Unchecked;
	EXPECT_FALSE(CheckBox->IsChecked());
}

TEST_F(FButtonAndCheckBoxTest, ADisabledCheckBoxCannotBeToggled)
{
	CheckBox->SetEnabled(false);
	Input.Click(CheckBox.ToSharedRef());
	Input.PressKey(EKeys::SpaceBar);
	EXPECT_FALSE(CheckBox->IsChecked());
	EXPECT_TRUE(Reported.IsEmpty());
}
