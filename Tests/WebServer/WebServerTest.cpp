/*
 * Helpers for tests that drive the host editor's web server: each request runs on a worker thread
 * while the test thread keeps turning the game thread and Slate, so the server's main-thread
 * handlers can answer it. Get and Post start the server on first use and send the token header by
 * default. SyncMirror keeps one long-lived GET /api/events connection in Stream and StreamBuffer,
 * feeding its "state" events into Mirror until a given revision arrives. PostAction posts an
 * action, waits for its revision on that stream and checks the mirror against a freshly fetched
 * state. The stream stays open across calls until TearDown.
 */
#include "WebServerTest.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"

// Put into the settings whenever StartServer is given none, and sent by TokenHeaders.
std::string FWebServerTest::Token = "00112233445566778899aabbccddeeff";

void FWebServerTest::SetUp()
{
	OpenPanel();
	Environment.PumpMainThread();
}

void FWebServerTest::TearDown()
{
	Stream.reset();
	Server.Stop();
}

void FWebServerTest::PumpOnce()
{
	// Waits at most 0.01 s for queued game-thread work, runs it until idle, then ticks Slate;
	// RunClient repeats this until its client finishes.
	FTaskGraphInterface::Get().WaitForQueuedTasks(ENamedThreads::GameThread, 0.01);
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	FSlateApplication::Get().Tick();
}

void FWebServerTest::StartServer(FHostEditorWebServerSettings Settings)
{
	// Settings passed after the server is running are ignored, so a test needing its own settings
	// must call this before any Get, Post or RunClient.
	if (Server.IsRunning())
	{
		return;
	}
	if (Settings.Token.IsEmpty())
	{
		Settings.Token = UTF8_TO_TCHAR(Token.c_str());
	}
	FText Error;
	// ASSERT_TRUE here returns only from StartServer; the failure is recorded but the caller keeps
	// going.
	ASSERT_TRUE(Server.Start(Settings, Error)) << TCHAR_TO_UTF8(*Error.ToString());
}

FTestHeaders FWebServerTest::TokenHeaders()
{
	return { { "X-Editor-Token", Token } };
}

std::string FWebServerTest::HostHeader() const
{
	return "127.0.0.1:" + std::to_string(Server.GetPort());
}

FHttpAnswer FWebServerTest::Send(const std::string& Request)
{
	return RunClient<FHttpAnswer>([&Request](int Port)
		{ return FTestHttpClient::Exchange(Port, Request); });
}

FHttpAnswer FWebServerTest::SendTo(int32 Port, const std::string& Request)
{
	// The port RunClient passes is ignored in favour of Port, though RunClient still starts this
	// fixture's server and pumps the loop.
	return RunClient<FHttpAnswer>([Port, &Request](int)
		{ return FTestHttpClient::Exchange(Port, Request); });
}

FHttpAnswer FWebServerTest::Get(const std::string& Target, FTestHeaders Headers)
{
	StartServer();
	return Send(FTestHttpClient::MakeRequest("GET", Target, Server.GetPort(), Headers));
}

FHttpAnswer FWebServerTest::Post(const std::string& Body, FTestHeaders Headers, const char* ContentType, const std::string& Target)
{
	StartServer();
	// Appended after the caller's headers, so passing a Content-Type in Headers sends two.
	Headers.emplace_back("Content-Type", ContentType);
	return Send(FTestHttpClient::MakeRequest("POST", Target, Server.GetPort(), Headers, &Body));
}

