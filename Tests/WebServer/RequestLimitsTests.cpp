// What a request may cost the editor before anyone knows who sent it: bodies within their limit however
// they are framed, actions nested only so deep, heads within a size and line count, each read within a
// deadline; stalled clients never keep the page's own requests waiting.
#include "WebServerTest.h"

#include <gtest/gtest.h>

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

using nlohmann::json;

namespace
{
	// Frames Body in chunked transfer coding: each piece of at most ChunkBytes bytes gets its size
	// in hex on a line, then the data and a CRLF, and a zero-size chunk with an empty trailer ends
	// it. For example, "abcdefg" with ChunkBytes 5 gives "5\r\nabcde\r\n2\r\nfg\r\n0\r\n\r\n". An
	// empty Body gives only the final "0\r\n\r\n".
	std::string Chunked(const std::string& Body, size_t ChunkBytes)
	{
		std::string Framed;
		for (size_t At = 0; At < Body.size(); At += ChunkBytes)
		{
			const std::string Piece = Body.substr(At, ChunkBytes);
			char Size[32];
			// %zx writes the size as lowercase hex without leading zeros, the form a chunk-size
			// line takes.
			std::snprintf(Size, sizeof(Size), "%zx\r\n", Piece.size());
			Framed += Size + Piece + "\r\n";
		}
		return Framed + "0\r\n\r\n";
	}

	// Builds the head of a POST to /api/action up to and including the blank line that ends it.
	// Framing is spliced in before that blank line, so it must carry its own CRLF after each
	// header; the body is appended by the caller.
	std::string ActionHead(int Port, const std::string& Framing)
	{
		return "POST /api/action HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\nX-Editor-Token: 00112233445566778899aabbccddeeff\r\nContent-Type: application/json\r\n" + Framing + "\r\n";
	}

	/**
	 * Sends Start, then Piece again and again up to Total bytes, until the server answers or stops
	 * taking them; the answer, and in OutSent how much went out.
	 */
	FHttpAnswer SendWithoutEnd(int Port, const std::string& Start, const std::string& Piece, size_t Total, size_t& OutSent)
	{
		// A fresh connection per call, so one case's refusal or closed socket never affects
		// another.
		FTestHttpClient Client(Port);
		FHttpAnswer Result;
		OutSent = 0;
		if (!Client.Connect() || !Client.SendAll(Start))
		{
			return Result;
		}
		// Sending stops at Total, at the first byte of an early answer, or when a send fails
		// because the server stopped taking data.
		while (OutSent < Total)
		{
			std::string Early;
			// The answer may come while the request is still going out.
			if (!Client.ReadSome(Early, 0.0) || !Early.empty())
			{
				// Bytes read here are put back in the client's buffer so ReadAnswer parses them as
				// the start of the answer instead of losing them.
				Client.GetBuffered() += Early;
				break;
			}
			if (!Client.SendAll(Piece))
			{
				break;
			}
			// Only whole pieces are counted, and Start is not, so OutSent understates slightly
			// what went out.
			OutSent += Piece.size();
		}
		// If no answer comes within 10 seconds, Result stays default-constructed and its status
		// fails the caller's check.
		Client.ReadAnswer(Result, 10.0);
		return Result;
	}

	/** The most memory this process has held at once, in KiB. */
	long PeakResidentKiB()
	{
		// ru_maxrss is a high-water mark for the whole process, so it never falls; callers take a
		// reading before and compare, which shows only growth past the earlier peak.
		rusage Usage{};
		getrusage(RUSAGE_SELF, &Usage);
		return Usage.ru_maxrss;
	}

