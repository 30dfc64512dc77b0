/*
 * Runs an HTTP/1.1 server on one thread that waits in epoll on the listening socket, an eventfd
 * used as a wake handle, and every connection, each registered under its id. Bytes read from a
 * connection go into its Pending buffer and through its request reader. The connection then moves
 * through phases: Head, Body, Awaiting the owner's answer, then Writing, Streaming or Closing, and
 * finally Draining. Other threads never touch connections; they queue commands under CommandMutex
 * and write the eventfd, and the loop runs those commands after each wait. Each phase has a
 * deadline from DeadlineOf, which both bounds the epoll wait and expires connections.
 */
#include "WebHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	// Connection ids start at 1, so 0 is free for the listening socket; the wake handle takes the
	// highest value.
	constexpr uint64_t ListenKey = 0;
	constexpr uint64_t WakeKey = ~uint64_t(0);
	// One stack buffer per read; with four reads per wake-up, a connection gives at most 256 KiB
	// per turn of the loop.
	constexpr size_t ReadSize = 64 * 1024;
	/** Reads per wake-up and connection, so one fast sender cannot starve the others. */
	constexpr int ReadsPerWakeUp = 4;
	/** After a refusal: how long, and how much, of what the client still sends is read and dropped. */
	constexpr double DrainSeconds = 1.0;
	// Past this many dropped bytes a draining connection is closed at once instead of waiting out
	// DrainSeconds.
	constexpr size_t MaxDrainBytes = 4 * 1024 * 1024;
	/** What a streaming client may send that is read and dropped before the stream is closed. */
	constexpr size_t MaxStreamInputBytes = 64 * 1024;
	/** A stream socket's send buffer in the kernel. */
	constexpr size_t StreamSocketBufferBytes = 64 * 1024;

	// A status missing from this list still gets a well-formed status line, with the phrase
	// "Unknown".
	const char* ReasonPhrase(int Status)
	{
		switch (Status)
		{
			case 100:
				return "Continue";
			case 200:
				return "OK";
			case 204:
				return "No Content";
			case 304:
				return "Not Modified";
			case 400:
				return "Bad Request";
			case 401:
				return "Unauthorized";
			case 403:
				return "Forbidden";
			case 404:
				return "Not Found";
			case 405:
				return "Method Not Allowed";
			case 408:
				return "Request Timeout";
			case 409:
				return "Conflict";
			case 413:
				return "Content Too Large";
			case 415:
				return "Unsupported Media Type";
			case 431:
				return "Request Header Fields Too Large";
			case 500:
				return "Internal Server Error";
			case 501:
				return "Not Implemented";
			case 503:
				return "Service Unavailable";
			case 505:
				return "HTTP Version Not Supported";
			default:
				return "Unknown";
		}
	}

	std::string JsonQuote(const std::string& Text)
	{
		std::string Quoted = "\"";
		for (const char Char : Text)
		{
			if (Char == '"' || Char == '\\')
			{
				Quoted += '\\';
				Quoted += Char;
			}
			else if ((unsigned char)Char < 0x20)
			{
				char Escaped[8];
				// The byte is 0 to 31 here, so it fits in four hex digits and the eight-byte
				// buffer holds the six characters and the terminator.
				std::snprintf(Escaped, sizeof(Escaped), "\\u%04x", unsigned(Char));
				Quoted += Escaped;
			}
			else
			{
				Quoted += Char;
			}
		}
		return Quoted + "\"";
	}

	// A CR or LF inside a name or value would end its header line early and start another, or end
	// the head.
	bool HasLineBreak(const std::string& Text)
	{
		return Text.find_first_of("\r\n") != std::string::npos;
	}

	// The order is the status line, Content-Type, Content-Length, Connection, then the common
	// headers and the response's own headers, a blank line, and the body.
	std::string SerializeHead(const FWebHttpResponse& Response, const FWebHttpHeaders& CommonHeaders, bool bKeepAlive, bool bStream, bool bHeadRequest)
	{
		std::string Head = "HTTP/1.1 " + std::to_string(Response.Status) + " " + ReasonPhrase(Response.Status) + "\r\n";
		if (!Response.ContentType.empty() && !HasLineBreak(Response.ContentType))
		{
			Head += "Content-Type: " + Response.ContentType + "\r\n";
		}
		// A stream has no length, so its client reads until the connection closes.
		if (!bStream)
		{
			Head += "Content-Length: " + std::to_string(Response.Body.size()) + "\r\n";
		}
		Head += bKeepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
		// Common headers go first; a name set in both lists is sent twice.
		for (const FWebHttpHeaders* Headers : { &CommonHeaders, &Response.Headers })
		{
			for (const std::pair<std::string, std::string>& Header : *Headers)
			{
				if (!HasLineBreak(Header.first) && !HasLineBreak(Header.second))
				{
					Head += Header.first + ": " + Header.second + "\r\n";
				}
			}
		}
		Head += "\r\n";
		// A HEAD answer announces the body's length but leaves the body out; a stream's head
		// carries its Body bytes either way.
		if (!bHeadRequest || bStream)
		{
			Head += Response.Body;
		}
		return Head;
	}

	// Rounds up by one millisecond so epoll wakes at or after When, never just before it; for
	// example, 2.4 ms left gives 3. The wait is capped at 1000 ms, so the loop rechecks at least
	// once a second.
	int MillisecondsUntil(std::chrono::steady_clock::time_point When, std::chrono::steady_clock::time_point Now)
	{
		if (When <= Now)
		{
			return 0;
		}
		const auto Milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(When - Now).count() + 1;
		return Milliseconds > 1000 ? 1000 : int(Milliseconds);
	}
}

