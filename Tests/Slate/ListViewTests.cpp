// List views: rows made lazily from the items, selection by click and by keyboard.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

#include <gtest/gtest.h>

namespace
{
	typedef TSharedPtr<FName> FItem;

	struct FSelection
	{
		FString Item;
		ESelectInfo::Type SelectInfo;

		bool operator==(const FSelection& Other) const { return Item.Equals(Other.Item, ESearchCase::CaseSensitive) && SelectInfo == Other.SelectInfo; }
	};

	void PrintTo(const FSelection& Selection, std::ostream* Out)
	{
		*Out << '"' << TCHAR_TO_UTF8(*Selection.Item) << "\" by " << int32(Selection.SelectInfo);
	}

	/** A single-selection list of bone names in a window, with its row factory and selection handler counted. */
	class FListViewTest : public FHostEditorTest
	{
	public:
		void SetUp() override
		{
			Items = { MakeShared<FName>(TEXT("spine_01")), MakeShared<FName>(TEXT("spine_02")), MakeShared<FName>(TEXT("spine_03")) };
			SAssignNew(List, SListView<FItem>)
				.ListItemsSource(&Items)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow_Lambda([this](FItem Item, const TSharedRef<STableViewBase>& Owner)
					{
					++RowsMade;
					return SNew(STableRow<FItem>, Owner)[SNew(STextBlock).Text(FText::FromName(*Item))]; })
				.OnSelectionChanged_Lambda([this](FItem Item, ESelectInfo::Type SelectInfo)
					{ Selections.Add({ Item.IsValid() ? Item->ToString() : FString(TEXT("<none>")), SelectInfo }); });
			Environment.AddWindow(List.ToSharedRef());
		}

		TArray<FItem> Items;
		TSharedPtr<SListView<FItem>> List;
		int32 RowsMade = 0;
		TArray<FSelection> Selections;
	};
}

TEST_F(FListViewTest, RowsAreMadeWhenNeededAndKeptForItemsThatStay)
{
	EXPECT_EQ(RowsMade, 0);
	Input.Tick();
	EXPECT_EQ(RowsMade, 3);
	EXPECT_EQ(List->GetNumGeneratedChildren(), 3);

	Items.Add(MakeShared<FName>(TEXT("spine_04")));
	Items.RemoveAt(0);
	List->RequestListRefresh();
	EXPECT_EQ(RowsMade, 3);
	EXPECT_TRUE(WidgetQueries::FindWidgetByText(List.ToSharedRef(), TEXT("spine_04")).IsValid());
	EXPECT_FALSE(WidgetQueries::FindWidgetByText(List.ToSharedRef(), TEXT("spine_01")).IsValid());
	EXPECT_EQ(RowsMade, 4);
}

TEST_F(FListViewTest, AClickedRowIsSelectedAndReportedEachTime)
{
	Input.ClickListRow(List.ToSharedRef(), TEXT("spine_02"));
	Input.ClickListRow(List.ToSharedRef(), TEXT("spine_02"));
	Input.ClickListRow(List.ToSharedRef(), TEXT("spine_03"));

	EXPECT_EQ(Selections, TArray<FSelection>({ { TEXT("spine_02"), ESelectInfo::OnMouseClick }, { TEXT("spine_02"), ESelectInfo::OnMouseClick }, { TEXT("spine_03"), ESelectInfo::OnMouseClick } }));
	EXPECT_EQ(List->GetSelectedItems(), TArray<FItem>({ Items[2] }));
	EXPECT_TRUE(List->HasKeyboardFocus());
}

TEST_F(FListViewTest, UpAndDownMoveTheSelectionAndStopAtTheEnds)
{
	FSlateApplication::Get().SetKeyboardFocus(List);
	struct FCase
	{
		FKey Key;
		const TCHAR* Selected;
		bool bReported;
	};
	const FCase Cases[] = {
		{ EKeys::Down, TEXT("spine_01"), true },
		{ EKeys::Down, TEXT("spine_02"), true },
		{ EKeys::Down, TEXT("spine_03"), true },
		{ EKeys::Down, TEXT("spine_03"), false },
		{ EKeys::Up, TEXT("spine_02"), true },
		{ EKeys::Home, TEXT("spine_01"), true },
		{ EKeys::Up, TEXT("spine_01"), false },
	};
	int32 Step = 0;
	for (const FCase& Case : Cases)
	{
		Selections.Empty();
		EXPECT_TRUE(Input.PressKey(Case.Key)) << "step " << Step;
		ASSERT_EQ(List->GetNumItemsSelected(), 1) << "step " << Step;
		EXPECT_EQ(List->GetSelectedItems()[0]->ToString(), Case.Selected) << "step " << Step;
		EXPECT_EQ(Selections, Case.bReported ? TArray<FSelection>({ { Case.Selected, ESelectInfo::OnNavigation } }) : TArray<FSelection>()) << "step " << Step;
		++Step;
	}
}