void FWebServerTest::SyncMirror(int64 Revision)
{
	StartServer();
	if (!Stream)
	{
		Stream = std::make_unique<FTestHttpClient>(Server.GetPort());
		const bool bOpened = RunClient<bool>([this](int Port)
			{
			FHttpAnswer Head;
			// Opening means connecting, sending the token-bearing GET /api/events, and reading a
			// head whose status is 200.
			return Stream->Connect() && Stream->SendAll(FTestHttpClient::MakeRequest("GET", "/api/events", Port, TokenHeaders())) && Stream->ReadHead(Head) && Head.Status == 200; });
		ASSERT_TRUE(bOpened) << "the page's stream did not open";
		// Bytes read past the head are kept, so events that came in the same read are not lost.
		StreamBuffer = Stream->GetBuffered();
	}
	std::string Error;
	const bool bReached = RunClient<bool>([this, Revision, &Error](int)
		{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		// A negative revision means no state has been applied yet, so even SyncMirror(0) waits for
		// the first state event.
		while (Mirror.GetRevision() < Revision || Mirror.GetRevision() < 0)
		{
			for (const FTestEvent& Event : TakeEvents(StreamBuffer))
			{
				if (Event.Name != "state")
				{
					continue;
				}
				// Parsing without exceptions yields a discarded value on bad JSON, which
				// Mirror.Apply then sees instead of the test throwing.
				const nlohmann::json Data = nlohmann::json::parse(Event.Data, nullptr, false);
				if (!Mirror.Apply(Data, Error))
				{
					return false;
				}
				// An event without "stream" keeps the previous StreamId.
				StreamId = Data.value("stream", StreamId);
			}
			if (Mirror.GetRevision() >= Revision && Mirror.GetRevision() >= 0)
			{
				break;
			}
			// Each read waits up to 0.05 s; the whole wait is capped at 20 s from the start of
			// this call.
			if (std::chrono::steady_clock::now() > Deadline || !Stream->ReadSome(StreamBuffer, 0.05))
			{
				Error = "the stream ended or stalled before revision " + std::to_string(Revision);
				return false;
			}
		}
		return true; });
	ASSERT_TRUE(bReached) << Error;
}

FHttpAnswer FWebServerTest::PostAction(const nlohmann::json& Action)
{
	StartServer();
	// The stream must be open and hold a first state before posting, or the action's diff could go
	// by unseen.
	SyncMirror(0);
	FHttpAnswer Answer = Post(Action.dump());
	if (Answer.Status != 200)
	{
		return Answer;
	}
	nlohmann::json Result = Answer.Json();
	SyncMirror(Result["revision"].get<int64>());
	// Fails if diffs beyond the action's revision had already been applied when it was reached.
	EXPECT_EQ(Mirror.GetRevision(), Result["revision"].get<int64>()) << "the stream went past the action's revision";
	// What the page holds after the diffs is what a fresh look at the editor shows.
	const nlohmann::json Fresh = Get("/api/state").Json();
	// The editor may have moved on since the action, so the mirror catches up before the windows
	// are compared.
	if (Fresh["revision"].get<int64>() > Mirror.GetRevision())
	{
		SyncMirror(Fresh["revision"].get<int64>());
	}
	EXPECT_EQ(Mirror.GetWindows(), Fresh["windows"]) << "the stream's diffs do not give the state";
	// Status and the answer's other fields stay; only the windows come from the mirror.
	Result["windows"] = Mirror.GetWindows();
	Answer.Body = Result.dump();
	return Answer;
}

nlohmann::json FWebServerTest::GetState()
{
	const FHttpAnswer Answer = Get("/api/state");
	EXPECT_EQ(Answer.Status, 200) << Answer.Body;
	return Answer.Json();
}

nlohmann::json FWebServerTest::FindNode(const nlohmann::json& State, const std::function<bool(const nlohmann::json&)>& Predicate)
{
	// Depth first: a node is tested only if it is an object with "kind", then "windows", "root"
	// and "children" are searched in that order, each either an array or a single node; null means
	// no match.
	std::function<nlohmann::json(const nlohmann::json&)> Search = [&](const nlohmann::json& Node) -> nlohmann::json
	{
		if (Node.is_object() && Node.contains("kind") && Predicate(Node))
		{
			return Node;
		}
		for (const char* Key : { "windows", "root", "children" })
		{
			if (Node.is_object() && Node.contains(Key))
			{
				const nlohmann::json& Inner = Node[Key];
				if (Inner.is_array())
				{
					for (const nlohmann::json& Child : Inner)
					{
						nlohmann::json Found = Search(Child);
						if (!Found.is_null())
						{
							return Found;
						}
					}
				}
				else
				{
					nlohmann::json Found = Search(Inner);
					if (!Found.is_null())
					{
						return Found;
					}
				}
			}
		}
		return nlohmann::json();
	};
	return Search(State);
}

nlohmann::json FWebServerTest::FindNodeByText(const nlohmann::json& State, const std::string& Text)
{
	return FindNode(State, [&Text](const nlohmann::json& Node)
		{ return Node.value("text", std::string()) == Text && Node.value("kind", std::string()) != "window"; });
}

nlohmann::json FWebServerTest::FindNodeById(const nlohmann::json& State, uint64 Id)
{
	// A node without "id" reads as 0, so Id 0 matches the first such node.
	return FindNode(State, [Id](const nlohmann::json& Node)
		{ return Node.value("id", uint64(0)) == Id; });
}
