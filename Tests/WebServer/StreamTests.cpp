// The page's stream: the whole state, then each revision as the diff from the one before, whatever made
// it (an action, the console, a timer); topics other windows publish on, latest first for a slow page;
// a page that stops reading is let go before it costs the editor memory.
#include "WebServerTest.h"

#include "Framework/Application/SlateApplication.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

using nlohmann::json;

namespace
{
	/** A stream opened on a connection of its own, read from the test's side. */
	struct FOpenStream
	{
		// Client owns the stream's connection and Head holds its answer head. Buffer holds bytes
		// already read but not yet split into events by TakeEvents.
		std::unique_ptr<FTestHttpClient> Client;
		FHttpAnswer Head;
		std::string Buffer;
	};
}

TEST_F(FWebServerTest, TheStreamStartsWholeThenSendsOnlyWhatEachRevisionChanged)
{
	SyncMirror(0);
	// The size of this whole state is the baseline that a single diff must stay well below.
	const std::string Whole = Get("/api/state").Body;

	// An action's revision arrives as a diff that names the check box alone.
	const FHttpAnswer Clicked = PostAction({ { "action", "click" }, { "widget", CheckBox->GetId() } });
	ASSERT_EQ(Clicked.Status, 200);
	EXPECT_EQ(FindNodeById(Clicked.Json(), CheckBox->GetId())["checked"], "true");

	// A change made on the main thread without any request (the console, a timer) is pushed as well.
	NameBox->SetText(INVTEXT("From the console"));
	// Before is read after SetText, so the loop waits for the next revision. The loop reads the
	// stream until the mirror's revision moves, or until 200 reads of up to 0.05 s each (about 10
	// s) have passed.
	const int64 Before = Mirror.GetRevision();
	std::vector<std::string> Steps;
	const bool bPushed = RunClient<bool>([this, Before, &Steps](int)
		{
		std::string Error;
		for (int Attempt = 0; Attempt < 200 && Mirror.GetRevision() == Before; ++Attempt)
		{
			Stream->ReadSome(StreamBuffer, 0.05);
			for (const FTestEvent& Event : TakeEvents(StreamBuffer))
			{
				if (Event.Name == "state")
				{
					Steps.push_back(Event.Data);
					// Each state event is applied to the mirror as it arrives, and an Apply
					// failure ends the wait with false.
					if (!Mirror.Apply(json::parse(Event.Data), Error))
					{
						return false;
					}
				}
			}
		}
		// Exactly one new revision is expected, so a SetText that produced two revisions fails
		// here.
		return Mirror.GetRevision() == Before + 1; });
	ASSERT_TRUE(bPushed) << "no revision came for a change made without an action";
	ASSERT_EQ(Steps.size(), 1u);
	const json Step = json::parse(Steps[0]);
	EXPECT_EQ(Step["base"], Before);
	ASSERT_EQ(Step["windows"].size(), 1u);
	const json& Ops = Step["windows"][0]["ops"];
	ASSERT_EQ(Ops.size(), 1u) << Steps[0];
	EXPECT_EQ(Ops[0]["id"], NameBox->GetId());
	EXPECT_EQ(Ops[0]["set"]["text"], "From the console");
	// The factor 4 holds the diff under a quarter of the whole state. For example, a 2000-byte
	// state allows a diff of at most 499 bytes.
	EXPECT_LT(Steps[0].size() * 4, Whole.size()) << "a diff as large as the whole state";
	// After applying the diff, the mirror must equal a fresh GET's windows, which shows the diff
	// carried every change.
	EXPECT_EQ(Mirror.GetWindows(), GetState()["windows"]);
}

