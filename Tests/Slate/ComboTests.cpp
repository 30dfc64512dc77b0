// Combo boxes and combo buttons: their menus, what choosing reports, and how menus close.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

#include <gtest/gtest.h>

namespace
{
	typedef TSharedPtr<FString> FComboItemType;

	struct FChoice
	{
		FString Text;
		ESelectInfo::Type SelectInfo;

		bool operator==(const FChoice& Other) const { return Text.Equals(Other.Text, ESearchCase::CaseSensitive) && SelectInfo == Other.SelectInfo; }
	};

	void PrintTo(const FChoice& Choice, std::ostream* Out)
	{
		*Out << '"' << TCHAR_TO_UTF8(*Choice.Text) << "\" by " << int32(Choice.SelectInfo);
	}

	/** A combo box of three options, "X" chosen from the start, beside a button, as a settings panel has it. */
	class FComboBoxTest : public FHostEditorTest
	{
	public:
		void SetUp() override
		{
			Options = { MakeShared<FString>(TEXT("X")), MakeShared<FString>(TEXT("Y")), MakeShared<FString>(TEXT("Z")) };
			// clang-format off
			Environment.AddWindow(SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				[
					SAssignNew(Combo, SComboBox<FComboItemType>)
					.OptionsSource(&Options)
					.InitiallySelectedItem(Options[0])
					.OnGenerateWidget_Lambda([](FComboItemType Item) { return SNew(STextBlock).Text(FText::FromString(*Item)); })
					.OnSelectionChanged_Lambda([this](FComboItemType Item, ESelectInfo::Type SelectInfo) { Choices.Add({ Item.IsValid() ? *Item : FString(TEXT("<none>")), SelectInfo }); })
					[
						SNew(STextBlock).Text_Lambda([this]() { return Combo.IsValid() && Combo->GetSelectedItem().IsValid() ? FText::FromString(*Combo->GetSelectedItem()) : FText::GetEmpty(); })
					]
				]
				+ SVerticalBox::Slot()
				[
					SAssignNew(Button, SButton).Text(INVTEXT("Elsewhere"))
				]);
			// clang-format on
		}

		TArray<FComboItemType> Options;
		TSharedPtr<SComboBox<FComboItemType>> Combo;
		TSharedPtr<SButton> Button;
		TArray<FChoice> Choices;
	};
}

TEST_F(FComboBoxTest, TheInitialChoiceIsSilent)
{
	EXPECT_EQ(Combo->GetSelectedItem(), Options[0]);
	EXPECT_TRUE(Choices.IsEmpty());
}

TEST_F(FComboBoxTest, ChoosingReportsOnlyAChangeAndClosesTheListEitherWay)
{
	struct FCase
	{
		const char* Entry;
		TArray<FChoice> Reported;
	};
	const FCase Cases[] = {
		{ "Y", { { TEXT("Y"), ESelectInfo::OnMouseClick } } },
		{ "Y", {} },
		{ "Z", { { TEXT("Z"), ESelectInfo::OnMouseClick } } },
		{ "X", { { TEXT("X"), ESelectInfo::OnMouseClick } } },
	};
	for (const FCase& Case : Cases)
	{
		Choices.Empty();
		ASSERT_TRUE(Input.ChooseComboEntry(Combo.ToSharedRef(), Case.Entry)) << Case.Entry;
		EXPECT_EQ(Choices, Case.Reported) << Case.Entry;
		EXPECT_EQ(*Combo->GetSelectedItem(), FString(Case.Entry));
		EXPECT_FALSE(Combo->IsOpen()) << Case.Entry;
	}
}

TEST_F(FComboBoxTest, ChoosingFromCodeReportsOnlyAChange)
{
	Combo->SetSelectedItem(Options[0]);
	EXPECT_TRUE(Choices.IsEmpty());
	Combo->SetSelectedItem(Options[2]);
	EXPECT_EQ(Choices, TArray<FChoice>({ { TEXT("Z"), ESelectInfo::Direct } }));
}

TEST_F(FComboBoxTest, KeyboardNavigationChoosesNothingUntilEnter)
{
	ASSERT_TRUE(Input.OpenMenu(Combo.ToSharedRef()).IsValid());
	ASSERT_TRUE(Combo->GetComboListView()->HasKeyboardFocus());

	Input.PressKey(EKeys::Down);
	Input.PressKey(EKeys::Down);
	EXPECT_TRUE(Choices.IsEmpty());
	EXPECT_TRUE(Combo->IsOpen());
	EXPECT_EQ(Combo->GetComboListView()->GetSelectedItems(), TArray<FComboItemType>({ Options[2] }));

	Input.PressEnter();
#if ENGINE_MAJOR_VERSION >= 5
	EXPECT_EQ(Choices, TArray<FChoice>({ { TEXT("Z"), ESelectInfo::OnKeyPress } }));
	EXPECT_FALSE(Combo->IsOpen());
#else
	// 4.27's combo list takes no Enter; a click chooses.
	EXPECT_TRUE(Choices.IsEmpty());
	EXPECT_TRUE(Combo->IsOpen());
#endif
}

