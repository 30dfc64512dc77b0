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

namespace
{
	/** 10,000 bone names in a list never laid out: 320 units tall, rows 16 long, so 20 lines in view. */
	class FLongListViewTest : public FHostEditorTest
	{
	public:
		enum
		{
			NumItems = 10000,
			LinesInView = 20
		};

		void SetUp() override
		{
			for (int32 Index = 0; Index < NumItems; ++Index)
			{
				Items.Add(MakeShared<FName>(*FString::Printf(TEXT("bone_%05d"), Index)));
			}
			SAssignNew(List, SListView<FItem>)
				.ListItemsSource(&Items)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow_Lambda([this](FItem Item, const TSharedRef<STableViewBase>& Owner)
					{
					++RowsMade;
					return SNew(STableRow<FItem>, Owner)[SNew(STextBlock).Text(FText::FromName(*Item))]; });
			Environment.AddWindow(List.ToSharedRef());
			Input.Tick();
		}

		/** The first and last index of the rows made, and whether they run without a gap. */
		struct FMadeRows
		{
			int32 First = INDEX_NONE;
			int32 Last = INDEX_NONE;
			bool bContiguous = true;
		};
		FMadeRows GetMadeRows() const
		{
			FMadeRows Made;
			int32 Previous = INDEX_NONE;
			for (const TSharedRef<SWidget>& Widget : WidgetQueries::FindWidgetsOfType(List.ToSharedRef(), TEXT("STableRow")))
			{
				const int32 Index = dynamic_cast<ITableRow&>(Widget.Get()).GetIndexInList();
				Made.First = Made.First == INDEX_NONE ? Index : Made.First;
				Made.bContiguous &= Previous == INDEX_NONE || Index == Previous + 1;
				Made.Last = Previous = Index;
			}
			return Made;
		}

		FString SelectedName() const
		{
			return List->GetNumItemsSelected() == 1 ? List->GetSelectedItems()[0]->ToString() : FString(TEXT("<none>"));
		}

		TArray<FItem> Items;
		TSharedPtr<SListView<FItem>> List;
		int32 RowsMade = 0;
	};
}

TEST_F(FLongListViewTest, OnlyTheRowsInViewAndAPageEitherSideAreMade)
{
	struct FCase
	{
		float Offset;
		int32 First;
		int32 Last;
	};
	// A page of margin below the view at the top, above it at the end, on both sides between.
	const FCase Cases[] = {
		{ 0.f, 0, 2 * LinesInView - 1 },
		{ 5000.f, 5000 - LinesInView, 5000 + 2 * LinesInView - 1 },
		{ 5000.5f, 5000 - LinesInView, 5000 + 2 * LinesInView },
		{ float(NumItems), NumItems - 2 * LinesInView, NumItems - 1 },
	};
	for (const FCase& Case : Cases)
	{
		List->SetScrollOffset(Case.Offset);
		Input.Tick();
		const FMadeRows Made = GetMadeRows();
		EXPECT_EQ(Made.First, Case.First) << "offset " << Case.Offset;
		EXPECT_EQ(Made.Last, Case.Last) << "offset " << Case.Offset;
		EXPECT_TRUE(Made.bContiguous) << "offset " << Case.Offset;
		EXPECT_EQ(List->GetNumGeneratedChildren(), Case.Last - Case.First + 1) << "offset " << Case.Offset;
	}
	// Scrolled past the end, the view shows the last page.
	EXPECT_EQ(List->GetScrollOffset(), float(NumItems - LinesInView));
}

TEST_F(FLongListViewTest, ScrollingKeepsTheRowsOfItemsStillInViewAndMakesOnlyTheNewOnes)
{
	EXPECT_EQ(RowsMade, 2 * LinesInView);
	const TSharedPtr<ITableRow> RowOfTen = List->WidgetFromItem(Items[10]);
	List->AddScrollOffset(5.f, true);
	Input.Tick();
	EXPECT_EQ(RowsMade, 2 * LinesInView + 5);
	EXPECT_EQ(List->WidgetFromItem(Items[10]), RowOfTen);
	EXPECT_FALSE(List->IsItemVisible(Items[5000]));
}