TEST_F(FWebServerTest, AMenuOpensAsAWholeWindowAndAListRebuiltKeepsTheRowsItHadByReference)
{
	SyncMirror(0);
	// Clicking the combo's button opens its menu as a second window. After Escape, the mirror must
	// be back to one window before the list is changed.
	const FHttpAnswer Opened = PostAction({ { "action", "click" }, { "widget", Combo->GetButton()->GetId() } });
	ASSERT_EQ(Opened.Json()["windows"].size(), 2u);
	PostAction({ { "action", "key" }, { "key", "Escape" } });
	ASSERT_EQ(Mirror.GetWindows().size(), 1u);

	// The list gains an item: its one new row is sent whole, the rows it had by their ids.
	ListItems.Insert(MakeShared<FString>(TEXT("Added")), 1);
	List->RequestListRefresh();
	const int64 Before = Mirror.GetRevision();
	std::string StepText;
	const bool bPushed = RunClient<bool>([this, Before, &StepText](int)
		{
		std::string Error;
		for (int Attempt = 0; Attempt < 200 && Mirror.GetRevision() == Before; ++Attempt)
		{
			Stream->ReadSome(StreamBuffer, 0.05);
			for (const FTestEvent& Event : TakeEvents(StreamBuffer))
			{
				// Only the latest state event's data is kept. The loop stops once the revision
				// moves past Before, so StepText holds the last step seen.
				StepText = Event.Name == "state" ? Event.Data : StepText;
				if (Event.Name == "state" && !Mirror.Apply(json::parse(Event.Data), Error))
				{
					return false;
				}
			}
		}
		return Mirror.GetRevision() > Before; });
	ASSERT_TRUE(bPushed);
	EXPECT_EQ(Mirror.GetWindows(), GetState()["windows"]);
	const json Step = json::parse(StepText);
	int32 Refs = 0;
	int32 Whole = 0;
	// Over the first window's ops, this counts children sent by reference ("ref") and children
	// sent whole as rows. One whole row and three references are expected.
	for (const json& Op : Step["windows"][0]["ops"])
	{
		for (const json& Child : Op.value("children", json::array()))
		{
			Refs += Child.contains("ref");
			Whole += Child.contains("kind") && Child["kind"] == "row";
		}
	}
	EXPECT_EQ(Whole, 1) << StepText;
	EXPECT_EQ(Refs, 3) << StepText;
}

TEST_F(FWebServerTest, TheFullStateModeAnswersEachActionWithTheWholeState)
{
	const json Action = { { "action", "click" }, { "widget", CheckBox->GetId() } };
	// The answer=state query asks for the whole state in the action's answer, including its
	// "handled" and "revision" fields.
	const FHttpAnswer Answer = Post(Action.dump(), TokenHeaders(), "application/json", "/api/action?answer=state");
	ASSERT_EQ(Answer.Status, 200);
	const json State = Answer.Json();
	EXPECT_EQ(State["handled"], true);
	EXPECT_EQ(FindNodeById(State, CheckBox->GetId())["checked"], "true");
	const json Again = GetState();
	EXPECT_EQ(State["windows"], Again["windows"]);
	// A later GET gives the same revision, so fetching the state creates no revision of its own.
	EXPECT_EQ(State["revision"], Again["revision"]);
	// The pushed mode's answer names the revision only.
	const json Lean = Post(Action.dump()).Json();
	EXPECT_FALSE(Lean.contains("windows"));
	// The second click makes a new revision, so its number is exactly one past the full answer's.
	EXPECT_EQ(Lean["revision"].get<int64>(), State["revision"].get<int64>() + 1);
}

