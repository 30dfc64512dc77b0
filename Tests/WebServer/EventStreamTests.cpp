// Event streams a page follows (the Viewport's poses): each event as it comes, in the text form browsers
// read; only with the token; as many readers at once as the stream serves; none left open when the
// stream ends or the server stops.
#include "WebServerTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
	const char* const StreamPath = "/api/test/events";

	/** Events numbered from 1; a reader's cursor is the number of the last one it has. */
	class FTestEvents
	{
	public:
		void Add(std::string Data)
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				Events.push_back(std::move(Data));
			}
			Changed.notify_all();
		}

		void End()
		{
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				bEnded = true;
			}
			Changed.notify_all();
		}

		FHostEditorWebEventStream Stream()
		{
			FHostEditorWebEventStream Stream;
			Stream.Path = UTF8_TO_TCHAR(StreamPath);
			Stream.WaitForEvents = [this](uint64& Cursor, double Timeout, std::vector<std::pair<std::string, std::string>>& Out)
			{
				std::unique_lock<std::mutex> Lock(Mutex);
				Changed.wait_for(Lock, std::chrono::duration<double>(Timeout), [&]()
					{ return bEnded || Events.size() > Cursor; });
				if (bEnded)
				{
					return false;
				}
				for (size_t Index = size_t(Cursor); Index < Events.size(); ++Index)
				{
					Out.emplace_back("tick", Events[Index]);
				}
				Cursor = Events.size();
				return true;
			};
			return Stream;
		}

	private:
		std::mutex Mutex;
		std::condition_variable Changed;
		std::vector<std::string> Events;
		bool bEnded = false;
	};

	/** A reader on a thread of its own, reading until it is told to hang up or the stream ends. */
	class FStreamReader
	{
	public:
		FStreamReader(int32 Port, httplib::Headers Headers)
		{
			Thread = std::thread([this, Port, Headers]()
				{
				httplib::Client Client("127.0.0.1", Port);
				// A server that keeps a reader hanging fails the test instead of holding it.
				Client.set_read_timeout(10, 0);
				const httplib::Result Result = Client.Get(
					StreamPath, Headers,
					[this](const httplib::Response& Response)
					{
						std::lock_guard<std::mutex> Lock(Mutex);
						Status = Response.status;
						ContentType = Response.get_header_value("Content-Type");
						return true;
					},
					[this](const char* Data, size_t Length)
					{
						std::lock_guard<std::mutex> Lock(Mutex);
						Text.append(Data, Length);
						return !bHangUp.load();
					});
				std::lock_guard<std::mutex> Lock(Mutex);
				if (Result && Text.empty())
				{
					Text = Result->body;
				}
				bDone = true; });
		}

		~FStreamReader()
		{
			HangUp();
			Join();
		}

		void HangUp() { bHangUp = true; }
		void Join()
		{
			if (Thread.joinable())
			{
				Thread.join();
			}
		}

		/** Polls, within a generous bound, until the condition on what arrived holds. */
		bool WaitFor(const std::function<bool(const std::string&)>& Condition)
		{
			for (int32 Attempt = 0; Attempt < 2000; ++Attempt)
			{
				{
					std::lock_guard<std::mutex> Lock(Mutex);
					if (Condition(Text))
					{
						return true;
					}
					if (bDone)
					{
						return false;
					}
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(5));
			}
			return false;
		}

		/** What arrived, without the comment lines sent while there was nothing to send. */
		std::string Events() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			std::string Kept;
			size_t Start = 0;
			while (Start < Text.size())
			{
				size_t End = Text.find("\n\n", Start);
				End = End == std::string::npos ? Text.size() : End + 2;
				const std::string Block = Text.substr(Start, End - Start);
				if (Block != ":\n\n")
				{
					Kept += Block;
				}
				Start = End;
			}
			return Kept;
		}

		int GetStatus() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Status;
		}

		std::string GetContentType() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return ContentType;
		}

		bool IsDone() const
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return bDone;
		}

	private:
		mutable std::mutex Mutex;
		std::string Text;
		std::string ContentType;
		int Status = 0;
		bool bDone = false;
		std::atomic<bool> bHangUp{ false };
		std::thread Thread;
	};

	bool Contains(const std::string& Text, const std::string& Part)
	{
		return Text.find(Part) != std::string::npos;
	}
}

class FEventStreamTest : public FWebServerTest
{
protected:
	FTestEvents Events;

