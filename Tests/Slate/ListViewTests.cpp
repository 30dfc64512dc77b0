// List views: rows made lazily from the items, selection by click and by keyboard.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Support/GTestPrinters.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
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
