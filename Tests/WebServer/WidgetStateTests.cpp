// What the page is told about a panel: its windows, widgets, layout and state.
#include "WebServerTest.h"

#include "Widgets/Input/SSearchBox.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <set>

using nlohmann::json;

TEST_F(FWebServerTest, TheStateDescribesLayoutAsThePanelDeclaresIt)
{
	const json State = GetState();
	// Only the panel's window is open after SetUp.
	ASSERT_EQ(State["windows"].size(), 1u);
	const json& Window = State["windows"][0];
	EXPECT_EQ(Window["title"], "Panel");
	EXPECT_EQ(Window["isMenu"], false);
	EXPECT_EQ(Window["root"]["kind"], "window");

	// The predicate only ever sees objects that contain "kind", so indexing it is safe.
	const json Box = FindNode(State, [](const json& Node)
		{ return Node["kind"] == "box"; });
	EXPECT_EQ(Box["props"]["widthOverride"], 250.0);
	// Overrides the panel does not set are left out rather than sent as null.
	EXPECT_FALSE(Box["props"].contains("heightOverride"));

	// This path follows the order in which the panel nests its widgets; reordering them breaks it.
	const json Row = Box["children"][0]["children"][0];
	EXPECT_EQ(Row["kind"], "hbox");
	EXPECT_EQ(Row["slot"]["auto"], true);
	EXPECT_EQ(Row["children"][0]["slot"]["fill"], 0.5);
	EXPECT_EQ(Row["children"][0]["slot"]["hAlign"], "left");
	EXPECT_EQ(Row["children"][1]["slot"]["hAlign"], "fill");

	const json Splitter = FindNode(State, [](const json& Node)
		{ return Node["kind"] == "splitter"; });
	EXPECT_EQ(Splitter["props"]["orientation"], "horizontal");
	EXPECT_EQ(Splitter["children"][0]["slot"]["fill"], 0.25);
	EXPECT_EQ(Splitter["children"][1]["slot"]["fill"], 0.75);

	const json Label = FindNodeByText(State, "Name");
	EXPECT_EQ(Label["kind"], "text");
	EXPECT_TRUE(Label["props"]["font"].contains("size"));
}

TEST_F(FWebServerTest, TheStateTellsKindsAndStatesOfControls)
{
	const json State = GetState();
	struct FKindCase
	{
		uint64 Id;
		const char* Kind;
	};
	// Each control is found by its widget id and must report this kind.
	const FKindCase Cases[] = {
		{ NameBox->GetId(), "textbox" },
		{ Combo->GetId(), "combobox" },
		{ CheckBox->GetId(), "checkbox" },
		{ OkButton->GetId(), "button" },
		{ List->GetId(), "list" },
	};
	for (const FKindCase& Case : Cases)
	{
		EXPECT_EQ(FindNodeById(State, Case.Id)["kind"], Case.Kind) << Case.Kind;
	}
	EXPECT_EQ(FindNodeById(State, DisabledButton->GetId())["disabled"], true);
	EXPECT_EQ(FindNodeById(State, DisabledButton->GetId())["text"], "Unavailable");
	// Enabled controls leave "disabled" out entirely.
	EXPECT_FALSE(FindNodeById(State, OkButton->GetId()).contains("disabled"));
	// The check state is compared as the string "false", not a JSON boolean.
	EXPECT_EQ(FindNodeById(State, CheckBox->GetId())["checked"], "false");
	EXPECT_EQ(FindNodeById(State, Combo->GetId())["open"], false);
	const json Rows = FindNodeByText(State, "Retarget");
	// Only that some node shows this text is checked.
	ASSERT_FALSE(Rows.is_null());
}

TEST_F(FWebServerTest, ASearchBoxWhoseTextIsNoPatternSaysSo)
{
	TSharedRef<SSearchBox> SearchBox = SNew(SSearchBox);
	// Added in a window of its own after SetUp, so it is in the state alongside the panel.
	Environment.AddWindow(SearchBox);
	struct FCase
	{
		const char* Text;
		bool bInvalid;
	};
	// ICU's syntax, as the bone picker's filter reads it.
	const FCase Cases[] = {
		{ "", false },
		{ "hand", false },
		{ "hand([^timrp]|$)", false },
		{ "(?w)\\bleft", false },
		{ "hand(", true },
		{ "[a-", true },
		{ "*", true },
		{ "a{2,1}", true },
	};
	for (const FCase& Case : Cases)
	{
		// Each case fetches a new state after setting the text; a node without "invalidPattern"
		// counts as valid.
		SearchBox->SetText(FText::FromString(UTF8_TO_TCHAR(Case.Text)));
		const nlohmann::json Node = FindNodeById(GetState(), SearchBox->GetId());
		EXPECT_EQ(Node.value("invalidPattern", false), Case.bInvalid) << Case.Text;
	}
}

TEST_F(FWebServerTest, IdsStayWithTheirWidgetsFromStateToState)
{
	const json First = GetState();
	// Going through PostAction also checks that the stream's diffs agree with the new state.
	PostAction({ { "action", "click" }, { "widget", CheckBox->GetId() } });
	const json Second = GetState();
	// Widgets are looked up by text in each state so their ids can be compared across the click.
	EXPECT_EQ(FindNodeByText(First, "Ok")["id"], FindNodeByText(Second, "Ok")["id"]);
	EXPECT_EQ(FindNodeByText(First, "Mannequin")["id"], FindNodeByText(Second, "Mannequin")["id"]);
}

TEST_F(FWebServerTest, ThePageKnowsEveryKindTheStateDescribes)
{
	// The page's WidgetKind type, read from its source.
	std::ifstream TypesFile("HostEditor/Web/src/types.ts");
	// The path is relative, so the tests must run from the source folder.
	ASSERT_TRUE(TypesFile) << "run from the source folder";
	const std::string Types((std::istreambuf_iterator<char>(TypesFile)), std::istreambuf_iterator<char>());
	const size_t Begin = Types.find("export type WidgetKind =");
	ASSERT_NE(Begin, std::string::npos);
	// Only the text up to the first ';' after the declaration is read; the regex takes only
	// lowercase-letter names in double quotes.
	const std::string Union = Types.substr(Begin, Types.find(';', Begin) - Begin);
	std::set<std::string> PageKinds;
	const std::regex Quoted("\"([a-z]+)\"");
	for (std::sregex_iterator It(Union.begin(), Union.end(), Quoted), End; It != End; ++It)
	{
		PageKinds.insert((*It)[1].str());
	}
	std::set<std::string> EditorKinds;
	for (const FString& Kind : FHostEditorWebServer::GetWidgetKinds())
	{
		EditorKinds.insert(TCHAR_TO_UTF8(*Kind));
	}
	// Set equality fails on a kind missing from either side.
	EXPECT_EQ(PageKinds, EditorKinds);

	// And every node of a real state is of a listed kind.
	std::function<void(const json&)> Check = [&](const json& Node)
	{
		EXPECT_TRUE(EditorKinds.count(Node["kind"].get<std::string>())) << Node["kind"];
		// Nodes without "children" count as leaves; only "children" is descended, starting from
		// each window's root.
		for (const json& Child : Node.value("children", json::array()))
		{
			Check(Child);
		}
	};
	const json State = GetState();
	for (const json& Window : State["windows"])
	{
		Check(Window["root"]);
	}
}