TEST_F(FWebServerTest, TopicsCarryTheNewestOfEachEventAndKeepItForPagesThatComeLater)
{
	StartServer();
	const int Port = Server.GetPort();
	Server.Publish(TEXT("viewport"), TEXT("skeletons"), "{\"bones\":3}");
	Server.Publish(TEXT("viewport"), TEXT("pose"), "{\"frame\":1}");
	Server.Publish(TEXT("other"), TEXT("pose"), "{\"frame\":99}");
	// Published events are kept even with nobody subscribed. Only an open stream naming the topic
	// counts as a subscriber.
	EXPECT_FALSE(Server.HasSubscribers(TEXT("viewport")));

	FOpenStream Page;
	Page.Client = std::make_unique<FTestHttpClient>(Port);
	// ReadHead leaves any event bytes that arrived with the head in the client's buffer. That is
	// why GetBuffered seeds Page.Buffer before reading.
	const bool bOpened = RunClient<bool>([&Page, Port](int)
		{ return Page.Client->Connect() && Page.Client->SendAll(FTestHttpClient::MakeRequest("GET", "/api/events?topics=viewport", Port, TokenHeaders())) && Page.Client->ReadHead(Page.Head) && Page.Head.Status == 200; });
	ASSERT_TRUE(bOpened);
	EXPECT_EQ(*Page.Head.Header("content-type"), "text/event-stream");
	EXPECT_TRUE(Server.HasSubscribers(TEXT("viewport")));
	EXPECT_FALSE(Server.HasSubscribers(TEXT("other")));

	// The page is not reading: poses published meanwhile replace each other, skeletons keep their place.
	const std::string Bones(16 * 1024, 'b');
	for (int Frame = 2; Frame < 200; ++Frame)
	{
		Server.Publish(TEXT("viewport"), TEXT("pose"), "{\"frame\":" + std::to_string(Frame) + ",\"bones\":\"" + Bones + "\"}");
	}
	// The last pose is small and marks the end, because the reading loop stops when an event's
	// data equals it.
	Server.Publish(TEXT("viewport"), TEXT("pose"), "{\"frame\":200}");
	Server.Publish(TEXT("other"), TEXT("pose"), "{\"frame\":100}");
	const std::vector<FTestEvent> Events = RunClient<std::vector<FTestEvent>>([&Page](int)
		{
		std::vector<FTestEvent> Seen;
		Page.Buffer = Page.Client->GetBuffered();
		for (int Attempt = 0; Attempt < 100; ++Attempt)
		{
			Page.Client->ReadSome(Page.Buffer, 0.05);
			for (FTestEvent& Event : TakeEvents(Page.Buffer))
			{
				Seen.push_back(std::move(Event));
			}
			if (!Seen.empty() && Seen.back().Data == "{\"frame\":200}")
			{
				break;
			}
		}
		return Seen; });
	// At least three events are expected: the first full state, the skeletons and the final pose.
	ASSERT_GE(Events.size(), 3u);
	EXPECT_EQ(Events[0].Name, "state");
	EXPECT_TRUE(json::parse(Events[0].Data)["full"].get<bool>());
	std::vector<std::string> Topic;
	for (const FTestEvent& Event : Events)
	{
		// The page subscribed to viewport alone, so no event of the other topic may reach it.
		EXPECT_NE(Event.Name, "other.pose");
		if (Event.Name != "state")
		{
			Topic.push_back(Event.Name + " " + Event.Data);
		}
	}
	ASSERT_GE(Topic.size(), 2u);
	// Kept events come in the order their names were first published: the skeletons before the pose that needs them.
	EXPECT_EQ(Topic[0], "viewport.skeletons {\"bones\":3}");
	EXPECT_EQ(Topic[1], "viewport.pose {\"frame\":1}");
	EXPECT_EQ(Topic.back(), "viewport.pose {\"frame\":200}");
	// If every unread pose had been queued there would be about 200 topic events, so fewer than
	// 100 shows they were replaced.
	EXPECT_LT(Topic.size(), 100u) << "poses a page had not been sent yet were queued, not replaced";

	// Subscribing on the open stream sends the topic's kept events at once; a forgotten one is not sent.
	Server.Forget(TEXT("other"), TEXT("pose"));
	Server.Publish(TEXT("other"), TEXT("state"), "{\"kept\":true}");
	// The first state event's "stream" field names the open stream, and /api/subscriptions takes
	// it to add topics to that stream.
	const uint64 StreamId = json::parse(Events[0].Data)["stream"].get<uint64>();
	EXPECT_EQ(Post(json{ { "stream", StreamId }, { "topics", { "viewport", "other" } } }.dump(), TokenHeaders(), "application/json", "/api/subscriptions").Status, 200);
	EXPECT_TRUE(Server.HasSubscribers(TEXT("other")));
	const std::string More = RunClient<std::string>([&Page](int)
		{
		// Reads until "other.state" appears or 100 rounds of up to 0.05 s pass. The whole buffer
		// is returned, including anything read before.
		for (int Attempt = 0; Attempt < 100 && Page.Buffer.find("other.state") == std::string::npos; ++Attempt)
		{
			Page.Client->ReadSome(Page.Buffer, 0.05);
		}
		return Page.Buffer; });
	EXPECT_NE(More.find("event: other.state\ndata: {\"kept\":true}"), std::string::npos) << More;
	// "frame\":100" would be the forgotten pose.
	EXPECT_EQ(More.find("frame\":100"), std::string::npos) << More;

	struct FBadSubscription
	{
		const char* Name;
		std::string Body;
		int ExpectedStatus;
	};
	// An unknown stream id gets 404. Topics with capitals, a 33-character topic, a string in place
	// of a list, and six nested arrays each get 400.
	const FBadSubscription Bad[] = {
		{ "no such stream", json{ { "stream", 987654 }, { "topics", json::array() } }.dump(), 404 },
		{ "topic with capitals", json{ { "stream", StreamId }, { "topics", { "Viewport" } } }.dump(), 400 },
		{ "topic too long", json{ { "stream", StreamId }, { "topics", { std::string(33, 'a') } } }.dump(), 400 },
		{ "not a list", json{ { "stream", StreamId }, { "topics", "viewport" } }.dump(), 400 },
		{ "nested too deeply", "{\"stream\":1,\"topics\":[[[[[[]]]]]]}", 400 },
	};
	for (const FBadSubscription& Case : Bad)
	{
		EXPECT_EQ(Post(Case.Body, TokenHeaders(), "application/json", "/api/subscriptions").Status, Case.ExpectedStatus) << Case.Name;
	}
	// Topic names in the events query are checked as well.
	EXPECT_EQ(Get("/api/events?topics=Bad!").Status, 400);

	// The page goes: its topics have nobody left.
	Page.Client->Close();
	// The close takes effect only as the server runs, so this pumps up to 200 times until viewport
	// has no subscriber.
	for (int Attempt = 0; Attempt < 200 && Server.HasSubscribers(TEXT("viewport")); ++Attempt)
	{
		PumpOnce();
	}
	EXPECT_FALSE(Server.HasSubscribers(TEXT("viewport")));
}