FWebHttpServer::FWebHttpServer(const FWebHttpServerSettings& InSettings)
	: Settings(InSettings)
{
}

FWebHttpServer::~FWebHttpServer()
{
	// Joins the thread without flushing; when Start was never called, Stop returns at once and
	// only the handles are closed.
	Stop(0.0);
	for (int* Handle : { &ListenSocket, &EpollHandle, &WakeHandle })
	{
		if (*Handle >= 0)
		{
			::close(*Handle);
			*Handle = -1;
		}
	}
}

bool FWebHttpServer::Listen(const std::string& Address, int32_t InPort, std::string& OutError)
{
	sockaddr_in Local{};
	Local.sin_family = AF_INET;
	Local.sin_port = htons(uint16_t(InPort));
	// Only dotted IPv4 text is accepted; a host name fails here.
	if (::inet_pton(AF_INET, Address.c_str(), &Local.sin_addr) != 1)
	{
		OutError = Address + " is not an IPv4 address.";
		return false;
	}
	ListenSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
	if (ListenSocket < 0)
	{
		OutError = std::string("Could not make a socket: ") + std::strerror(errno);
		return false;
	}
	// Without SO_REUSEPORT: a second editor on the same port must fail to start, not share the port.
	int Yes = 1;
	::setsockopt(ListenSocket, SOL_SOCKET, SO_REUSEADDR, &Yes, sizeof(Yes));
	if (::bind(ListenSocket, reinterpret_cast<sockaddr*>(&Local), sizeof(Local)) != 0 || ::listen(ListenSocket, Settings.ListenBacklog) != 0)
	{
		OutError = "Could not listen on " + Address + " port " + std::to_string(InPort) + " (" + std::strerror(errno) + "); is it in use?";
		::close(ListenSocket);
		ListenSocket = -1;
		return false;
	}
	// With port 0 the kernel picks the port, and reading the address back gives GetPort the real
	// one.
	socklen_t Length = sizeof(Local);
	::getsockname(ListenSocket, reinterpret_cast<sockaddr*>(&Local), &Length);
	Port = ntohs(Local.sin_port);
	EpollHandle = ::epoll_create1(EPOLL_CLOEXEC);
	WakeHandle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
	if (EpollHandle < 0 || WakeHandle < 0)
	{
		OutError = std::string("Could not make the server's event handles: ") + std::strerror(errno);
		return false;
	}
	epoll_event Event{};
	// Level-triggered: the listener and the wake handle stay ready until they are accepted from or
	// read.
	Event.events = EPOLLIN;
	Event.data.u64 = ListenKey;
	::epoll_ctl(EpollHandle, EPOLL_CTL_ADD, ListenSocket, &Event);
	Event.data.u64 = WakeKey;
	::epoll_ctl(EpollHandle, EPOLL_CTL_ADD, WakeHandle, &Event);
	return true;
}