TEST_F(FComboBoxTest, UpAndDownOnTheClosedComboBoxChooseTheNeighbouringOption)
{
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Combo));
	struct FStep
	{
		FKey Key;
		TArray<FChoice> Reported;
	};
	const FStep Steps[] = {
		{ EKeys::Up, {} },
		{ EKeys::Down, { { TEXT("Y"), ESelectInfo::Direct } } },
		{ EKeys::Down, { { TEXT("Z"), ESelectInfo::Direct } } },
		{ EKeys::Down, {} },
		{ EKeys::Up, { { TEXT("Y"), ESelectInfo::Direct } } },
	};
	for (const FStep& Step : Steps)
	{
		Choices.Empty();
		EXPECT_TRUE(Input.PressKey(Step.Key));
		EXPECT_EQ(Choices, Step.Reported) << TCHAR_TO_UTF8(*Step.Key.ToString());
		EXPECT_FALSE(Combo->IsOpen());
		EXPECT_TRUE(Combo->HasKeyboardFocus());
	}
}

TEST_F(FComboBoxTest, NavigatedButUnchosenEntriesAreForgottenWhenTheListCloses)
{
	Input.OpenMenu(Combo.ToSharedRef());
	Input.PressKey(EKeys::Down);
	Input.PressEscape();
	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_EQ(Combo->GetComboListView()->GetSelectedItems(), TArray<FComboItemType>({ Options[0] }));
	EXPECT_TRUE(Choices.IsEmpty());
}

TEST_F(FComboBoxTest, AnOpenListClosesOnAClickElsewhereOnEscapeAndWithItsWindow)
{
	struct FCase
	{
		const char* Name;
		std::function<void(FComboBoxTest&, FInputDriver&)> Close;
	};
	const FCase Cases[] = {
		{ "click elsewhere", [](FComboBoxTest& Test, FInputDriver& Driver)
			{ Driver.Click(Test.Button.ToSharedRef()); } },
		{ "Escape", [](FComboBoxTest&, FInputDriver& Driver)
			{ Driver.PressEscape(); } },
		{ "click on the combo box again", [](FComboBoxTest& Test, FInputDriver& Driver)
			{ Driver.Click(Test.Combo.ToSharedRef()); } },
		{ "its window closes", [](FComboBoxTest& Test, FInputDriver&)
			{ FSlateApplication::Get().DestroyWindowImmediately(FSlateApplication::Get().FindWidgetWindow(Test.Combo.ToSharedRef()).ToSharedRef()); } },
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Input.OpenMenu(Combo.ToSharedRef()).IsValid()) << Case.Name;
		Case.Close(*this, Input);
		EXPECT_FALSE(Combo->IsOpen()) << Case.Name;
		EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible()) << Case.Name;
	}
	EXPECT_TRUE(Choices.IsEmpty());
}

TEST_F(FComboBoxTest, ANonFocusableComboBoxTakesNoFocusAndItsListTakesItIn51Only)
{
	TArray<FComboItemType> Axes = { MakeShared<FString>(TEXT("Y")), MakeShared<FString>(TEXT("Z")) };
	TSharedRef<SComboBox<FComboItemType>> Unfocusable = SNew(SComboBox<FComboItemType>)
															.OptionsSource(&Axes)
															.InitiallySelectedItem(Axes[0])
															.IsFocusable(false)
															.OnGenerateWidget_Lambda([](FComboItemType Item)
																{ return SNew(STextBlock).Text(FText::FromString(*Item)); });
	Environment.AddWindow(Unfocusable);

	ASSERT_TRUE(Input.OpenMenu(Unfocusable).IsValid());
	EXPECT_FALSE(Unfocusable->HasAnyUserFocusOrFocusedDescendants());
#if ENGINE_MAJOR_VERSION >= 5
	// 5.1's combo button focuses the widget it was told to even when it takes no focus itself.
	ASSERT_TRUE(Unfocusable->GetComboListView()->HasKeyboardFocus());
	Input.PressKey(EKeys::Down);
	Input.PressEnter();
	EXPECT_EQ(Unfocusable->GetSelectedItem(), Axes[1]);
	EXPECT_FALSE(Unfocusable->IsOpen());
#else
	EXPECT_FALSE(Unfocusable->GetComboListView()->HasKeyboardFocus());
	ASSERT_TRUE(Input.ChooseComboEntry(Unfocusable, TEXT("Z")));
	EXPECT_EQ(Unfocusable->GetSelectedItem(), Axes[1]);
#endif
}