	/** The listening socket's backlog as the kernel keeps it (sock_diag: the queue limit of a listening socket). */
	int ListenBacklogOf(int Port)
	{
		// A sock_diag netlink socket lets the test ask the kernel about its sockets; -1 is
		// returned if it cannot be opened.
		const int Socket = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
		if (Socket < 0)
		{
			return -1;
		}
		// The query is one netlink message: the header followed directly by the inet_diag request,
		// sent in a single datagram.
		struct
		{
			nlmsghdr Header;
			inet_diag_req_v2 Request;
		} Query{};
		Query.Header.nlmsg_len = sizeof(Query);
		Query.Header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
		// NLM_F_DUMP asks for every matching socket; the family, protocol and state filters narrow
		// it to IPv4 TCP listeners, and the port is picked out below.
		Query.Header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
		Query.Request.sdiag_family = AF_INET;
		Query.Request.sdiag_protocol = IPPROTO_TCP;
		Query.Request.idiag_states = 1u << 10; // TCP_LISTEN
		int Backlog = -1;
		if (::send(Socket, &Query, sizeof(Query), 0) == ssize_t(sizeof(Query)))
		{
			// Aligned for nlmsghdr so the message headers read from it can be cast in place.
			alignas(nlmsghdr) char Buffer[32768];
			bool bDone = false;
			// A dump may arrive over several datagrams, so reading goes on until NLMSG_DONE or an
			// error message ends it.
			while (!bDone)
			{
				ssize_t Length = ::recv(Socket, Buffer, sizeof(Buffer), 0);
				if (Length <= 0)
				{
					break;
				}
				// NLMSG_OK and NLMSG_NEXT step through the messages of one datagram, shrinking
				// Length as they go.
				for (nlmsghdr* Header = reinterpret_cast<nlmsghdr*>(Buffer); NLMSG_OK(Header, Length); Header = NLMSG_NEXT(Header, Length))
				{
					if (Header->nlmsg_type == NLMSG_DONE || Header->nlmsg_type == NLMSG_ERROR)
					{
						bDone = true;
						break;
					}
					const inet_diag_msg* Message = static_cast<const inet_diag_msg*>(NLMSG_DATA(Header));
					// Ports arrive in network byte order. If no listener matches, Backlog stays
					// -1, which the test reports as a failure to describe the socket.
					if (ntohs(Message->id.idiag_sport) == Port)
					{
						Backlog = int(Message->idiag_wqueue);
					}
				}
			}
		}
		::close(Socket);
		return Backlog;
	}

	// Reads the kernel's cap on listen backlogs; when the file cannot be opened, the initial 4096
	// is returned.
	int SystemMaxBacklog()
	{
		std::ifstream File("/proc/sys/net/core/somaxconn");
		int Value = 4096;
		File >> Value;
		return Value;
	}
}

TEST_F(FWebServerTest, ABodyOverTheLimitIsRefusedHoweverItIsFramedAndNothingIsRun)
{
	FHostEditorWebServerSettings Settings;
	// A 1024-byte limit lets small bodies cross it cheaply.
	Settings.MaxRequestBodyBytes = 1024;
	StartServer(Settings);
	const int Port = Server.GetPort();
	const std::string Action = json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Robot" } }.dump();
	// Trailing spaces keep the JSON valid while pushing it past 1024 bytes, so only the size can
	// cause a refusal.
	const std::string Padded = Action + std::string(2048, ' ');
	struct FBodyCase
	{
		const char* Name;
		std::string Request;
	};
	// The second case declares a length and sends no body, so the refusal must come from the
	// header alone. The last two give only a chunk-size line: fifteen hex digits fit in 64 bits
	// but exceed any limit, and twenty-two digits overflow it, so the size must be refused as it
	// is parsed.
	const FBodyCase Cases[] = {
		{ "declared length over the limit", ActionHead(Port, "Content-Length: " + std::to_string(Padded.size()) + "\r\n") + Padded },
		{ "declared length over the limit, nothing sent", ActionHead(Port, "Content-Length: 99999999999\r\n") },
		{ "one chunk over the limit", ActionHead(Port, "Transfer-Encoding: chunked\r\n") + Chunked(Padded, Padded.size()) },
		{ "small chunks over the limit together", ActionHead(Port, "Transfer-Encoding: chunked\r\n") + Chunked(Padded, 7) },
		{ "a chunk size past any limit", ActionHead(Port, "Transfer-Encoding: chunked\r\n") + "fffffffffffffff\r\n" },
		{ "a chunk size that overflows", ActionHead(Port, "Transfer-Encoding: chunked\r\n") + "1000000000000000000000\r\n" },
	};
	for (const FBodyCase& Case : Cases)
	{
		const FHttpAnswer Answer = Send(Case.Request);
		// Every framing over the limit must end with 413 and a JSON error, not with a timeout or a
		// different status.
		EXPECT_EQ(Answer.Status, 413) << Case.Name << ": " << Answer.Body;
		EXPECT_TRUE(Answer.Json().contains("error")) << Case.Name;
	}
	// Nothing ran: the name box is still empty and no text change was recorded.
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT(""));
	EXPECT_TRUE(TextChanges.IsEmpty());

	// Within the limit, both framings deliver the action.
	EXPECT_EQ(Send(ActionHead(Port, "Transfer-Encoding: chunked\r\n") + Chunked(Action, 5)).Status, 200);
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("Robot"));
	// A different text from the chunked request shows that this request, not the earlier one, set
	// it.
	const std::string Again = json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Robots" } }.dump();
	EXPECT_EQ(Send(ActionHead(Port, "Content-Length: " + std::to_string(Again.size()) + "\r\n") + Again).Status, 200);
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("Robots"));
}

