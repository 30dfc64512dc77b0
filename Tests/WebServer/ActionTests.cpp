// A user's actions at the page reach the panel as input does; bad ones are refused and change nothing.
#include "WebServerTest.h"

#include "Support/GTestPrinters.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <future>

using nlohmann::json;

TEST_F(FWebServerTest, TypingInTheBoxIsOneTextChangePerKeystrokeAndEnterCommits)
{
	// The box starts empty, so "Rob" arrives as three keystrokes and the change handler sees "R",
	// "Ro", "Rob" in turn. The answer carries the state after the action, so the box node in it
	// already shows the new text and focus.
	const FHttpAnswer Typed = PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Rob" } });
	ASSERT_EQ(Typed.Status, 200) << Typed.Body;
	EXPECT_EQ(TextChanges, (TArray<FString>{ TEXT("R"), TEXT("Ro"), TEXT("Rob") }));
	EXPECT_TRUE(NameBox->HasKeyboardFocus());
	const json Box = FindNodeById(Typed.Json(), NameBox->GetId());
	EXPECT_EQ(Box["text"], "Rob");
	EXPECT_EQ(Box["hint"], "Type a name");
	EXPECT_EQ(Box["focused"], true);

	// Backspace, then a text that is not a continuation: the box's text is selected and typed over.
	EXPECT_EQ(PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Ro" } }).Status, 200);
	EXPECT_EQ(PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Max" } }).Status, 200);
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("Max"));
	// setText only types. Neither the backspace nor the overtype commits, so nothing is recorded
	// before Enter.
	EXPECT_TRUE(Commits.IsEmpty());

	// A key action names no widget; it goes to whatever holds keyboard focus, here the box that
	// setText focused.
	const FHttpAnswer Entered = PostAction({ { "action", "key" }, { "key", "Enter" } });
	ASSERT_EQ(Entered.Status, 200) << Entered.Body;
	// Enter commits; the box then gives up focus, which the host's box reports as a commit of the same text too.
	ASSERT_FALSE(Commits.IsEmpty());
	// How many commits arrive is left open; only their text is pinned.
	for (const FString& Commit : Commits)
	{
		EXPECT_EQ(Commit, TEXT("Max"));
	}
	// A box without focus leaves the field out rather than sending false, so its absence is what
	// is checked.
	EXPECT_FALSE(FindNodeById(Entered.Json(), NameBox->GetId()).contains("focused"));
}

TEST_F(FWebServerTest, TheBoxsCaretAndSelectionAreInTheStateAndAClickOrAnEditPlacesThem)
{
	ASSERT_EQ(PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Neck" } }).Status, 200);
	// After "Neck" the caret sits past the last character, an empty selection. The pair is
	// [anchor, caret], as the shift cases below show.
	EXPECT_EQ(FindNodeById(GetState(), NameBox->GetId())["selection"], json::array({ 4, 4 }));

	// A click lands where the page says it did in the text; typing goes in there.
	const FHttpAnswer Clicked = PostAction({ { "action", "click" }, { "widget", NameBox->GetId() }, { "caret", 2 } });
	ASSERT_EQ(Clicked.Status, 200) << Clicked.Body;
	EXPECT_EQ(FindNodeById(Clicked.Json(), NameBox->GetId())["selection"], json::array({ 2, 2 }));
	// A shift-click keeps the anchor the plain click left at 2 and moves the caret to 4, giving
	// [2, 4].
	const FHttpAnswer Shifted = PostAction({ { "action", "click" }, { "widget", NameBox->GetId() }, { "caret", 4 }, { "modifiers", { { "shift", true } } } });
	EXPECT_EQ(FindNodeById(Shifted.Json(), NameBox->GetId())["selection"], json::array({ 2, 4 }));
	// Shift+Home keeps the anchor at 2 and moves the caret to 0. The pair stays [2, 0], unsorted,
	// so the page can tell which end the caret is on.
	const FHttpAnswer Backwards = PostAction({ { "action", "key" }, { "key", "Home" }, { "modifiers", { { "shift", true } } } });
	EXPECT_EQ(FindNodeById(Backwards.Json(), NameBox->GetId())["selection"], json::array({ 2, 0 }));

	// An edit in the middle (a paste, the browser's undo) reaches the box as the keys that make it there.
	struct FCase
	{
		const char* From;
		const char* To;
		TArray<FString> Changes;
	};
	// Only the span that differs is selected and typed over. "Neck" to "Ne_ck" keeps "Ne" and "ck"
	// and types "_" into the empty gap: one change. The reverse selects "_" and deletes it: one
	// change. "Neck" to "Nose" shares only "N", so "eck" is selected and "o", "s", "e" are typed,
	// giving "No", "Nos", "Nose".
	const FCase Cases[] = {
		{ "Neck", "Ne_ck", { TEXT("Ne_ck") } },
		{ "Ne_ck", "Neck", { TEXT("Neck") } },
		{ "Neck", "Nose", { TEXT("No"), TEXT("Nos"), TEXT("Nose") } },
	};
	for (const FCase& Case : Cases)
	{
		ASSERT_EQ(PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", Case.From } }).Status, 200);
		// The setup edit's changes are cleared so that only the edit under test is compared.
		TextChanges.Empty();
		const FHttpAnswer Edited = PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", Case.To } });
		ASSERT_EQ(Edited.Status, 200) << Edited.Body;
		EXPECT_EQ(NameBox->GetText().ToString(), FString(UTF8_TO_TCHAR(Case.To)));
		EXPECT_EQ(TextChanges, Case.Changes) << Case.From << " to " << Case.To << ": the part that differs is selected and typed over";
	}

	// A caret must be a non-negative integer; a negative, a string and a fraction are each
	// refused.
	for (const json& Caret : { json(-1), json("2"), json(1.5) })
	{
		EXPECT_EQ(PostAction({ { "action", "click" }, { "widget", NameBox->GetId() }, { "caret", Caret } }).Status, 400) << Caret.dump();
	}
}

TEST_F(FWebServerTest, LeavingTheBoxWithTabCommitsAndMovesFocus)
{
	// Its answer is not checked. What matters is that it leaves nothing behind, so the only commit
	// later is "Ann".
	PostAction({ { "action", "type" }, { "text", "ignored: nothing has focus" } });
	ASSERT_EQ(PostAction({ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Ann" } }).Status, 200);

	// Tab moves focus away from the box, and that loss of focus commits the box's text once.
	const FHttpAnswer Tabbed = PostAction({ { "action", "key" }, { "key", "Tab" } });

	ASSERT_EQ(Tabbed.Status, 200);
	EXPECT_EQ(Commits, TArray<FString>{ TEXT("Ann") });
	EXPECT_FALSE(NameBox->HasKeyboardFocus());
}

TEST_F(FWebServerTest, ClicksReachButtonsThroughTheirContentAndToggleCheckBoxes)
{
	const TSharedPtr<SWidget> OkLabel = OkButton->GetChildren()->GetChildAt(0);
	// The click below targets the label's text node, not the button, so the click has to reach the
	// button through its content.
	const json OkText = FindNodeByText(GetState(), "Ok");
	ASSERT_FALSE(OkText.is_null());

	EXPECT_EQ(PostAction({ { "action", "click" }, { "widget", OkText["id"] } }).Status, 200);
	EXPECT_EQ(OkClicks, 1);

	const FHttpAnswer Checked = PostAction({ { "action", "click" }, { "widget", CheckBox->GetId() } });
	// The checked state is sent as the string "true" or "false", not as a JSON boolean.
	EXPECT_EQ(FindNodeById(Checked.Json(), CheckBox->GetId())["checked"], "true");
	const FHttpAnswer Unchecked = PostAction({ { "action", "click" }, { "widget", CheckBox->GetId() } });
	EXPECT_EQ(FindNodeById(Unchecked.Json(), CheckBox->GetId())["checked"], "false");
}

TEST_F(FWebServerTest, AComboOpensItsListAsAMenuAnchoredToItAndAChoiceClosesIt)
{
	// The combo's face is the button it wraps, found by its kind and the id of Combo->GetButton().
	const json Face = FindNode(GetState(), [this](const json& Node)
		{ return Node.value("kind", std::string()) == "button" && Node.value("id", uint64(0)) == Combo->GetButton()->GetId(); });
	ASSERT_FALSE(Face.is_null());

	const json Opened = PostAction({ { "action", "click" }, { "widget", Face["id"] } }).Json();

	// Opening adds the menu as a second window after the panel. Its anchor is the combo's id,
	// which lets the page place it against the combo.
	ASSERT_EQ(Opened["windows"].size(), 2u);
	const json& Menu = Opened["windows"][1];
	EXPECT_EQ(Menu["isMenu"], true);
	EXPECT_EQ(Menu["anchor"], Combo->GetId());
	EXPECT_EQ(FindNodeById(Opened, Combo->GetId())["open"], true);
	const json Z = FindNodeByText(Menu, "Z");
	ASSERT_FALSE(Z.is_null());

	// Z's id is taken from the menu window's tree, where the choices are shown.
	const json Chosen = PostAction({ { "action", "click" }, { "widget", Z["id"] } }).Json();

	EXPECT_EQ(ComboChoices, TArray<FString>{ TEXT("Z") });
	// The choice closes the menu, leaving only the panel's window.
	EXPECT_EQ(Chosen["windows"].size(), 1u);
	EXPECT_EQ(FindNodeById(Chosen, Combo->GetId())["open"], false);
}

TEST_F(FWebServerTest, EscapeClosesAnOpenMenu)
{
	PostAction({ { "action", "click" }, { "widget", Combo->GetButton()->GetId() } });
	ASSERT_TRUE(Combo->IsOpen());

	// Escape reaches the open menu and closes it without a choice, so ComboChoices stays empty.
	const json Closed = PostAction({ { "action", "key" }, { "key", "Escape" } }).Json();

	EXPECT_FALSE(Combo->IsOpen());
	EXPECT_EQ(Closed["windows"].size(), 1u);
	EXPECT_TRUE(ComboChoices.IsEmpty());
}

TEST_F(FWebServerTest, CtrlClickAddsARowToTheSelection)
{
	const json State = GetState();
	const json Mannequin = FindNodeByText(State, "Mannequin");
	const json Skeleton = FindNodeByText(State, "Skeleton");

	PostAction({ { "action", "click" }, { "widget", Mannequin["id"] } });
	// The first plain click selects Mannequin alone; ctrl adds Skeleton to it instead of replacing
	// it.
	const json Both = PostAction({ { "action", "click" }, { "widget", Skeleton["id"] }, { "modifiers", { { "ctrl", true } } } }).Json();

	EXPECT_EQ(List->GetNumItemsSelected(), 2);
	int32 SelectedRows = 0;
	// FindNode serves as a walk over every node here. The predicate counts selected rows and
	// returns false, so the search never stops early.
	FindNode(Both, [&SelectedRows](const json& Node)
		{
		SelectedRows += Node.value("kind", std::string()) == "row" && Node.value("selected", false);
		return false; });
	EXPECT_EQ(SelectedRows, 2);

	// A plain click replaces the two-row selection with that one row.
	PostAction({ { "action", "click" }, { "widget", Mannequin["id"] } });
	EXPECT_EQ(List->GetNumItemsSelected(), 1);
}

TEST_F(FWebServerTest, TheAnswerShowsWhatTasksQueuedByTheActionDid)
{
	// DeferredFocusButton's click leaves work queued; the focused node is looked for in this same
	// answer rather than a later poll.
	const json State = PostAction({ { "action", "click" }, { "widget", DeferredFocusButton->GetId() } }).Json();

	const json Focused = FindNode(State, [](const json& Node)
		{ return Node.value("focused", false); });
	ASSERT_FALSE(Focused.is_null());
	EXPECT_EQ(Focused["text"], "Focus target");
}

TEST_F(FWebServerTest, BadActionsAreRefusedWithAReasonAndChangeNothing)
{
	StartServer();
	// The revision is taken first, so the end can show that no refused request counted as a
	// change.
	const json Before = GetState();
	const uint64 Box = NameBox->GetId();
	struct FBadCase
	{
		const char* Name;
		std::string Body;
		int ExpectedStatus;
	};
	// Malformed requests get 400, an unknown widget 404, a disabled button 409 and an over-long
	// text 413.
	const FBadCase Cases[] = {
		{ "not JSON", "{\"action\": \"click\", ", 400 },
		{ "not an object", "[1, 2]", 400 },
		{ "empty", "", 400 },
		{ "no action", json{ { "widget", Box } }.dump(), 400 },
		{ "unknown action", json{ { "action", "drag" }, { "widget", Box } }.dump(), 400 },
		{ "action not a string", json{ { "action", 7 } }.dump(), 400 },
		{ "widget not a number", json{ { "action", "click" }, { "widget", "Ok" } }.dump(), 400 },
		{ "negative widget", json{ { "action", "click" }, { "widget", -3 } }.dump(), 400 },
		{ "no such widget", json{ { "action", "click" }, { "widget", 987654321 } }.dump(), 404 },
		{ "text missing", json{ { "action", "setText" }, { "widget", Box } }.dump(), 400 },
		{ "text not a string", json{ { "action", "setText" }, { "widget", Box }, { "text", 5 } }.dump(), 400 },
		{ "setText on a button", json{ { "action", "setText" }, { "widget", OkButton->GetId() }, { "text", "x" } }.dump(), 400 },
		{ "unknown key", json{ { "action", "key" }, { "key", "F13" } }.dump(), 400 },
		{ "modifiers not an object", json{ { "action", "click" }, { "widget", Box }, { "modifiers", "ctrl" } }.dump(), 400 },
		{ "modifier not a flag", json{ { "action", "click" }, { "widget", Box }, { "modifiers", { { "ctrl", "yes" } } } }.dump(), 400 },
		{ "disabled button", json{ { "action", "click" }, { "widget", DisabledButton->GetId() } }.dump(), 409 },
		{ "text too long", json{ { "action", "type" }, { "text", std::string(5000, 'a') } }.dump(), 413 },
	};
	for (const FBadCase& Case : Cases)
	{
		// Post sends the raw body, which lets broken JSON and an empty body reach the server as
		// they are.
		const FHttpAnswer Answer = Post(Case.Body);
		EXPECT_EQ(Answer.Status, Case.ExpectedStatus) << Case.Name << ": " << Answer.Body;
		// Every refusal carries an error field, whatever its status.
		EXPECT_TRUE(Answer.Json().contains("error")) << Case.Name << ": " << Answer.Body;
	}
	EXPECT_EQ(DisabledClicks, 0);
	EXPECT_EQ(OkClicks, 0);
	EXPECT_TRUE(TextChanges.IsEmpty());
	EXPECT_FALSE(NameBox->HasKeyboardFocus());
	EXPECT_EQ(GetState()["revision"], Before["revision"]);
}

TEST_F(FWebServerTest, AWidgetGoneWithARebuildIsReportedStale)
{
	const json State = GetState();
	const uint64 OldId = FindNodeByText(State, "Ok")["id"];
	// The panel is rebuilt: the old widgets are destroyed, new ones take their place.
	TSharedRef<SWindow> Window = FSlateApplication::Get().GetTopLevelWindows()[0];
	// Replacing the window's content destroys the old widgets. A new text reading "Ok" takes their
	// place, so the same text now has a new id.
	Window->SetContent(SNew(STextBlock).Text(INVTEXT("Ok")));
	// Dropping the fixture's pointer means it no longer keeps the old button alive.
	OkButton.Reset();

	const FHttpAnswer Answer = PostAction({ { "action", "click" }, { "widget", OldId } });

	EXPECT_EQ(Answer.Status, 404);
	// The error text is checked, not only the status, because the no-such-widget case answers 404
	// as well.
	EXPECT_NE(Answer.Json().value("error", std::string()).find("no longer open"), std::string::npos) << Answer.Body;
	EXPECT_NE(FindNodeByText(GetState(), "Ok")["id"], OldId);
}

TEST_F(FWebServerTest, AStateThatDidNotChangeIsNotSentAgain)
{
	const json First = GetState();
	const int64 Revision = First["revision"];

	// With since at the current revision, the answer says unchanged and carries no windows.
	const json Same = Get("/api/state?since=" + std::to_string(Revision)).Json();
	EXPECT_EQ(Same["unchanged"], true);
	EXPECT_FALSE(Same.contains("windows"));

	// A change made on the main thread without any action (a console command, a timer) shows at the next poll.
	NameBox->SetText(INVTEXT("From the console"));
	// The same since is sent again; only the direct SetText can have moved the revision.
	const json Changed = Get("/api/state?since=" + std::to_string(Revision)).Json();
	EXPECT_GT(Changed["revision"].get<int64>(), Revision);
	EXPECT_EQ(FindNodeById(Changed, NameBox->GetId())["text"], "From the console");

	// since must be a number.
	EXPECT_EQ(Get("/api/state?since=abc").Status, 400);
}

TEST_F(FWebServerTest, AnActionTheMainThreadDoesNotReachInTimeIsDroppedUnrun)
{
	FHostEditorWebServerSettings Settings;
	// The server waits at most 0.05 seconds for the main thread to take an action.
	Settings.MainThreadTimeoutSeconds = 0.05;
	StartServer(Settings);
	const int32 Port = Server.GetPort();
	const std::string Body = json{ { "action", "click" }, { "widget", OkButton->GetId() } }.dump();
	// The main thread is held up: the client's request times out before it is served.
	httplib::Client Client("127.0.0.1", Port);
	// Nothing pumps the main thread while this call blocks, so the action outlives its limit and
	// is answered 503.
	httplib::Result Answer = Client.Post("/api/action", TokenHeaders(), Body, "application/json");
	ASSERT_TRUE(Answer);
	EXPECT_EQ(Answer->status, 503);

	// Pumping now runs whatever was queued. The click was dropped, so OkClicks stays 0.
	Environment.PumpMainThread();
	EXPECT_EQ(OkClicks, 0);
}

TEST_F(FWebServerTest, StoppingAnswersRequestsStillWaitingForTheMainThread)
{
	StartServer();
	const int32 Port = Server.GetPort();
	// The request runs on its own thread because it blocks until the main thread serves it or the
	// server answers otherwise. A status of 0 means no answer came at all.
	std::future<int> Status = std::async(std::launch::async, [Port]()
		{
		httplib::Client Client("127.0.0.1", Port);
		httplib::Result Answer = Client.Get("/api/state", TokenHeaders());
		return Answer ? Answer->status : 0; });
	// Waits until the request has queued its work for the game thread, so Stop comes while it is
	// pending and not before it arrives.
	while (FTaskGraphInterface::Get().GetNumQueuedTasks(ENamedThreads::GameThread) == 0)
	{
		FTaskGraphInterface::Get().WaitForQueuedTasks(ENamedThreads::GameThread, 0.01);
	}

	Server.Stop();

	EXPECT_EQ(Status.get(), 503);
}

TEST_F(FWebServerTest, TheFirstStateTellsThePageItsKeysAndWindowOrderOnce)
{
	// The server is restarted so the new settings take effect.
	Server.Stop();
	FHostEditorWebServerSettings Settings;
	Settings.WindowOrder = { TEXT("Live Link"), TEXT("Panel") };
	StartServer(Settings);

	const json First = GetState();
	EXPECT_EQ(First["windowOrder"], json::array({ "Live Link", "Panel" }));
	// keys maps the browser's key names to the editor's: ArrowUp to Up, Backspace to BackSpace, a
	// space to SpaceBar.
	const json& Keys = First["keys"];
	EXPECT_EQ(Keys["ArrowUp"], "Up");
	EXPECT_EQ(Keys["Backspace"], "BackSpace");
	EXPECT_EQ(Keys[" "], "SpaceBar");
	// Every key the page is told of is one the editor takes.
	for (const auto& Key : Keys.items())
	{
		SCOPED_TRACE(Key.key());
		// Each value, the editor's name for a key, is sent back as a key action and must be
		// accepted.
		EXPECT_EQ(PostAction({ { "action", "key" }, { "key", Key.value() } }).Status, 200);
	}

	// A request with since, even 0, is not a first state, so keys and window order are left out.
	const json Later = Get("/api/state?since=0").Json();
	EXPECT_FALSE(Later.contains("keys"));
	EXPECT_FALSE(Later.contains("windowOrder"));
}

TEST_F(FWebServerTest, ThePagesWindowLayoutIsKeptAndHandedToTheNextPageAndAnythingElseIsRefused)
{
	std::string Kept = "{\"columns\":[2.0,1.0],\"maximized\":\"Details\"}";
	int32 Saves = 0;
	FHostEditorWebServerSettings Settings;
	// The loader is called for a first state, so changing Kept later changes what the next
	// GetState offers.
	Settings.LoadPageLayout = [&Kept]()
	{ return Kept; };
	// Stores whatever layout the server saves and counts the saves; returning true reports
	// success.
	Settings.SavePageLayout = [&Kept, &Saves](const std::string& Layout)
	{
		Kept = Layout;
		++Saves;
		return true;
	};
	StartServer(Settings);

	EXPECT_EQ(GetState()["layout"], json::parse(Kept));
	// The null maximized is dropped from what is saved, and the integer rows come back as doubles,
	// as the expected JSON below shows.
	const FHttpAnswer Saved = PostAction({ { "action", "layout" }, { "layout", { { "columns", { 1.5, 0.5 } }, { "rows", { 1, 2, 1 } }, { "maximized", nullptr } } } });
	ASSERT_EQ(Saved.Status, 200) << Saved.Body;
	EXPECT_EQ(json::parse(Kept), (json{ { "columns", { 1.5, 0.5 } }, { "rows", { 1.0, 2.0, 1.0 } } }));
	EXPECT_EQ(GetState()["layout"], json::parse(Kept));
	EXPECT_FALSE(json::parse(Get("/api/state?since=0").Body).contains("layout")) << "only a first state carries it";

	// Refused in turn: not an object, columns as a string, a negative share, a zero row, seventeen
	// rows, a numeric maximized, a 300-character name and an unknown key.
	const json Refused[] = {
		json("wide"),
		json{ { "columns", "1,1" } },
		json{ { "columns", { 1, -1 } } },
		json{ { "rows", { 0 } } },
		json{ { "rows", json::array({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }) } },
		json{ { "maximized", 3 } },
		json{ { "maximized", std::string(300, 'x') } },
		json{ { "script", "alert(1)" } },
	};
	for (const json& Layout : Refused)
	{
		EXPECT_EQ(PostAction({ { "action", "layout" }, { "layout", Layout } }).Status, 400) << Layout.dump();
	}
	// Only the one valid layout reached SavePageLayout; no refused one did.
	EXPECT_EQ(Saves, 1);

	// A kept layout that is not one (edited by hand) is not offered to the page.
	Kept = "{\"columns\": \"not shares\"}";
	// A kept layout that fails the same checks is left out, and so is one that does not parse.
	EXPECT_FALSE(GetState().contains("layout"));
	Kept = "not JSON";
	EXPECT_FALSE(GetState().contains("layout"));
}
