// A long list reaches the page as the rows in its view, placed by their index among all the items; the
// page's scrolling and the keyboard move that view, and only the rows in it travel.
#include "WebServerTest.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace
{
	/** The indices and texts of a list's rows as the state describes them. */
	struct FDescribedRows
	{
		TArray<int32> Indices;
		TArray<std::string> Texts;
		// Indices of the rows reported as selected, in the order they were found.
		TArray<int32> Selected;
	};
}

class FLongListStateTest : public FWebServerTest
{
protected:
	enum
	{
		NumItems = 1000
	};

	// ListItems is filled and the list refreshed before the server starts, so the first state
	// already sees 1000 items.
	void SetUp() override
	{
		FWebServerTest::SetUp();
		ListItems.Empty();
		for (int32 Index = 0; Index < NumItems; ++Index)
		{
			// Zero-padded to four digits, so a text such as "bone_0505" matches exactly one row.
			ListItems.Add(MakeShared<FString>(FString::Printf(TEXT("bone_%04d"), Index)));
		}
		List->RequestListRefresh();
		StartServer();
	}

	json ListNode(const json& State) const { return FindNodeById(State, List->GetId()); }

	static FDescribedRows DescribedRows(const json& ListNode)
	{
		FDescribedRows Rows;
		// Each row's text is that of the first text node under it, or empty when it has none.
		FindNode(ListNode, [&Rows](const json& Node)
			{
			if (Node.value("kind", std::string()) == "row")
			{
				Rows.Indices.Add(Node["index"].get<int32>());
				Rows.Texts.Add(FindNode(Node, [](const json& Child)
					{ return Child.value("kind", std::string()) == "text"; })
								   .value("text", std::string()));
				if (Node.value("selected", false))
				{
					Rows.Selected.Add(Node["index"].get<int32>());
				}
			}
			return false; });
		return Rows;
	}

	// Both ends are included: Range(0, 39) has 40 entries.
	static TArray<int32> Range(int32 First, int32 Last)
	{
		TArray<int32> Indices;
		for (int32 Index = First; Index <= Last; ++Index)
		{
			Indices.Add(Index);
		}
		return Indices;
	}
};

TEST_F(FLongListStateTest, TheStateDescribesTheRowsInViewAndHowManyItemsThereAre)
{
	const json Node = ListNode(GetState());
	ASSERT_FALSE(Node.is_null());
	EXPECT_EQ(Node["props"]["items"], NumItems);
	EXPECT_EQ(Node["props"]["offset"], 0.);
	EXPECT_EQ(Node["props"]["lines"], 20.);
	EXPECT_EQ(Node["props"]["itemHeight"], 16.);
	const FDescribedRows Rows = DescribedRows(Node);
	// With offset 0 and 20 lines, rows 0 to 39 are sent: the 20 in view and 20 past them, with
	// nothing before row 0.
	EXPECT_EQ(Rows.Indices, Range(0, 39));
	for (int32 Index = 0; Index < Rows.Texts.Num(); ++Index)
	{
		// Each row shows its own item.
		EXPECT_EQ(Rows.Texts[Index], TCHAR_TO_UTF8(**ListItems[Rows.Indices[Index]])) << "row " << Rows.Indices[Index];
	}
}