TEST_F(FWebServerTest, AHugeChunkedBodyIsRefusedEarlyAndNeverHeld)
{
	StartServer();
	// Taken before the client runs because the peak only ever rises; the difference bounds what
	// refusing this body cost.
	const long PeakBefore = PeakResidentKiB();
	constexpr size_t Total = size_t(200) * 1024 * 1024;
	size_t Sent = 0;
	// Each chunk declares hex 10000, which is 65536 bytes, and carries exactly that many bytes, so
	// the framing stays valid and only the total size can trip the limit.
	const std::string Chunk = "10000\r\n" + std::string(0x10000, '[') + "\r\n";
	const FHttpAnswer Answer = RunClient<FHttpAnswer>([&Sent, &Chunk](int Port)
		{ return SendWithoutEnd(Port, ActionHead(Port, "Transfer-Encoding: chunked\r\n"), Chunk, Total, Sent); });

	EXPECT_EQ(Answer.Status, 413) << Answer.Body;
	// The server stops reading soon after the limit: what the kernel's buffers and a short drain take, not 200 MB.
	EXPECT_LT(Sent, Total / 4) << Sent << " bytes went out";
	// 64 * 1024 KiB is 64 MiB, well under the 200 MiB offered.
	EXPECT_LT(PeakResidentKiB() - PeakBefore, 64 * 1024) << "the body was held in memory";
}

TEST_F(FWebServerTest, ActionsNestedBeyondAFewLevelsAreRefusedBeforeTheyAreParsed)
{
	FHostEditorWebServerSettings Settings;
	// A 1 MiB limit lets the 200,000-level bodies through the size check, so a refusal can come
	// only from their depth.
	Settings.MaxRequestBodyBytes = 1024 * 1024;
	StartServer(Settings);
	const int Port = Server.GetPort();
	const auto Nested = [](int Depth)
	{ return std::string(size_t(Depth), '[') + std::string(size_t(Depth), ']'); };
	struct FNestingCase
	{
		const char* Name;
		std::string Body;
		int ExpectedStatus;
	};
	// The outer object is one level, so "nine levels" is the object plus eight arrays and is
	// refused, while the object plus seven arrays is accepted; the limit lies between eight and
	// nine. The last case ends its string with an escaped quote followed by a bracket, so the
	// quote must not end the string and the bracket must still count as text.
	const FNestingCase Cases[] = {
		{ "200,000 arrays in the action's value", "{\"action\":" + Nested(200000) + "}", 400 },
		{ "200,000 arrays alone", Nested(200000), 400 },
		{ "150,000 objects", []
			{ std::string Text; for (int I = 0; I < 150000; ++I) Text += "{\"a\":"; return Text + "1" + std::string(150000, '}'); }(),
			400 },
		{ "unclosed arrays", std::string(300000, '['), 400 },
		{ "nine levels", "{\"action\":\"key\",\"key\":\"Escape\",\"extra\":" + Nested(8) + "}", 400 },
		{ "eight levels", "{\"action\":\"key\",\"key\":\"Escape\",\"extra\":" + Nested(7) + "}", 200 },
		{ "brackets inside a string are text", "{\"action\":\"key\",\"key\":\"Escape\",\"extra\":\"" + std::string(100000, '[') + "\\\"[\"}", 200 },
	};
	for (const FNestingCase& Case : Cases)
	{
		// 4096-byte chunks split each deep body across many chunks, so the depth count has to
		// carry over from one chunk to the next.
		const FHttpAnswer Answer = Send(ActionHead(Port, "Transfer-Encoding: chunked\r\n") + Chunked(Case.Body, 4096));
		EXPECT_EQ(Answer.Status, Case.ExpectedStatus) << Case.Name << ": " << Answer.Body.substr(0, 200);
	}
	// The accepted Escape key actions change no text, so any recorded change would have come from
	// a request that should have been refused.
	EXPECT_TRUE(TextChanges.IsEmpty());
}