TEST_F(FWebServerTest, AStreamWhoseReaderStopsReadingIsClosedBeforeItsBacklogGrowsLarge)
{
	StartServer();
	const int Port = Server.GetPort();
	FTestHttpClient Page(Port);
	FHttpAnswer Head;
	// The head is read, but the stream is never read afterwards, so the server's writes pile up
	// unread.
	ASSERT_TRUE(RunClient<bool>([&Page, &Head, Port](int)
		{ return Page.Connect() && Page.SendAll(FTestHttpClient::MakeRequest("GET", "/api/events?topics=big", Port, TokenHeaders())) && Page.ReadHead(Head); }));
	// Events that replace nothing, more than the kernel's buffers and the stream's backlog together hold.
	const std::string MiB(1024 * 1024, 'x');
	// Each event has its own name, so none replaces another, and 40 of them would keep 40 MiB. The
	// loop stops early once the server drops the subscriber.
	for (int Index = 0; Index < 40 && Server.HasSubscribers(TEXT("big")); ++Index)
	{
		Server.Publish(TEXT("big"), FString::Printf(TEXT("n%d"), Index), "\"" + MiB + "\"");
		PumpOnce();
	}
	for (int Attempt = 0; Attempt < 200 && Server.HasSubscribers(TEXT("big")); ++Attempt)
	{
		PumpOnce();
	}
	EXPECT_FALSE(Server.HasSubscribers(TEXT("big")));
	// Once dropped, the client must see its connection closed within 20 seconds.
	EXPECT_TRUE(RunClient<bool>([&Page](int)
		{ return Page.WaitForClose(20.0); }));
	// Forgetting each name drops the megabyte values the server keeps as the latest of each event.
	for (int Index = 0; Index < 40; ++Index)
	{
		Server.Forget(TEXT("big"), FString::Printf(TEXT("n%d"), Index));
	}
}