TEST_F(FLongListStateTest, ScrollingThePageMovesTheListsViewAndAnswersWithItsRows)
{
	const FHttpAnswer Scrolled = PostAction({ { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 500 }, { "lines", 10 } });
	ASSERT_EQ(Scrolled.Status, 200) << Scrolled.Body;
	const json Node = ListNode(Scrolled.Json());
	EXPECT_EQ(Node["props"]["offset"], 500.);
	EXPECT_EQ(Node["props"]["lines"], 10.);
	// At offset 500 with 10 lines, rows 490 to 519 are sent: ten before the view, the ten in it
	// and ten after.
	EXPECT_EQ(DescribedRows(Node).Indices, Range(490, 519));
	EXPECT_EQ(List->GetScrollOffset(), 500.f);

	// A click on a row that scrolled into view selects its item.
	const json Row = FindNodeByText(Node, "bone_0505");
	ASSERT_FALSE(Row.is_null());
	PostAction({ { "action", "click" }, { "widget", Row["id"] } });
	ASSERT_EQ(List->GetNumItemsSelected(), 1);
	EXPECT_EQ(*List->GetSelectedItems()[0], TEXT("bone_0505"));

	// Scrolled past the end, the list shows its last page.
	const json AtEnd = ListNode(PostAction({ { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 5000 }, { "lines", 10 } }).Json());
	// Offset 5000 is clamped to 1000 - 10 = 990, the last full page. Rows 980 to 999 are sent, and
	// nothing past the end.
	EXPECT_EQ(AtEnd["props"]["offset"], double(NumItems - 10));
	EXPECT_EQ(DescribedRows(AtEnd).Indices, Range(NumItems - 20, NumItems - 1));
}

TEST_F(FLongListStateTest, KeysMoveTheSelectionThroughTheWholeListAndTheViewFollows)
{
	const json First = FindNodeByText(GetState(), "bone_0000");
	PostAction({ { "action", "click" }, { "widget", First["id"] } });
	// End selects item 999 and scrolls so that it is the last of the 20 lines in view, giving
	// offset 980.
	const json AtEnd = ListNode(PostAction({ { "action", "key" }, { "key", "End" } }).Json());
	EXPECT_EQ(AtEnd["props"]["offset"], double(NumItems - 20));
	EXPECT_EQ(DescribedRows(AtEnd).Selected, TArray<int32>{ NumItems - 1 });

	const json PagedUp = ListNode(PostAction({ { "action", "key" }, { "key", "PageUp" } }).Json());
	// PageUp moves the selection up 20, from 999 to 979, and the view's top follows it there.
	EXPECT_EQ(DescribedRows(PagedUp).Selected, TArray<int32>{ NumItems - 21 });
	EXPECT_EQ(PagedUp["props"]["offset"], double(NumItems - 21));
}

TEST_F(FLongListStateTest, BadScrollsAreRefusedAndMoveNothing)
{
	// A valid scroll comes first, so the refusals can be shown to leave offset 100 in place.
	PostAction({ { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 100 }, { "lines", 20 } });
	struct FCase
	{
		json Action;
		int Status;
	};
	// Refused with 400: a widget that is not a list, a negative or string offset, no lines, zero
	// lines, too many lines and no widget. An unknown widget gets 404.
	const FCase Cases[] = {
		{ { { "action", "scroll" }, { "widget", NameBox->GetId() }, { "offset", 1 }, { "lines", 20 } }, 400 },
		{ { { "action", "scroll" }, { "widget", List->GetId() }, { "offset", -1 }, { "lines", 20 } }, 400 },
		{ { { "action", "scroll" }, { "widget", List->GetId() }, { "offset", "10" }, { "lines", 20 } }, 400 },
		{ { { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 1 } }, 400 },
		{ { { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 1 }, { "lines", 0 } }, 400 },
		{ { { "action", "scroll" }, { "widget", List->GetId() }, { "offset", 1 }, { "lines", 100000 } }, 400 },
		{ { { "action", "scroll" }, { "offset", 1 }, { "lines", 20 } }, 400 },
		{ { { "action", "scroll" }, { "widget", 999999999 }, { "offset", 1 }, { "lines", 20 } }, 404 },
	};
	for (const FCase& Case : Cases)
	{
		const FHttpAnswer Answer = PostAction(Case.Action);
		EXPECT_EQ(Answer.Status, Case.Status) << Case.Action.dump() << " -> " << Answer.Body;
		EXPECT_TRUE(Answer.Json().contains("error")) << Case.Action.dump();
	}
	EXPECT_EQ(List->GetScrollOffset(), 100.f);
	// Offset 100 with 20 lines still sends rows 80 to 139.
	EXPECT_EQ(DescribedRows(ListNode(GetState())).Indices, Range(80, 139));
}