TEST_F(FListViewTest, PagesAndEndsSelectAPageAwayOrTheLastAndTheKeyHandlerHearsKeysFirst)
{
	FSlateApplication::Get().SetKeyboardFocus(List);
	struct FCase
	{
		FKey Key;
		const TCHAR* Selected;
	};
	// Every row is on screen, so a page is the whole list.
	const FCase Cases[] = {
		{ EKeys::PageDown, TEXT("spine_03") },
		{ EKeys::PageUp, TEXT("spine_01") },
		{ EKeys::End, TEXT("spine_03") },
		{ EKeys::Home, TEXT("spine_01") },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Input.PressKey(Case.Key));
		ASSERT_EQ(List->GetNumItemsSelected(), 1);
		EXPECT_EQ(List->GetSelectedItems()[0]->ToString(), Case.Selected) << TCHAR_TO_UTF8(*Case.Key.ToString());
	}

	TArray<FKey> Heard;
	TSharedRef<SListView<FItem>> Handled = SNew(SListView<FItem>)
											   .ListItemsSource(&Items)
											   .OnGenerateRow_Lambda([](FItem Item, const TSharedRef<STableViewBase>& Owner)
												   { return SNew(STableRow<FItem>, Owner)[SNew(STextBlock).Text(FText::FromName(*Item))]; })
											   .OnKeyDownHandler_Lambda([&Heard](const FGeometry&, const FKeyEvent& Event)
												   {
												   Heard.Add(Event.GetKey());
												   return Event.GetKey() == EKeys::End ? FReply::Handled() : FReply::Unhandled(); });
	Environment.AddWindow(Handled);
	FSlateApplication::Get().SetKeyboardFocus(Handled);
	Input.PressKey(EKeys::End);
	Input.PressKey(EKeys::Home);
	EXPECT_EQ(Heard, TArray<FKey>({ EKeys::End, EKeys::Home }));
	EXPECT_EQ(Handled->GetSelectedItems(), TArray<FItem>({ Items[0] }));
}

TEST_F(FListViewTest, UpFromTheFirstItemAndDownFromTheLastLeaveTheList)
{
	TSharedPtr<SButton> Above;
	TSharedPtr<SButton> Below;
	// clang-format off
	Environment.AddWindow(SNew(SVerticalBox)
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Above, SButton).Text(INVTEXT("above"))]
		+ SVerticalBox::Slot()[List.ToSharedRef()]
		+ SVerticalBox::Slot().AutoHeight()[SAssignNew(Below, SButton).Text(INVTEXT("below"))]);
	// clang-format on
	FSlateApplication::Get().SetKeyboardFocus(List);

	Input.PressKey(EKeys::Down);
	EXPECT_TRUE(List->HasKeyboardFocus());
	Selections.Empty();
	Input.PressKey(EKeys::Up);
	EXPECT_TRUE(Above->HasKeyboardFocus());
	EXPECT_TRUE(Selections.IsEmpty());
	EXPECT_EQ(List->GetSelectedItems(), TArray<FItem>({ Items[0] }));

	FSlateApplication::Get().SetKeyboardFocus(List);
	Input.PressKey(EKeys::End);
	Input.PressKey(EKeys::Down);
	EXPECT_TRUE(Below->HasKeyboardFocus());
	EXPECT_EQ(List->GetSelectedItems(), TArray<FItem>({ Items[2] }));
}

TEST_F(FListViewTest, ASelectedItemThatLeavesTheItemsLeavesTheSelection)
{
	List->SetSelection(Items[1]);
	Selections.Empty();
	Items.RemoveAt(1);
	List->RequestListRefresh();
	Input.Tick();

	EXPECT_EQ(List->GetNumItemsSelected(), 0);
	EXPECT_EQ(Selections, TArray<FSelection>({ { TEXT("<none>"), ESelectInfo::Direct } }));
}

TEST_F(FListViewTest, SelectionFromCodeIsReportedAndClearingAnEmptySelectionIsNot)
{
	List->SetSelection(Items[0]);
	List->ClearSelection();
	List->ClearSelection();
	EXPECT_EQ(Selections, TArray<FSelection>({ { TEXT("spine_01"), ESelectInfo::Direct }, { TEXT("<none>"), ESelectInfo::Direct } }));
}
