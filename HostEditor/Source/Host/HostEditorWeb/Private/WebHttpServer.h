// A small HTTP/1.1 server on one thread that waits on every connection at once (epoll), so a client
// that stalls holds a socket and a few bytes, never a worker. Every request is read within a deadline,
// a head size and line cap, and a body limit however the body is framed; answers and event streams
// may be handed in from any thread.
#pragma once

#include "WebHttpRequestReader.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct FWebHttpResponse
{
	int Status = 200;
	std::string ContentType;
	/** Added as given; a value with a line break is dropped rather than sent. */
	std::vector<std::pair<std::string, std::string>> Headers;
	std::string Body;
	bool bCloseConnection = false;
};

using FWebHttpHeaders = std::vector<std::pair<std::string, std::string>>;

/** Names one connection for its whole life; never reused. */
using FWebConnectionId = uint64_t;

struct FWebHttpServerSettings
{
	FWebHttpLimits Limits;
	/** From a request's first byte to the end of its head. */
	double HeadTimeoutSeconds = 10.0;
	/** From the end of a request's head to the end of its body. */
	double BodyTimeoutSeconds = 30.0;
	/** A kept-alive connection with no request under way. */
	double IdleTimeoutSeconds = 60.0;
	/** An answer or event the client does not take. */
	double WriteTimeoutSeconds = 30.0;
	/** Past this, a new connection takes the place of the one whose request has waited longest to arrive. */
	int32_t MaxConnections = 256;
	int32_t ListenBacklog = 128;
	/** Events waiting for a stream's client beyond this close the stream: the client reconnects and starts afresh. */
	size_t MaxStreamBacklogBytes = 16 * 1024 * 1024;
	bool bTcpNoDelay = true;
	/** Sent with every answer, refusals of the server's own included. */
	FWebHttpHeaders CommonHeaders;
};

class FWebHttpServer
{
public:
	/** What the owner makes of a request's head, before any of its body is read. */
	struct FHeadVerdict
	{
		/** Answered with Refusal at once, its body unread, and the connection closed. */
		bool bRefuse = false;
		FWebHttpResponse Refusal;
		/** The most body the request may have, however it is framed. */
		int64_t MaxBodyBytes = 0;
	};

	struct FHandlers
	{
		/** On the server's thread, once a request's head is in. */
		std::function<FHeadVerdict(const FWebHttpRequest& Head)> CheckHead;
		/** On the server's thread with a whole request: it is answered later, by Respond or StartStream, from any thread. */
		std::function<void(FWebConnectionId Id, FWebHttpRequest&& Request)> Request;
		/** On the server's thread when a connection is gone, or a stream was started for one already gone. */
		std::function<void(FWebConnectionId Id)> ConnectionClosed;
		/** On the server's thread, at least as often as it asks: returns the seconds until it wants to run again. */
		std::function<double()> Tick;
	};

	explicit FWebHttpServer(const FWebHttpServerSettings& InSettings);
	~FWebHttpServer();
	FWebHttpServer(const FWebHttpServer&) = delete;
	FWebHttpServer& operator=(const FWebHttpServer&) = delete;

	/** Binds the address and port (0: any free one) and listens. False, with the reason, when it cannot. */
	bool Listen(const std::string& Address, int32_t Port, std::string& OutError);
	int32_t GetPort() const { return Port; }

	void Start(FHandlers InHandlers);
	/** Sends what is waiting to go out for up to FlushSeconds, then closes every connection and joins the thread. */
	void Stop(double FlushSeconds = 1.0);

	/** Any thread: the answer to the connection's request; a connection gone meanwhile drops it. */
	void Respond(FWebConnectionId Id, FWebHttpResponse Response);
	/** Any thread: answers the request with a head that is never followed by a length; Send adds to it until either side closes. */
	void StartStream(FWebConnectionId Id, FWebHttpResponse Head);
	/** Any thread: more of a stream. With a ReplaceKey, an earlier piece of the same key not yet sent is dropped for this one. */
	void Send(FWebConnectionId Id, std::string Bytes, std::string ReplaceKey = std::string());
	void Close(FWebConnectionId Id);

	/** Connections open now (for tests and figures). */
	int32_t GetConnectionCount() const { return ConnectionCount.load(); }

private:
	using FClock = std::chrono::steady_clock;

	enum class EPhase
	{
		/** Waiting for a request's head (or for nothing yet on a kept-alive connection). */
		Head,
		Body,
		/** Handed to the owner; the answer is awaited. */
		Awaiting,
		/** The answer is going out; then the next request, or the end. */
		Writing,
		Streaming,
		/** The last bytes go out, then the connection closes. */
		Closing,
		/** Written and shut down for sending: what the client still sends is read and dropped for a moment, so it sees the answer. */
		Draining,
	};

	struct FOutPiece
	{
		std::string Bytes;
		std::string ReplaceKey;
	};

	struct FConnection
	{
		int Socket = -1;
		FWebConnectionId Id = 0;
		EPhase Phase = EPhase::Head;
		FWebHttpRequestReader Reader;
		std::string Pending;
		std::deque<FOutPiece> Out;
		size_t OutOffset = 0;
		size_t OutBytes = 0;
		FClock::time_point PhaseStart;
		FClock::time_point RequestStart;
		FClock::time_point LastProgress;
		bool bRequestStarted = false;
		bool bAnswered = false;
		bool bKeepAlive = true;
		bool bHeadRequest = false;
		bool bWatchingWrites = false;
		bool bWatchingReads = true;
		size_t DrainedBytes = 0;
	};

	struct FCommand
	{
		enum class EKind
		{
			Respond,
			StartStream,
			Send,
			Close,
		};
		EKind Kind;
		FWebConnectionId Id;
		FWebHttpResponse Response;
		std::string Bytes;
		std::string ReplaceKey;
	};

	void Loop();
	void AcceptAll();
	/** Closes the connection whose request has waited longest for its client; false when every one is busy. */
	bool MakeRoom();
	void OnReadable(FConnection& Connection);
	void OnWritable(FConnection& Connection);
	/** Reads what is buffered for the connection's current phase; may finish, hand over or fail the request. */
	void Process(FConnection& Connection);
	void FailRequest(FConnection& Connection, int Status, const std::string& Message);
	void QueueResponse(FConnection& Connection, const FWebHttpResponse& Response, bool bStream);
	void Enqueue(FConnection& Connection, std::string Bytes, std::string ReplaceKey);
	void Flush(FConnection& Connection);
	void AfterWrite(FConnection& Connection);
	void UpdateInterest(FConnection& Connection);
	void CloseConnection(FWebConnectionId Id);
	void RunCommands();
	void PushCommand(FCommand Command);
	/** The phase's deadline, or none (max). */
	FClock::time_point DeadlineOf(const FConnection& Connection) const;
	void ExpireConnections(FClock::time_point Now);

	FWebHttpServerSettings Settings;
	FHandlers Handlers;
	int ListenSocket = -1;
	int EpollHandle = -1;
	int WakeHandle = -1;
	int32_t Port = 0;
	std::thread Thread;
	std::atomic<bool> bStopping{ false };
	double FlushSecondsOnStop = 1.0;
	std::atomic<int32_t> ConnectionCount{ 0 };
	FWebConnectionId NextId = 1;
	/** On the server's thread only. */
	std::map<FWebConnectionId, std::unique_ptr<FConnection>> Connections;
	std::mutex CommandMutex;
	std::vector<FCommand> Commands;
};