TEST_F(FWebServerTest, AnActionIsAcknowledgedOnItsPagesStreamRightAfterItsRevision)
{
	SyncMirror(0);
	// The X-Editor-Ack header is "stream:sequence", for example "42:7". It asks for the action to
	// be acknowledged with that sequence on that stream.
	const auto PostWithAck = [this](const json& Action, uint64 Sequence)
	{
		FTestHeaders Headers = TokenHeaders();
		Headers.emplace_back("X-Editor-Ack", std::to_string(StreamId) + ":" + std::to_string(Sequence));
		return Post(Action.dump(), Headers);
	};
	// Collects events until an ack whose seq matches, or until about 10 s pass. The whole list is
	// returned either way, so the order of state and ack can be checked.
	const auto ReadUntilAck = [this](uint64 Sequence)
	{
		return RunClient<std::vector<FTestEvent>>([this, Sequence](int)
			{
			std::vector<FTestEvent> Seen;
			for (int Attempt = 0; Attempt < 200; ++Attempt)
			{
				Stream->ReadSome(StreamBuffer, 0.05);
				for (FTestEvent& Event : TakeEvents(StreamBuffer))
				{
					Seen.push_back(std::move(Event));
					if (Seen.back().Name == "ack" && json::parse(Seen.back().Data)["seq"] == Sequence)
					{
						return Seen;
					}
				}
			}
			return Seen; });
	};
	ASSERT_NE(StreamId, 0u);

	const FHttpAnswer Clicked = PostWithAck({ { "action", "click" }, { "widget", CheckBox->GetId() } }, 7);
	ASSERT_EQ(Clicked.Status, 200);
	std::vector<FTestEvent> Events = ReadUntilAck(7);
	ASSERT_GE(Events.size(), 2u);
	EXPECT_EQ(Events[Events.size() - 2].Name, "state") << "the acknowledgement came before the revision it names";
	const json Ack = json::parse(Events.back().Data);
	EXPECT_EQ(Ack["status"], 200);
	EXPECT_EQ(Ack["revision"], Clicked.Json()["revision"]);
	// The ack, the state event just before it and the action's answer all carry the same revision.
	EXPECT_EQ(json::parse(Events[Events.size() - 2].Data)["revision"], Ack["revision"]);

	// A refusal is acknowledged with its reason; an acknowledgement for a stream that is not open goes nowhere.
	EXPECT_EQ(PostWithAck({ { "action", "click" }, { "widget", DisabledButton->GetId() } }, 8).Status, 409);
	Events = ReadUntilAck(8);
	ASSERT_FALSE(Events.empty());
	EXPECT_EQ(json::parse(Events.back().Data)["status"], 409);
	EXPECT_NE(json::parse(Events.back().Data).value("error", std::string()).find("disabled"), std::string::npos);
	FTestHeaders Elsewhere = TokenHeaders();
	// Stream 999999 is not open. The action itself still succeeds with 200, and its ack is sent
	// nowhere.
	Elsewhere.emplace_back("X-Editor-Ack", "999999:1");
	EXPECT_EQ(Post(json{ { "action", "click" }, { "widget", CheckBox->GetId() } }.dump(), Elsewhere).Status, 200);
	// DisabledClicks is expected to stay 0 after the refused click.
	EXPECT_EQ(DisabledClicks, 0);
}

namespace
{
	/** Another part of the editor's events: a latest value by name, as the Viewport's skeletons and pose are kept. */
	class FTestFeed
	{
	public:
		// Stores the value under the next sequence number, then wakes the waiting readers. The
		// lock is released before notify_all, so a woken reader can take it at once.
		void Set(const std::string& Name, std::string Data)
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				Values[Name] = { std::move(Data), ++Sequence };
			}
			Changed.notify_all();
		}
		// Bumps the sequence without storing anything. Waiters wake, but no entry is left for the
		// name, so nothing is sent for it again.
		void Remove(const std::string& Name)
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				Values.erase(Name);
				++Sequence;
			}
			Changed.notify_all();
		}

		FHostEditorWebEventStream Stream()
		{
			FHostEditorWebEventStream Stream;
			Stream.Topic = TEXT("feed");
			// Cursor is the last sequence the caller has seen. The call waits up to Timeout for a
			// newer sequence, appends every name set after the cursor, moves Cursor to the current
			// sequence and always returns true. Example: after Set skeletons (1) and Set pose (2),
			// a cursor of 1 yields only pose, and a cursor of 0 yields both.
			Stream.WaitForEvents = [this](uint64& Cursor, double Timeout, std::vector<std::pair<std::string, std::string>>& Out)
			{
				std::unique_lock<std::mutex> Lock(Mutex);
				const uint64 Seen = Cursor;
				Changed.wait_for(Lock, std::chrono::duration<double>(Timeout), [&]()
					{ return Sequence > Seen; });
				for (const auto& Value : Values)
				{
					if (Value.second.second > Seen)
					{
						Out.emplace_back(Value.first, Value.second.first);
					}
				}
				Cursor = Sequence;
				return true;
			};
			return Stream;
		}

	private:
		std::mutex Mutex;
		std::condition_variable Changed;
		// Maps each name to its data and the sequence at which it was last set. std::map hands
		// names out in sorted order.
		std::map<std::string, std::pair<std::string, uint64>> Values;
		// Counts every Set and Remove, and it only grows.
		uint64 Sequence = 0;
	};
}