TEST_F(FLongListViewTest, TheScrollBarAndTheGeometryOfTheViewDecideWhatIsInView)
{
	List->ScrollBar_OnUserScrolled(0.5f);
	Input.Tick();
	EXPECT_EQ(List->GetScrollOffset(), 5000.f);
	EXPECT_TRUE(List->IsItemVisible(Items[5000]));

	// A front end laying the list out 160 units tall shows 10 lines, and a margin of 10.
	List->Tick(FGeometry(FVector2D(200.f, 160.f), FVector2D(0.f, 0.f)), 0., 0.f);
	const FMadeRows Made = GetMadeRows();
	EXPECT_EQ(Made.First, 4990);
	EXPECT_EQ(Made.Last, 5019);
	// The application's own frames bring no geometry and leave the layout as it is.
	Input.Tick();
	EXPECT_EQ(List->GetNumGeneratedChildren(), 30);
}

TEST_F(FLongListViewTest, KeyboardNavigationReachesEveryItemAndScrollsItIntoView)
{
	FSlateApplication::Get().SetKeyboardFocus(List);
	struct FCase
	{
		FKey Key;
		const TCHAR* Selected;
		float Offset;
	};
	const FCase Cases[] = {
		{ EKeys::Down, TEXT("bone_00000"), 0.f },
		{ EKeys::PageDown, TEXT("bone_00020"), 1.f }, // onto the row below the view: one step down
		{ EKeys::Down, TEXT("bone_00021"), 2.f },
		{ EKeys::End, TEXT("bone_09999"), float(NumItems - LinesInView) },
		{ EKeys::PageUp, TEXT("bone_09979"), float(NumItems - LinesInView - 1) },
		{ EKeys::Up, TEXT("bone_09978"), float(NumItems - LinesInView - 2) },
		{ EKeys::Home, TEXT("bone_00000"), 0.f },
		{ EKeys::Up, TEXT("bone_00000"), 0.f },
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Input.PressKey(Case.Key)) << Case.Selected;
		EXPECT_EQ(SelectedName(), Case.Selected);
		EXPECT_EQ(List->GetScrollOffset(), Case.Offset) << Case.Selected;
		const TSharedPtr<ITableRow> Row = List->WidgetFromItem(List->GetSelectedItems()[0]);
		ASSERT_TRUE(Row.IsValid()) << Case.Selected;
		EXPECT_TRUE(Row->IsItemSelected()) << Case.Selected;
	}
}

TEST_F(FLongListViewTest, AnItemScrolledIntoViewFromAfarIsCentredAndOneInViewStaysPut)
{
	List->RequestScrollIntoView(Items[7000]);
	Input.Tick();
	EXPECT_EQ(List->GetScrollOffset(), float(7000 - LinesInView / 2));
	EXPECT_TRUE(List->IsItemVisible(Items[7000]));

	List->RequestScrollIntoView(Items[6995]);
	Input.Tick();
	EXPECT_EQ(List->GetScrollOffset(), float(7000 - LinesInView / 2));

	// An item that is not in the list moves nothing.
	List->RequestScrollIntoView(MakeShared<FName>(TEXT("elsewhere")));
	Input.Tick();
	EXPECT_EQ(List->GetScrollOffset(), float(7000 - LinesInView / 2));
}

TEST_F(FLongListViewTest, AUserScrollsToARowFarDownToClickIt)
{
	EXPECT_FALSE(List->IsItemVisible(Items[8765]));
	EXPECT_TRUE(Input.ClickListRow(List.ToSharedRef(), TEXT("bone_08765")));
	EXPECT_EQ(SelectedName(), TEXT("bone_08765"));
	EXPECT_FALSE(Input.ClickListRow(List.ToSharedRef(), TEXT("bone_99999")));

	const TArray<FString> Read = Input.ReadListTexts(List.ToSharedRef());
	ASSERT_EQ(Read.Num(), NumItems);
	EXPECT_EQ(Read[0], TEXT("bone_00000"));
	EXPECT_EQ(Read.Last(), TEXT("bone_09999"));
	// Fewer rows than items were ever alive at once.
	EXPECT_LE(List->GetNumGeneratedChildren(), 3 * LinesInView);
}