// The handlers are stored before the thread starts, and after that only the loop thread uses them.
void FWebHttpServer::Start(FHandlers InHandlers)
{
	Handlers = std::move(InHandlers);
	Thread = std::thread([this]()
		{ Loop(); });
}

void FWebHttpServer::Stop(double FlushSeconds)
{
	if (!Thread.joinable())
	{
		return;
	}
	// FlushSecondsOnStop is written before the atomic store to bStopping, so the loop sees it once
	// it sees bStopping.
	FlushSecondsOnStop = FlushSeconds;
	bStopping = true;
	const uint64_t One = 1;
	// Wakes epoll_wait at once instead of at the next deadline.
	[[maybe_unused]] const ssize_t Written = ::write(WakeHandle, &One, sizeof(One));
	Thread.join();
}

// The lock covers only the push. Each write adds to the eventfd's counter, so many pushes are
// cleared by the loop's single read.
void FWebHttpServer::PushCommand(FCommand Command)
{
	{
		std::lock_guard<std::mutex> Lock(CommandMutex);
		Commands.push_back(std::move(Command));
	}
	const uint64_t One = 1;
	[[maybe_unused]] const ssize_t Written = ::write(WakeHandle, &One, sizeof(One));
}

void FWebHttpServer::Respond(FWebConnectionId Id, FWebHttpResponse Response)
{
	PushCommand(FCommand{ FCommand::EKind::Respond, Id, std::move(Response), std::string(), std::string() });
}

void FWebHttpServer::StartStream(FWebConnectionId Id, FWebHttpResponse Head)
{
	PushCommand(FCommand{ FCommand::EKind::StartStream, Id, std::move(Head), std::string(), std::string() });
}

void FWebHttpServer::Send(FWebConnectionId Id, std::string Bytes, std::string ReplaceKey)
{
	PushCommand(FCommand{ FCommand::EKind::Send, Id, FWebHttpResponse(), std::move(Bytes), std::move(ReplaceKey) });
}

void FWebHttpServer::Close(FWebConnectionId Id)
{
	PushCommand(FCommand{ FCommand::EKind::Close, Id, FWebHttpResponse(), std::string(), std::string() });
}

void FWebHttpServer::Loop()
{
	FClock::time_point NextTick = FClock::now();
	FClock::time_point StopDeadline = FClock::time_point::max();
	epoll_event Events[64];
	for (;;)
	{
		FClock::time_point Now = FClock::now();
		// The loop sleeps until the next tick or the earliest connection deadline, whichever comes
		// first.
		FClock::time_point Wake = NextTick;
		for (const auto& Entry : Connections)
		{
			const FClock::time_point Deadline = DeadlineOf(*Entry.second);
			Wake = Deadline < Wake ? Deadline : Wake;
		}
		// While stopping, it polls every 10 ms to see whether the output has drained.
		const int Count = ::epoll_wait(EpollHandle, Events, 64, bStopping ? 10 : MillisecondsUntil(Wake, Now));
		for (int Index = 0; Index < Count; ++Index)
		{
			const uint64_t Key = Events[Index].data.u64;
			if (Key == WakeKey)
			{
				uint64_t Value = 0;
				[[maybe_unused]] const ssize_t Read = ::read(WakeHandle, &Value, sizeof(Value));
				continue;
			}
			if (Key == ListenKey)
			{
				AcceptAll();
				continue;
			}
			auto Found = Connections.find(Key);
			if (Found != Connections.end() && (Events[Index].events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR)) != 0)
			{
				OnReadable(*Found->second);
			}
			// OnReadable may have closed and erased the connection, so it is looked up again
			// before it is written.
			Found = Connections.find(Key);
			if (Found != Connections.end() && (Events[Index].events & EPOLLOUT) != 0)
			{
				OnWritable(*Found->second);
			}
		}
		// Commands run after the socket events, so answers handed in while the loop waited go out
		// in this turn.
		RunCommands();
		Now = FClock::now();
		if (bStopping)
		{
			// On the first turn after Stop, the flush deadline is fixed and the listener leaves
			// epoll, so no new connections are accepted.
			if (StopDeadline == FClock::time_point::max())
			{
				StopDeadline = Now + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(FlushSecondsOnStop));
				::epoll_ctl(EpollHandle, EPOLL_CTL_DEL, ListenSocket, nullptr);
			}
			// A connection awaiting its answer has nothing queued, so it does not hold up the
			// stop.
			bool bAllSent = true;
			for (const auto& Entry : Connections)
			{
				bAllSent = bAllSent && Entry.second->OutBytes == 0;
			}
			if (bAllSent || Now >= StopDeadline)
			{
				break;
			}
			// While stopping, Tick is not called and no connection is expired.
			continue;
		}
		if (Now >= NextTick)
		{
			// With no Tick handler the loop ticks every second; a return of zero or less is raised
			// to 1 ms.
			const double Seconds = Handlers.Tick ? Handlers.Tick() : 1.0;
			NextTick = Now + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds > 0.0 ? Seconds : 0.001));
		}
		ExpireConnections(Now);
	}
	// The ids are copied first because CloseConnection erases from the map being walked.
	std::vector<FWebConnectionId> Open;
	for (const auto& Entry : Connections)
	{
		Open.push_back(Entry.first);
	}
	for (const FWebConnectionId Id : Open)
	{
		CloseConnection(Id);
	}
}