TEST_F(FWebServerTest, AnEventStreamOfTheEditorsReachesThePagesOfItsTopicAndLaterOnesStartFromItsNews)
{
	FTestFeed Feed;
	Feed.Set("skeletons", "{\"bones\":2}");
	FHostEditorWebServerSettings Settings;
	// The feed's stream goes into the settings before the server starts, so the skeletons set
	// earlier must reach the first page.
	Settings.EventStreams.Add(Feed.Stream());
	StartServer(Settings);
	const int Port = Server.GetPort();
	// ReadFeed connects the page on its first use with topic "feed", then reads until Until
	// appears or about 10 s pass. Buffer grows across calls, so each marker is searched for in all
	// the text read so far.
	const auto ReadFeed = [this, Port](const std::string& Until, std::string& Buffer, FTestHttpClient& Page)
	{
		return RunClient<bool>([&](int)
			{
			if (!Page.IsConnected())
			{
				FHttpAnswer Head;
				if (!Page.Connect() || !Page.SendAll(FTestHttpClient::MakeRequest("GET", "/api/events?topics=feed", Port, TokenHeaders())) || !Page.ReadHead(Head) || Head.Status != 200)
				{
					return false;
				}
				Buffer = Page.GetBuffered();
			}
			for (int Attempt = 0; Attempt < 200 && Buffer.find(Until) == std::string::npos; ++Attempt)
			{
				Page.ReadSome(Buffer, 0.05);
			}
			return Buffer.find(Until) != std::string::npos; });
	};

	FTestHttpClient First(Port);
	std::string FirstText;
	ASSERT_TRUE(ReadFeed("event: feed.skeletons\ndata: {\"bones\":2}", FirstText, First)) << FirstText;
	// Both Sets may land before the next wait and overwrite the same entry, so only frame 2 is
	// sure to be sent.
	Feed.Set("pose", "{\"frame\":1}");
	Feed.Set("pose", "{\"frame\":2}");
	ASSERT_TRUE(ReadFeed("event: feed.pose\ndata: {\"frame\":2}", FirstText, First)) << FirstText;

	// A page that comes later starts from what there is now; a name gone from the feed is not sent to it.
	Feed.Remove("pose");
	Feed.Set("skeletons", "{\"bones\":3}");
	ASSERT_TRUE(ReadFeed("{\"bones\":3}", FirstText, First));
	// The second page must get the current skeletons. It must get neither the removed pose nor the
	// old bones value.
	FTestHttpClient Second(Port);
	std::string SecondText;
	ASSERT_TRUE(ReadFeed("event: feed.skeletons\ndata: {\"bones\":3}", SecondText, Second)) << SecondText;
	EXPECT_EQ(SecondText.find("feed.pose"), std::string::npos) << SecondText;
	EXPECT_EQ(SecondText.find("bones\":2"), std::string::npos) << SecondText;

	// Without the token a page gets no events; stopping the server ends the open streams.
	EXPECT_EQ(Get("/api/events?topics=feed", {}).Status, 401);
	Server.Stop();
	// Stopping the server must close the first page's open stream within 10 s.
	EXPECT_TRUE(First.WaitForClose(10.0));
}