TEST_F(FWebServerTest, HeadsBeyondTheirSizeOrLineCountAreRefusedAsTheyArrive)
{
	StartServer();
	const int Port = Server.GetPort();
	// With Host and the 64 filler lines the head has 65 header lines, one past what the server
	// takes.
	std::string ManyLines = "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\n";
	for (int Index = 0; Index < 64; ++Index)
	{
		ManyLines += "X-Filler-" + std::to_string(Index) + ": 1\r\n";
	}
	struct FHeadCase
	{
		const char* Name;
		std::string Request;
		int ExpectedStatus;
	};
	const FHeadCase Cases[] = {
		{ "65 header lines", ManyLines + "\r\n", 431 },
		{ "one header of 20 KiB", "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", 431 },
		{ "a request line of 20 KiB", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", 431 },
	};
	for (const FHeadCase& Case : Cases)
	{
		// Each case must be refused with 431 as its head arrives, before any route is chosen.
		EXPECT_EQ(Send(Case.Request).Status, Case.ExpectedStatus) << Case.Name;
	}

	// Header lines without end: refused after the head's limit, not read into memory.
	const long PeakBefore = PeakResidentKiB();
	size_t Sent = 0;
	const std::string Lines = []
	{ std::string Text; for (int I = 0; I < 1000; ++I) Text += "X-More: " + std::string(50, 'b') + "\r\n"; return Text; }();
	const FHttpAnswer Endless = RunClient<FHttpAnswer>([&Sent, &Lines](int InPort)
		{ return SendWithoutEnd(InPort, "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(InPort) + "\r\n", Lines, size_t(200) * 1024 * 1024, Sent); });
	EXPECT_EQ(Endless.Status, 431);
	// The server must stop reading long before 200 MiB; 50 MiB leaves room for socket buffers.
	EXPECT_LT(Sent, size_t(50) * 1024 * 1024);
	EXPECT_LT(PeakResidentKiB() - PeakBefore, 64 * 1024);
}

// Each case must be refused with its status, and the connection closed so no later bytes are read
// as a new request.
TEST_F(FWebServerTest, RequestsFramedAmbiguouslyOrBrokenAreRefusedAndTheirConnectionClosed)
{
	StartServer();
	const std::string Host = "Host: 127.0.0.1:" + std::to_string(Server.GetPort()) + "\r\n";
	const std::string Token = "X-Editor-Token: 00112233445566778899aabbccddeeff\r\nContent-Type: application/json\r\n";
	struct FBrokenCase
	{
		const char* Name;
		std::string Request;
		int ExpectedStatus;
	};
	// The cases check for: a length together with chunked framing; repeated or signed lengths; a
	// coding other than chunked (501); a chunk size that is not hex; a chunk with one more byte
	// than its size before the CRLF; a folded header line, a space before the colon, or a lone CR;
	// a missing Host; an HTTP version other than 1.1 (505); an absolute-form target; a bad percent
	// escape; and a line that is no request at all.
	const FBrokenCase Cases[] = {
		{ "length and chunks", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400 },
		{ "two lengths", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400 },
		{ "a length that is no number", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Content-Length: +2\r\n\r\n{}", 400 },
		{ "another transfer coding", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501 },
		{ "a chunk size that is no number", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400 },
		{ "a chunk longer than its size", "POST /api/action HTTP/1.1\r\n" + Host + Token + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}}\r\n0\r\n\r\n", 400 },
		{ "a folded header line", "GET /api/state HTTP/1.1\r\n" + Host + "X-Editor-Token: 00112233445566778899aabbccddeeff\r\n extra\r\n\r\n", 400 },
		{ "a space before the colon", "GET /api/state HTTP/1.1\r\n" + Host + "X-Editor-Token : 00112233445566778899aabbccddeeff\r\n\r\n", 400 },
		{ "a stray carriage return", "GET /api/state HTTP/1.1\r\n" + Host + "X-A: 1\rX-B: 2\r\n\r\n", 400 },
		{ "no host", "GET /api/state HTTP/1.1\r\n\r\n", 400 },
		{ "HTTP/2", "GET /api/state HTTP/2.0\r\n" + Host + "\r\n", 505 },
		{ "a proxy's absolute address", "GET http://127.0.0.1/api/state HTTP/1.1\r\n" + Host + "\r\n", 400 },
		{ "a broken escape", "GET /%zz HTTP/1.1\r\n" + Host + "\r\n", 400 },
		{ "nothing but a line", "hello\r\n\r\n", 400 },
	};
	for (const FBrokenCase& Case : Cases)
	{
		const std::pair<FHttpAnswer, bool> Result = RunClient<std::pair<FHttpAnswer, bool>>([&Case](int Port)
			{
			FTestHttpClient Client(Port);
			FHttpAnswer Answer;
			// A failed connect, send or read yields false, so the test reports an open connection
			// as well as the wrong status.
			if (!Client.Connect() || !Client.SendAll(Case.Request) || !Client.ReadAnswer(Answer, 10.0))
			{
				return std::make_pair(Answer, false);
			}
			// WaitForClose is true only if the server closes the connection within 10 seconds
			// after its answer.
			return std::make_pair(Answer, Client.WaitForClose(10.0)); });
		EXPECT_EQ(Result.first.Status, Case.ExpectedStatus) << Case.Name << ": " << Result.first.Body;
		EXPECT_TRUE(Result.second) << Case.Name << ": the connection stayed open to read more";
	}
	// None of these requests could click the OK button, so any click would mean a refused request
	// was still handled.
	EXPECT_EQ(OkClicks, 0);
}

TEST_F(FWebServerTest, RequestsOnOneConnectionAreAnsweredInTheirOrder)
{
	StartServer();
	const int Port = Server.GetPort();
	const std::string Click = json{ { "action", "click" }, { "widget", CheckBox->GetId() } }.dump();
	FTestHeaders Headers = TokenHeaders();
	Headers.emplace_back("Content-Type", "application/json");
	// Sent in one write, as a client that pipelines its requests sends them.
	const std::string Requests = FTestHttpClient::MakeRequest("POST", "/api/action", Port, Headers, &Click) + FTestHttpClient::MakeRequest("GET", "/api/state", Port, TokenHeaders()) + FTestHttpClient::MakeRequest("POST", "/api/action", Port, Headers, &Click);
	const std::vector<FHttpAnswer> Answers = RunClient<std::vector<FHttpAnswer>>([&Requests](int InPort)
		{
		FTestHttpClient Client(InPort);
		std::vector<FHttpAnswer> Result(3);
		if (Client.Connect() && Client.SendAll(Requests))
		{
			for (FHttpAnswer& Answer : Result)
			{
				// Answers are read in order from one connection, so each one's place shows which
				// request it answers.
				Client.ReadAnswer(Answer, 10.0);
			}
		}
		return Result; });
	ASSERT_EQ(Answers[0].Status, 200);
	ASSERT_EQ(Answers[1].Status, 200);
	ASSERT_EQ(Answers[2].Status, 200);
	EXPECT_EQ(*Answers[0].Header("connection"), "keep-alive");
	// The state read between the clicks must show the first click and not the second.
	EXPECT_EQ(FindNodeById(Answers[1].Json(), CheckBox->GetId())["checked"], "true");
	// The second click's revision is later than the first's, so the actions ran in the order sent.
	EXPECT_LT(Answers[0].Json()["revision"].get<int64>(), Answers[2].Json()["revision"].get<int64>());
	// Two clicks bring the box back to unchecked.
	EXPECT_EQ(CheckBox->GetCheckedState(), ECheckBoxState::Unchecked);
}

TEST_F(FWebServerTest, StalledClientsNeverHoldUpThePageAndAreClosedAtTheirDeadline)
{
	FHostEditorWebServerSettings Settings;
	// Two-second deadlines keep the test short; the clients below are given far longer to see
	// their 408.
	Settings.HeaderTimeoutSeconds = 2.0;
	Settings.BodyTimeoutSeconds = 2.0;
	StartServer(Settings);
	const int Port = Server.GetPort();
	// A small and a larger round check that the number of stalled clients does not change the
	// outcome.
	for (const int Stalled : { 8, 50 })
	{
		SCOPED_TRACE(Stalled);
		// Half trickle header lines, a few bytes at a time; the other half send a head and part of a body, then wait.
		std::vector<std::unique_ptr<FTestHttpClient>> Clients;
		std::atomic<bool> bTrickling{ true };
		for (int Index = 0; Index < Stalled; ++Index)
		{
			Clients.push_back(std::make_unique<FTestHttpClient>(Port));
			ASSERT_TRUE(Clients.back()->Connect());
			// Even-numbered clients send an unfinished head; odd ones send a complete head
			// declaring 100 bytes and then only five of them.
			ASSERT_TRUE(Clients.back()->SendAll(Index % 2 == 0 ? "GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\n" : ActionHead(Port, "Content-Length: 100\r\n") + "{\"act"));
		}
		// Trickles a byte to each even-numbered client every 50 ms, so those clients never go
		// quiet and only a deadline on the whole head can close them. Clients must not grow while
		// this thread runs, since it reads the vector without a lock.
		std::thread Trickler([&Clients, &bTrickling]()
			{
			while (bTrickling)
			{
				for (size_t Index = 0; Index < Clients.size(); Index += 2)
				{
					Clients[Index]->SendAll("X");
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(50));
			} });

		// The page's own requests are answered while every stalled client holds its connection.
		int Answered = 0;
		// Twenty reads and one click while every stalled connection is open; all must succeed.
		for (int Request = 0; Request < 20; ++Request)
		{
			Answered += Get("/api/state").Status == 200;
		}
		EXPECT_EQ(Answered, 20);
		EXPECT_EQ(PostAction({ { "action", "click" }, { "widget", OkButton->GetId() } }).Status, 200);

		// Past their deadlines, each is told so and closed, trickling or not.
		int Closed = RunClient<int>([&Clients](int)
			{
			int Count = 0;
			for (size_t Index = 0; Index < Clients.size(); ++Index)
			{
				FHttpAnswer Answer;
				// Counts a client only if it got 408 and its connection was then closed.
				Count += Clients[Index]->ReadAnswer(Answer, 30.0) && Answer.Status == 408 && Clients[Index]->WaitForClose(10.0);
			}
			return Count; });
		// Stopped after the reads, so trickling goes on until each client has been checked; sends
		// to closed sockets are ignored.
		bTrickling = false;
		Trickler.join();
		EXPECT_EQ(Closed, Stalled);
	}
	// One OK click per round.
	EXPECT_EQ(OkClicks, 2);
}

TEST_F(FWebServerTest, PastTheConnectionLimitTheLongestWaitingMakeRoomForNewOnes)
{
	FHostEditorWebServerSettings Settings;
	Settings.MaxConnections = 16;
	StartServer(Settings);
	const int Port = Server.GetPort();
	std::vector<std::unique_ptr<FTestHttpClient>> Idle;
	for (int Index = 0; Index < 40; ++Index)
	{
		Idle.push_back(std::make_unique<FTestHttpClient>(Port));
		ASSERT_TRUE(Idle.back()->Connect());
		// Each client sends a partial request line and stops, so each holds a connection that
		// never becomes a request.
		Idle.back()->SendAll("GET /api/state HTTP/1.1\r\n");
	}
	// With 40 connections held and room for 16, these requests are answered only if older
	// connections are dropped to make room.
	for (int Request = 0; Request < 5; ++Request)
	{
		EXPECT_EQ(Get("/api/state").Status, 200);
	}
	// The first to connect were the first to go.
	const int Closed = RunClient<int>([&Idle](int)
		{
		int Count = 0;
		// At least 24 of the 40 must go; only the first ten, the longest waiting, are checked.
		for (size_t Index = 0; Index < 10; ++Index)
		{
			Count += Idle[Index]->WaitForClose(10.0);
		}
		return Count; });
	EXPECT_EQ(Closed, 10);
}

TEST_F(FWebServerTest, TheListenQueueHoldsMoreThanAFewConnections)
{
	StartServer();
	const int Backlog = ListenBacklogOf(Server.GetPort());
	ASSERT_GE(Backlog, 0) << "the kernel did not describe the listening socket";
	// The kernel caps a listen backlog at somaxconn, so a backlog of 128 reads back as the smaller
	// of the two.
	EXPECT_EQ(Backlog, std::min(128, SystemMaxBacklog()));
	EXPECT_GT(Backlog, 5);
}

TEST_F(FWebServerTest, AClientThatAsksBeforeSendingItsBodyIsToldToGoOnOnlyWithinTheLimit)
{
	FHostEditorWebServerSettings Settings;
	// A 4096-byte announced body is over this limit; the short setText body is under it.
	Settings.MaxRequestBodyBytes = 1024;
	StartServer(Settings);
	const int Port = Server.GetPort();
	const std::string Body = json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Asked" } }.dump();
	const auto Ask = [Port](size_t Length)
	{ return ActionHead(Port, "Expect: 100-continue\r\nContent-Length: " + std::to_string(Length) + "\r\n"); };
	const std::pair<std::string, FHttpAnswer> Within = RunClient<std::pair<std::string, FHttpAnswer>>([&](int)
		{
		FTestHttpClient Client(Port);
		std::string Interim;
		FHttpAnswer Answer;
		if (Client.Connect() && Client.SendAll(Ask(Body.size())))
		{
			// Waits up to 100 × 50 ms for the interim head to end with its blank line.
			for (int Attempt = 0; Attempt < 100 && Interim.find("\r\n\r\n") == std::string::npos; ++Attempt)
			{
				Client.ReadSome(Interim, 0.05);
			}
			// Any bytes after the interim head belong to the final answer and are given back to
			// the client; if no blank line came, nothing is kept.
			Client.GetBuffered() = Interim.substr(Interim.find("\r\n\r\n") == std::string::npos ? Interim.size() : Interim.find("\r\n\r\n") + 4);
			Client.SendAll(Body);
			Client.ReadAnswer(Answer, 10.0);
		}
		// Only the first line of the interim answer is returned for the check.
		return std::make_pair(Interim.substr(0, Interim.find("\r\n")), Answer); });
	EXPECT_EQ(Within.first, "HTTP/1.1 100 Continue");
	EXPECT_EQ(Within.second.Status, 200) << Within.second.Body;
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("Asked"));

	// Past the limit the answer is the refusal, and no invitation to send comes first.
	const std::string Over = RunClient<std::string>([&](int)
		{
		FTestHttpClient Client(Port);
		std::string Raw;
		if (Client.Connect() && Client.SendAll(Ask(4096)))
		{
			// Reads only until the first status line arrives; a 100 Continue would show up there
			// instead of 413.
			for (int Attempt = 0; Attempt < 100 && Raw.find("\r\n") == std::string::npos; ++Attempt)
			{
				Client.ReadSome(Raw, 0.05);
			}
		}
		return Raw; });
	// Compares the first 12 characters, the version and status code of the first line.
	EXPECT_EQ(Over.compare(0, 12, "HTTP/1.1 413"), 0) << Over;
}