	void StartWithStream(int32 MaxReaders = 2)
	{
		FHostEditorWebServerSettings Settings;
		Settings.EventStreams.Add(Events.Stream());
		Settings.MaxReadersPerEventStream = MaxReaders;
		StartServer(Settings);
	}
};

TEST_F(FEventStreamTest, EventsReachAReaderAsTheyComeInTheFormBrowsersRead)
{
	StartWithStream();
	Events.Add("{\"n\":1}");
	// A line break would end the event's data early; the reader gets the data on one line.
	Events.Add("{\"n\":\n2}");
	FStreamReader Reader(Server.GetPort(), TokenHeaders());
	ASSERT_TRUE(Reader.WaitFor([](const std::string& Text)
		{ return Contains(Text, "{\"n\":2}"); }));
	Events.Add("{\"n\":3}");
	ASSERT_TRUE(Reader.WaitFor([](const std::string& Text)
		{ return Contains(Text, "{\"n\":3}"); }));
	EXPECT_EQ(Reader.GetStatus(), 200);
	EXPECT_EQ(Reader.GetContentType(), "text/event-stream");
	EXPECT_EQ(Reader.Events(), "retry: 500\n\nevent: tick\ndata: {\"n\":1}\n\nevent: tick\ndata: {\"n\":2}\n\nevent: tick\ndata: {\"n\":3}\n\n");

	// The end of the stream ends the response.
	Events.End();
	Reader.Join();
	EXPECT_TRUE(Reader.IsDone());
}

TEST_F(FEventStreamTest, AReaderWithoutTheTokenOrFromAnotherOriginGetsNoEvents)
{
	StartWithStream();
	Events.Add("{\"secret\":true}");
	const struct
	{
		const char* Name;
		httplib::Headers Headers;
		int Status;
	} Cases[] = {
		{ "no token", {}, 401 },
		{ "wrong token", { { "X-Editor-Token", "00112233445566778899aabbccddeefe" } }, 403 },
		{ "foreign origin", { { "X-Editor-Token", Token }, { "Origin", "http://evil.example" } }, 403 },
	};
	for (const auto& Case : Cases)
	{
		const FHttpAnswer Answer = Get(StreamPath, Case.Headers);
		EXPECT_EQ(Answer.Status, Case.Status) << Case.Name;
		EXPECT_FALSE(Contains(Answer.Body, "secret")) << Case.Name << ": " << Answer.Body;
	}
}

TEST_F(FEventStreamTest, AStreamServesAsManyReadersAsItMayAndTakesAnotherWhenOneLeaves)
{
	StartWithStream(1);
	Events.Add("{\"n\":1}");
	std::unique_ptr<FStreamReader> First = std::make_unique<FStreamReader>(Server.GetPort(), TokenHeaders());
	ASSERT_TRUE(First->WaitFor([](const std::string& Text)
		{ return Contains(Text, "{\"n\":1}"); }));

	// Other requests go on being answered while the reader holds its stream.
	const FHttpAnswer Refused = Get(StreamPath);
	EXPECT_EQ(Refused.Status, 503);
	EXPECT_TRUE(Contains(Refused.Body, "as many readers as it serves")) << Refused.Body;
	EXPECT_EQ(Get("/api/state").Status, 200);

	// The server notices the reader gone at its next keep-alive line, and takes a new one.
	First.reset();
	int Status = 0;
	for (int32 Attempt = 0; Attempt < 400 && Status != 200; ++Attempt)
	{
		FStreamReader Next(Server.GetPort(), TokenHeaders());
		Next.WaitFor([](const std::string& Text)
			{ return Contains(Text, "retry:") || Contains(Text, "error"); });
		Status = Next.GetStatus();
		if (Status != 200)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		}
	}
	EXPECT_EQ(Status, 200);
}

TEST_F(FEventStreamTest, StoppingTheServerEndsTheOpenStreams)
{
	StartWithStream();
	FStreamReader First(Server.GetPort(), TokenHeaders());
	FStreamReader Second(Server.GetPort(), TokenHeaders());
	ASSERT_TRUE(First.WaitFor([](const std::string& Text)
		{ return Contains(Text, "retry:"); }));
	ASSERT_TRUE(Second.WaitFor([](const std::string& Text)
		{ return Contains(Text, "retry:"); }));
	Server.Stop();
	First.Join();
	Second.Join();
	EXPECT_TRUE(First.IsDone());
	EXPECT_TRUE(Second.IsDone());
}