namespace
{
	/**
	 * A combo button whose menu is built on each opening around one list that lives on between openings,
	 * with a search box that is to have focus when the menu opens, as a picker menu is.
	 */
	class FComboButtonTest : public FHostEditorTest
	{
	public:
		void SetUp() override
		{
			Items = { MakeShared<FName>(TEXT("hand_l")), MakeShared<FName>(TEXT("hand_r")) };
			SAssignNew(List, SListView<TSharedPtr<FName>>)
				.ListItemsSource(&Items)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow_Lambda([](TSharedPtr<FName> Item, const TSharedRef<STableViewBase>& Owner)
					{ return SNew(STableRow<TSharedPtr<FName>>, Owner)[SNew(STextBlock).Text(FText::FromName(*Item))]; })
				.OnSelectionChanged_Lambda([this](TSharedPtr<FName> Item, ESelectInfo::Type)
					{
					if (Item.IsValid())
					{
						Picked.Add(*Item);
						ComboButton->SetIsOpen(false);
					} });
			// clang-format off
			Environment.AddWindow(SAssignNew(ComboButton, SComboButton)
				.OnGetMenuContent_Lambda([this]() { return BuildMenu(); })
				.ButtonContent()
				[
					SNew(STextBlock).Text(INVTEXT("Select"))
				]);
			// clang-format on
		}

		TSharedRef<SWidget> BuildMenu()
		{
			++MenusBuilt;
			TSharedPtr<SSearchBox> SearchBox;
			// clang-format off
			TSharedRef<SWidget> Menu = SNew(SBorder)
			[
				SNew(SVerticalBox)
				+ SVerticalBox::Slot()
				.AutoHeight()
				[
					SAssignNew(SearchBox, SSearchBox).InitialText(INVTEXT("hand"))
				]
				+ SVerticalBox::Slot()
				[
					List.ToSharedRef()
				]
			];
			// clang-format on
			ComboButton->SetMenuContentWidgetToFocus(SearchBox);
			LastSearchBox = SearchBox;
			return Menu;
		}

		TArray<TSharedPtr<FName>> Items;
		TSharedPtr<SListView<TSharedPtr<FName>>> List;
		TSharedPtr<SComboButton> ComboButton;
		TWeakPtr<SSearchBox> LastSearchBox;
		TArray<FName> Picked;
		int32 MenusBuilt = 0;
	};
}

TEST_F(FComboButtonTest, TheMenuIsBuiltAnewOnEveryOpeningAroundTheSameList)
{
	TSharedPtr<SWindow> FirstMenu = Input.OpenMenu(ComboButton.ToSharedRef());
	ASSERT_TRUE(FirstMenu.IsValid());
	EXPECT_EQ(List->GetParentWidget()->GetParentWidget()->GetParentWidget(), FirstMenu);
	Input.Click(ComboButton.ToSharedRef());
	EXPECT_FALSE(ComboButton->IsOpen());

	TSharedPtr<SWindow> SecondMenu = Input.OpenMenu(ComboButton.ToSharedRef());
	ASSERT_TRUE(SecondMenu.IsValid());
	EXPECT_EQ(MenusBuilt, 2);
	EXPECT_NE(FirstMenu, SecondMenu);
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(SecondMenu.ToSharedRef(), TEXT("hand_r")).IsValid());
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(List.ToSharedRef()), SecondMenu);
}

TEST_F(FComboButtonTest, TheChosenWidgetHasFocusWhenTheMenuOpensWithItsTextSelected)
{
	Input.OpenMenu(ComboButton.ToSharedRef());
	TSharedPtr<SSearchBox> SearchBox = LastSearchBox.Pin();
	ASSERT_TRUE(SearchBox.IsValid());
	EXPECT_TRUE(SearchBox->HasKeyboardFocus());

	Input.Type(TEXT("r"));
	EXPECT_EQ(SearchBox->GetText().ToString(), TEXT("r"));
}

TEST_F(FComboButtonTest, PickingFromTheListByMouseOrKeyboardReachesTheOwner)
{
	Input.OpenMenu(ComboButton.ToSharedRef());
	ASSERT_TRUE(Input.ClickListRow(List.ToSharedRef(), TEXT("hand_r")));
	EXPECT_FALSE(ComboButton->IsOpen());

	Input.OpenMenu(ComboButton.ToSharedRef());
	FSlateApplication::Get().SetKeyboardFocus(List);
	Input.PressKey(EKeys::Up);
	EXPECT_EQ(Picked, TArray<FName>({ FName(TEXT("hand_r")), FName(TEXT("hand_l")) }));
	EXPECT_FALSE(ComboButton->IsOpen());
}

TEST_F(FComboButtonTest, AMenuClosesWithTheComboButtonThatOpenedIt)
{
	Input.OpenMenu(ComboButton.ToSharedRef());
	ASSERT_TRUE(FSlateApplication::Get().AnyMenusVisible());

	FSlateApplication::Get().DestroyWindowImmediately(FSlateApplication::Get().GetTopLevelWindows()[0]);
	ComboButton.Reset();
	EXPECT_FALSE(FSlateApplication::Get().AnyMenusVisible());
}