// Only connections still reading a request, or draining, can be evicted. Each is ranked by when
// its request's first byte came, or, before any byte, by its phase start, and the earliest is
// closed.
bool FWebHttpServer::MakeRoom()
{
	FConnection* Oldest = nullptr;
	FClock::time_point OldestStart = FClock::time_point::max();
	for (const auto& Entry : Connections)
	{
		FConnection& Connection = *Entry.second;
		if (Connection.Phase != EPhase::Head && Connection.Phase != EPhase::Body && Connection.Phase != EPhase::Draining)
		{
			continue;
		}
		const FClock::time_point Start = Connection.bRequestStarted ? Connection.RequestStart : Connection.PhaseStart;
		if (Start < OldestStart)
		{
			OldestStart = Start;
			Oldest = &Connection;
		}
	}
	if (Oldest == nullptr)
	{
		return false;
	}
	CloseConnection(Oldest->Id);
	return true;
}

void FWebHttpServer::AcceptAll()
{
	for (;;)
	{
		// Accepts until the backlog is empty; any failure, including EAGAIN, ends the loop.
		const int Socket = ::accept4(ListenSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
		if (Socket < 0)
		{
			return;
		}
		// Answers and events go out at once rather than waiting for the client's delayed acknowledgement.
		int NoDelay = Settings.bTcpNoDelay ? 1 : 0;
		::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &NoDelay, sizeof(NoDelay));
		// At the cap, room is made by evicting one connection. If none can be evicted, a fixed 503
		// is sent without blocking and the socket is closed.
		if (int32_t(Connections.size()) >= Settings.MaxConnections && !MakeRoom())
		{
			static const char Busy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: 60\r\nConnection: close\r\n\r\n{\"error\":\"The editor has too many connections; try again.\"}";
			// The size minus one leaves out the string's terminating NUL.
			[[maybe_unused]] const ssize_t Sent = ::send(Socket, Busy, sizeof(Busy) - 1, MSG_NOSIGNAL);
			::close(Socket);
			continue;
		}
		std::unique_ptr<FConnection> Connection = std::make_unique<FConnection>();
		Connection->Socket = Socket;
		Connection->Id = NextId++;
		Connection->Reader = FWebHttpRequestReader(Settings.Limits);
		Connection->PhaseStart = FClock::now();
		Connection->LastProgress = Connection->PhaseStart;
		epoll_event Event{};
		Event.events = EPOLLIN | EPOLLRDHUP;
		// The id is the epoll key, so events find the connection through the map and never through
		// a pointer.
		Event.data.u64 = Connection->Id;
		::epoll_ctl(EpollHandle, EPOLL_CTL_ADD, Socket, &Event);
		Connections.emplace(Connection->Id, std::move(Connection));
		// ConnectionCount mirrors the map's size for reads from other threads.
		ConnectionCount = int32_t(Connections.size());
	}
}

// CloseConnection destroys the FConnection; callers holding a reference must not use it
// afterwards, which is why callers look the connection up again by id.
void FWebHttpServer::CloseConnection(FWebConnectionId Id)
{
	auto Found = Connections.find(Id);
	if (Found == Connections.end())
	{
		return;
	}
	::epoll_ctl(EpollHandle, EPOLL_CTL_DEL, Found->second->Socket, nullptr);
	::close(Found->second->Socket);
	Connections.erase(Found);
	ConnectionCount = int32_t(Connections.size());
	if (Handlers.ConnectionClosed)
	{
		Handlers.ConnectionClosed(Id);
	}
}

void FWebHttpServer::OnReadable(FConnection& Connection)
{
	const FWebConnectionId Id = Connection.Id;
	char Buffer[ReadSize];
	for (int Read = 0; Read < ReadsPerWakeUp; ++Read)
	{
		// Process may close the connection during an iteration, so each read starts with a fresh
		// lookup.
		auto Found = Connections.find(Id);
		if (Found == Connections.end())
		{
			return;
		}
		FConnection& Current = *Found->second;
		// Reads are off while an answer is awaited. Peeking one byte tells a hang-up (0) or an
		// error from data the client pipelined, which stays in the kernel.
		if (!Current.bWatchingReads)
		{
			// Only a hang-up can wake a connection that is not being read: the client has gone.
			char Probe;
			const ssize_t Peeked = ::recv(Current.Socket, &Probe, 1, MSG_PEEK | MSG_DONTWAIT);
			if (Peeked == 0 || (Peeked < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
			{
				CloseConnection(Id);
			}
			return;
		}
		const ssize_t Received = ::recv(Current.Socket, Buffer, sizeof(Buffer), MSG_DONTWAIT);
		if (Received < 0)
		{
			if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
			{
				CloseConnection(Id);
			}
			return;
		}
		// A zero-byte read means the client closed its side.
		if (Received == 0)
		{
			CloseConnection(Id);
			return;
		}
		switch (Current.Phase)
		{
			// The bytes are dropped; the drain deadline or the byte cap ends the connection.
			case EPhase::Draining:
				Current.DrainedBytes += size_t(Received);
				if (Current.DrainedBytes > MaxDrainBytes)
				{
					CloseConnection(Id);
					return;
				}
				break;
			case EPhase::Streaming:
				// Client input on a stream is counted in DrainedBytes, which QueueResponse resets
				// when the stream starts.
				Current.DrainedBytes += size_t(Received);
				if (Current.DrainedBytes > MaxStreamInputBytes)
				{
					CloseConnection(Id);
					return;
				}
				break;
			default:
				Current.Pending.append(Buffer, size_t(Received));
				Process(Current);
				break;
		}
	}
}

void FWebHttpServer::Process(FConnection& Connection)
{
	while (Connection.Phase == EPhase::Head || Connection.Phase == EPhase::Body)
	{
		FWebHttpRequestReader& Reader = Connection.Reader;
		// The reader may take fewer bytes than given, for example stopping at the end of the head;
		// the rest stays in Pending for the next pass.
		const size_t Taken = Reader.Feed(Connection.Pending.data(), Connection.Pending.size());
		Connection.Pending.erase(0, Taken);
		// The head timeout counts from the request's first byte, not from when the connection
		// became idle.
		if (Reader.HasStarted() && !Connection.bRequestStarted)
		{
			Connection.bRequestStarted = true;
			Connection.RequestStart = FClock::now();
		}
		switch (Reader.GetState())
		{
			case FWebHttpRequestReader::EState::Failed:
				FailRequest(Connection, Reader.GetErrorStatus(), Reader.GetErrorMessage());
				return;
			case FWebHttpRequestReader::EState::HeadComplete:
			{
				Connection.Phase = EPhase::Body;
				Connection.PhaseStart = FClock::now();
				// With no CheckHead handler the verdict keeps MaxBodyBytes at 0, so any body at
				// all fails once BeginBody runs.
				FHeadVerdict Verdict;
				if (Handlers.CheckHead)
				{
					Verdict = Handlers.CheckHead(Reader.GetRequest());
				}
				// A refused request's body is never read: Pending is dropped, the connection is
				// closed after the answer, and draining lets the client receive the answer.
				if (Verdict.bRefuse)
				{
					Connection.bHeadRequest = Reader.GetRequest().Method == "HEAD";
					std::string().swap(Connection.Pending);
					Reader.Reset();
					Connection.bKeepAlive = false;
					Connection.Phase = EPhase::Awaiting;
					Verdict.Refusal.bCloseConnection = true;
					QueueResponse(Connection, Verdict.Refusal, false);
					return;
				}
				Reader.BeginBody(Verdict.MaxBodyBytes);
				const std::string* Expect = Reader.GetRequest().FindHeader("expect");
				// 100 Continue goes out only while a body is still expected and Expect matches one
				// of these two spellings exactly; the loop then continues to feed any body bytes
				// already in Pending.
				if (Reader.GetState() == FWebHttpRequestReader::EState::Body && Expect != nullptr && (*Expect == "100-continue" || *Expect == "100-Continue"))
				{
					Enqueue(Connection, "HTTP/1.1 100 Continue\r\n\r\n", std::string());
					Flush(Connection);
				}
				continue;
			}
			// Reads stop until the answer is sent, so pipelined requests wait in Pending or in the
			// kernel and are answered in order.
			case FWebHttpRequestReader::EState::Complete:
			{
				FWebHttpRequest Request = std::move(Reader.GetRequest());
				Reader.Reset();
				Connection.Phase = EPhase::Awaiting;
				Connection.bKeepAlive = Request.WantsKeepAlive();
				Connection.bHeadRequest = Request.Method == "HEAD";
				Connection.bWatchingReads = false;
				UpdateInterest(Connection);
				if (Handlers.Request)
				{
					Handlers.Request(Connection.Id, std::move(Request));
				}
				else
				{
					FailRequest(Connection, 503, "The server is not taking requests.");
				}
				return;
			}
			default:
				// Stops when the reader took nothing or there is nothing left to give it;
				// otherwise it feeds again.
				if (Taken == 0 || Connection.Pending.empty())
				{
					return;
				}
				break;
		}
	}
}

// Every failure closes the connection after its JSON error answer.
void FWebHttpServer::FailRequest(FConnection& Connection, int Status, const std::string& Message)
{
	FWebHttpResponse Response;
	Response.Status = Status;
	Response.ContentType = "application/json; charset=utf-8";
	Response.Body = "{\"error\":" + JsonQuote(Message) + "}";
	Response.bCloseConnection = true;
	// Whatever else the client sent cannot be read as requests any more.
	std::string().swap(Connection.Pending);
	Connection.Reader.Reset();
	Connection.bKeepAlive = false;
	Connection.bHeadRequest = false;
	Connection.Phase = EPhase::Awaiting;
	QueueResponse(Connection, Response, false);
}

void FWebHttpServer::QueueResponse(FConnection& Connection, const FWebHttpResponse& Response, bool bStream)
{
	// A stream, a response asking to close, a client not wanting keep-alive, or a stop in progress
	// each lead to Closing instead of Writing.
	const bool bKeepAlive = !bStream && Connection.bKeepAlive && !Response.bCloseConnection && !bStopping;
	Connection.Phase = bStream ? EPhase::Streaming : bKeepAlive ? EPhase::Writing
																: EPhase::Closing;
	Connection.PhaseStart = FClock::now();
	// bAnswered switches the connection's later wait for a new request from the head timeout to
	// the idle timeout.
	Connection.bAnswered = true;
	if (bStream)
	{
		// Reads are watched again so a stream notices the client's hang-up and caps what it sends.
		Connection.bWatchingReads = true;
		Connection.DrainedBytes = 0;
		// Little waits in the kernel, where nothing can replace it: a slow page's newer events take the place of the older ones here.
		int SendBuffer = int(StreamSocketBufferBytes);
		::setsockopt(Connection.Socket, SOL_SOCKET, SO_SNDBUF, &SendBuffer, sizeof(SendBuffer));
	}
	Enqueue(Connection, SerializeHead(Response, Settings.CommonHeaders, bKeepAlive, bStream, Connection.bHeadRequest), std::string());
	Flush(Connection);
}

void FWebHttpServer::Enqueue(FConnection& Connection, std::string Bytes, std::string ReplaceKey)
{
	// The write timeout counts from when bytes started waiting, not from a send that finished long
	// ago.
	if (Connection.OutBytes == 0)
	{
		Connection.LastProgress = FClock::now();
	}
	if (!ReplaceKey.empty())
	{
		// The first piece may be partly sent already; only whole pieces behind it are replaced.
		for (size_t Index = 1; Index < Connection.Out.size(); ++Index)
		{
			FOutPiece& Piece = Connection.Out[Index];
			if (Piece.ReplaceKey == ReplaceKey)
			{
				Connection.OutBytes = Connection.OutBytes - Piece.Bytes.size() + Bytes.size();
				Piece.Bytes = std::move(Bytes);
				return;
			}
		}
	}
	Connection.OutBytes += Bytes.size();
	Connection.Out.push_back(FOutPiece{ std::move(Bytes), std::move(ReplaceKey) });
}

void FWebHttpServer::Flush(FConnection& Connection)
{
	const FWebConnectionId Id = Connection.Id;
	while (!Connection.Out.empty())
	{
		const std::string& Bytes = Connection.Out.front().Bytes;
		// OutOffset is how much of the front piece has already gone out.
		const ssize_t Sent = ::send(Connection.Socket, Bytes.data() + Connection.OutOffset, Bytes.size() - Connection.OutOffset, MSG_NOSIGNAL | MSG_DONTWAIT);
		if (Sent < 0)
		{
			if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
			{
				break;
			}
			// Any other send error closes the connection, and the reference must not be touched
			// after that.
			CloseConnection(Id);
			return;
		}
		Connection.LastProgress = FClock::now();
		Connection.OutOffset += size_t(Sent);
		Connection.OutBytes -= size_t(Sent);
		if (Connection.OutOffset == Bytes.size())
		{
			Connection.Out.pop_front();
			Connection.OutOffset = 0;
		}
	}
	const bool bWantWrites = !Connection.Out.empty();
	// EPOLLOUT is changed in epoll only when the need for it changes, not on every flush.
	if (bWantWrites != Connection.bWatchingWrites)
	{
		Connection.bWatchingWrites = bWantWrites;
		UpdateInterest(Connection);
	}
	if (!bWantWrites)
	{
		AfterWrite(Connection);
	}
}

void FWebHttpServer::AfterWrite(FConnection& Connection)
{
	if (Connection.Phase == EPhase::Writing)
	{
		// A kept-alive connection goes back to waiting for a head, with its request start cleared
		// for the next request.
		Connection.Phase = EPhase::Head;
		Connection.PhaseStart = FClock::now();
		Connection.bRequestStarted = false;
		Connection.bWatchingReads = true;
		UpdateInterest(Connection);
		// The client may have sent its next request already.
		if (!Connection.Pending.empty())
		{
			Process(Connection);
		}
	}
	else if (Connection.Phase == EPhase::Closing)
	{
		::shutdown(Connection.Socket, SHUT_WR);
		Connection.Phase = EPhase::Draining;
		Connection.PhaseStart = FClock::now();
		Connection.DrainedBytes = 0;
		Connection.bWatchingReads = true;
		UpdateInterest(Connection);
	}
}

void FWebHttpServer::OnWritable(FConnection& Connection)
{
	Flush(Connection);
}

void FWebHttpServer::UpdateInterest(FConnection& Connection)
{
	epoll_event Event{};
	// EPOLLRDHUP is always kept, so a hang-up wakes even a connection whose reads are off.
	Event.events = EPOLLRDHUP | (Connection.bWatchingReads ? EPOLLIN : 0u) | (Connection.bWatchingWrites ? EPOLLOUT : 0u);
	Event.data.u64 = Connection.Id;
	::epoll_ctl(EpollHandle, EPOLL_CTL_MOD, Connection.Socket, &Event);
}

void FWebHttpServer::RunCommands()
{
	std::vector<FCommand> Taken;
	{
		std::lock_guard<std::mutex> Lock(CommandMutex);
		// The swap keeps the lock short; commands pushed meanwhile wait for the next turn, which
		// their own wake-up brings.
		Taken.swap(Commands);
	}
	for (FCommand& Command : Taken)
	{
		auto Found = Connections.find(Command.Id);
		if (Found == Connections.end())
		{
			// A stream started for a connection that is already gone is reported as closed, so the
			// owner can drop its stream state; other commands for gone connections are dropped.
			if (Command.Kind == FCommand::EKind::StartStream && Handlers.ConnectionClosed)
			{
				Handlers.ConnectionClosed(Command.Id);
			}
			continue;
		}
		FConnection& Connection = *Found->second;
		switch (Command.Kind)
		{
			case FCommand::EKind::Respond:
			case FCommand::EKind::StartStream:
				// Only the first answer to a request counts; a second Respond or StartStream finds
				// the connection past Awaiting and is ignored.
				if (Connection.Phase == EPhase::Awaiting)
				{
					QueueResponse(Connection, Command.Response, Command.Kind == FCommand::EKind::StartStream);
				}
				break;
			case FCommand::EKind::Send:
				if (Connection.Phase == EPhase::Streaming)
				{
					Enqueue(Connection, std::move(Command.Bytes), std::move(Command.ReplaceKey));
					// The backlog is checked after Enqueue, so a piece that replaces a same-key
					// piece can keep a slow client under the limit.
					if (Connection.OutBytes > Settings.MaxStreamBacklogBytes)
					{
						CloseConnection(Command.Id);
						break;
					}
					Flush(Connection);
				}
				break;
			case FCommand::EKind::Close:
				CloseConnection(Command.Id);
				break;
		}
	}
}

FWebHttpServer::FClock::time_point FWebHttpServer::DeadlineOf(const FConnection& Connection) const
{
	// Example: with HeadTimeoutSeconds 10 and a request's first byte at t=3 s, After gives t=13 s.
	const auto After = [](FClock::time_point Start, double Seconds)
	{ return Start + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds)); };
	switch (Connection.Phase)
	{
		case EPhase::Head:
			if (Connection.bRequestStarted)
			{
				return After(Connection.RequestStart, Settings.HeadTimeoutSeconds);
			}
			// With no request under way, a connection that has been answered waits the idle
			// timeout; a brand-new one waits the head timeout.
			return After(Connection.PhaseStart, Connection.bAnswered ? Settings.IdleTimeoutSeconds : Settings.HeadTimeoutSeconds);
		case EPhase::Body:
			return After(Connection.PhaseStart, Settings.BodyTimeoutSeconds);
		case EPhase::Writing:
		case EPhase::Closing:
		case EPhase::Streaming:
			// A writer has a deadline only while bytes are queued, and it is measured from the
			// last byte sent.
			return Connection.OutBytes > 0 ? After(Connection.LastProgress, Settings.WriteTimeoutSeconds) : FClock::time_point::max();
		case EPhase::Draining:
			return After(Connection.PhaseStart, DrainSeconds);
		// The owner's answer has no time limit here.
		case EPhase::Awaiting:
			break;
	}
	return FClock::time_point::max();
}

void FWebHttpServer::ExpireConnections(FClock::time_point Now)
{
	// Ids are collected first, because FailRequest and CloseConnection change the map.
	std::vector<FWebConnectionId> Expired;
	for (const auto& Entry : Connections)
	{
		if (DeadlineOf(*Entry.second) <= Now)
		{
			Expired.push_back(Entry.first);
		}
	}
	for (const FWebConnectionId Id : Expired)
	{
		// Handling an earlier expired connection may already have closed this one.
		auto Found = Connections.find(Id);
		if (Found == Connections.end())
		{
			continue;
		}
		FConnection& Connection = *Found->second;
		// A request cut off mid-head or mid-body gets a 408 and moves to Closing; an idle, stalled
		// or drained connection is closed outright.
		if ((Connection.Phase == EPhase::Head && Connection.bRequestStarted) || Connection.Phase == EPhase::Body)
		{
			// Said once; a client that does not read it either is closed when the answer's own deadline passes.
			FailRequest(Connection, 408, Connection.Phase == EPhase::Head ? "Refused: the request's head did not arrive in time." : "Refused: the request's body did not arrive in time.");
		}
		else
		{
			CloseConnection(Id);
		}
	}
}
