#include "HostEditorWebServer.h"

#include "Internationalization/Text.h"
#include "WebEditorApi.h"
#include "WebHttpServer.h"
#include "WebMainThreadJobs.h"
#include "WebStaticFiles.h"
#include "WebUpload.h"
#include "WebWidgetTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#define LOCTEXT_NAMESPACE "HostEditorWebServer"

namespace
{
	const char* const TokenHeader = "x-editor-token";
	/** A page's stream takes these topics, each this long at most. */
	constexpr size_t MaxTopics = 16;
	constexpr size_t MaxTopicLength = 32;
	constexpr int64 MaxSubscriptionBodyBytes = 4 * 1024;
	/** A comment on every stream this often, so a client that went away without a word is noticed. */
	constexpr double KeepAliveSeconds = 15.0;

	/** 128 bits from the system's random source, as hex; empty when it cannot be read. */
	std::string MakeRandomToken()
	{
		unsigned char Bytes[16];
		FILE* Source = std::fopen("/dev/urandom", "rb");
		if (Source == nullptr)
		{
			return std::string();
		}
		const size_t Read = std::fread(Bytes, 1, sizeof(Bytes), Source);
		std::fclose(Source);
		if (Read != sizeof(Bytes))
		{
			return std::string();
		}
		static const char Digits[] = "0123456789abcdef";
		std::string Token;
		for (const unsigned char Byte : Bytes)
		{
			Token += Digits[Byte >> 4];
			Token += Digits[Byte & 0xF];
		}
		return Token;
	}

	/** Compares in time that does not depend on where the texts first differ. */
	bool ConstantTimeEquals(const std::string& Given, const std::string& Expected)
	{
		unsigned char Difference = Given.size() == Expected.size() ? 0 : 1;
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			Difference |= (unsigned char)(Expected[Index] ^ (Index < Given.size() ? Given[Index] : 0));
		}
		return Difference == 0;
	}

	std::string FindCookie(const std::string& CookieHeader, const std::string& Name)
	{
		size_t Start = 0;
		while (Start < CookieHeader.size())
		{
			size_t End = CookieHeader.find(';', Start);
			if (End == std::string::npos)
			{
				End = CookieHeader.size();
			}
			std::string Pair = CookieHeader.substr(Start, End - Start);
			const size_t First = Pair.find_first_not_of(' ');
			Pair = First == std::string::npos ? std::string() : Pair.substr(First);
			if (Pair.compare(0, Name.size() + 1, Name + "=") == 0)
			{
				return Pair.substr(Name.size() + 1);
			}
			Start = End + 1;
		}
		return std::string();
	}

	FWebHttpResponse ErrorResponse(int Status, const std::string& Message)
	{
		FWebHttpResponse Response;
		Response.Status = Status;
		Response.ContentType = WebJsonContentType;
		Response.Body = nlohmann::json{ { "error", Message } }.dump();
		return Response;
	}

	FWebHttpResponse ToHttp(FWebResponse&& Response)
	{
		FWebHttpResponse Http;
		Http.Status = Response.Status;
		Http.ContentType = std::move(Response.ContentType);
		Http.Body = std::move(Response.Body);
		return Http;
	}

	bool IsTopicName(const std::string& Name)
	{
		if (Name.empty() || Name.size() > MaxTopicLength)
		{
			return false;
		}
		for (const char Char : Name)
		{
			if (!((Char >= 'a' && Char <= 'z') || (Char >= '0' && Char <= '9') || Char == '_' || Char == '-'))
			{
				return false;
			}
		}
		return true;
	}

	/** One server-sent event; a data line may not hold a line break, so each starts a line of its own. */
	std::string MakeEvent(const std::string& Name, const std::string& Data, int64 Id = -1)
	{
		std::string Event;
		Event.reserve(Data.size() + Name.size() + 32);
		if (Id >= 0)
		{
			Event += "id: " + std::to_string(Id) + "\n";
		}
		Event += "event: " + Name + "\ndata: ";
		for (const char Char : Data)
		{
			if (Char == '\n')
			{
				Event += "\ndata: ";
			}
			else if (Char != '\r')
			{
				Event += Char;
			}
		}
		Event += "\n\n";
		return Event;
	}
}

class FHostEditorWebServerImpl
{
public:
	struct FRoute
	{
		int64 MaxBodyBytes = 0;
		FHostEditorWebServer::FRouteHandler Handler;
	};

	struct FStream
	{
		std::set<std::string> Topics;
	};

	explicit FHostEditorWebServerImpl(const FWebHttpServerSettings& HttpSettings)
		: Http(HttpSettings)
	{
	}

	FHostEditorWebServerSettings Settings;
	std::string Token;
	/** The page's files are let through with this cookie; it grants nothing else, so another server that is sent it learns nothing. */
	std::string FileKey;
	std::string FileCookieName;
	FWebHttpServer Http;
	FWebStaticFiles StaticFiles;
	std::shared_ptr<FWebMainThreadJobs> Jobs = std::make_shared<FWebMainThreadJobs>();
	/** Used on the main thread only, by the jobs. */
	FWebEditorApi Api;
	/** Method and path: set before the server starts, read only after. */
	std::map<std::pair<std::string, std::string>, FRoute> Routes;

	mutable std::mutex StreamMutex;
	std::map<FWebConnectionId, FStream> Streams;
	/** The newest event of each "<topic>.<name>", for pages that subscribe later, in the order the names were first published. */
	std::vector<std::pair<std::string, std::string>> KeptEvents;

	/** One thread per event stream of the settings, handing its events to the pages that follow its topic. */
	std::vector<std::thread> EventStreamThreads;
	std::atomic<bool> bStopping{ false };

	/** On the server's thread. */
	std::atomic<bool> bRefreshPending{ false };
	std::chrono::steady_clock::time_point NextRefresh;
	std::chrono::steady_clock::time_point NextKeepAlive;

	bool IsAllowedHost(const std::string* Host) const
	{
		const std::string PortText = std::to_string(Http.GetPort());
		return Host != nullptr && (*Host == "127.0.0.1:" + PortText || *Host == "localhost:" + PortText);
	}

	bool IsAllowedOrigin(const std::string& Origin) const
	{
		const std::string PortText = std::to_string(Http.GetPort());
		return Origin == "http://127.0.0.1:" + PortText || Origin == "http://localhost:" + PortText;
	}

	static bool IsApi(const std::string& Path)
	{
		return Path.compare(0, 5, "/api/") == 0;
	}

	/** The checks every request passes before its body is read: who sends it, from where, to what. */
	FWebHttpServer::FHeadVerdict CheckHead(const FWebHttpRequest& Head)
	{
		FWebHttpServer::FHeadVerdict Verdict;
		const auto Refuse = [&Verdict](int Status, const std::string& Message)
		{
			Verdict.bRefuse = true;
			Verdict.Refusal = ErrorResponse(Status, Message);
			return Verdict;
		};
		// A page of another site that makes its name resolve here (DNS rebinding) still names its own host.
		if (!IsAllowedHost(Head.FindHeader("host")))
		{
			return Refuse(403, "Refused: the Host header does not name this editor's address.");
		}
		const std::string* Origin = Head.FindHeader("origin");
		if (Origin != nullptr && !IsAllowedOrigin(*Origin))
		{
			return Refuse(403, "Refused: requests from other origins are not accepted.");
		}
		if (!IsApi(Head.Path))
		{
			if (Head.Method != "GET" && Head.Method != "HEAD")
			{
				Verdict = Refuse(405, "Refused: the page's files are only read.");
				Verdict.Refusal.Headers.emplace_back("Allow", "GET, HEAD");
				return Verdict;
			}
			std::string QueryToken;
			if (Head.FindQueryParameter("token", QueryToken))
			{
				return ConstantTimeEquals(QueryToken, Token) ? Verdict : Refuse(403, "Refused: open the address the host editor printed; it carries this run's access token.");
			}
			const std::string* HeaderToken = Head.FindHeader(TokenHeader);
			if (HeaderToken != nullptr)
			{
				return ConstantTimeEquals(*HeaderToken, Token) ? Verdict : Refuse(403, "Refused: open the address the host editor printed; it carries this run's access token.");
			}
			const std::string* Cookies = Head.FindHeader("cookie");
			if (Cookies == nullptr || !ConstantTimeEquals(FindCookie(*Cookies, FileCookieName), FileKey))
			{
				return Refuse(401, "Refused: open the address the host editor printed; it carries this run's access token.");
			}
			return Verdict;
		}
		// The token travels in a header only: a cookie is sent to every port of this host, so to every other server here too.
		const std::string* GivenToken = Head.FindHeader(TokenHeader);
		if (GivenToken == nullptr)
		{
			return Refuse(401, "Refused: open the address the host editor printed; it carries this run's access token.");
		}
		if (!ConstantTimeEquals(*GivenToken, Token))
		{
			return Refuse(403, "Refused: open the address the host editor printed; it carries this run's access token.");
		}
		const std::pair<std::string, std::string> Key(Head.Method == "HEAD" ? std::string("GET") : Head.Method, Head.Path);
		if (Head.Path == "/api/action" && Head.Method == "POST")
		{
			// A form of another site can post only a few content types without asking first; JSON is not one of them.
			const std::string* ContentType = Head.FindHeader("content-type");
			if (ContentType == nullptr || ContentType->compare(0, 16, "application/json") != 0)
			{
				return Refuse(415, "Refused: actions are sent as application/json.");
			}
			Verdict.MaxBodyBytes = Settings.MaxRequestBodyBytes;
			return Verdict;
		}
		if (Head.Path == "/api/subscriptions" && Head.Method == "POST")
		{
			Verdict.MaxBodyBytes = MaxSubscriptionBodyBytes;
			return Verdict;
		}
		if ((Head.Path == "/api/state" || Head.Path == "/api/events") && Key.first == "GET")
		{
			return Verdict;
		}
		const auto Route = Routes.find(Key);
		if (Route != Routes.end())
		{
			Verdict.MaxBodyBytes = Route->second.MaxBodyBytes;
			return Verdict;
		}
		bool bOtherMethod = Head.Path == "/api/action" || Head.Path == "/api/subscriptions" || Head.Path == "/api/state" || Head.Path == "/api/events";
		for (const auto& Entry : Routes)
		{
			bOtherMethod = bOtherMethod || Entry.first.second == Head.Path;
		}
		return bOtherMethod ? Refuse(405, "Refused: this address does not take that method.") : Refuse(404, "Not found.");
	}

	void RunOnMainThread(FWebConnectionId Id, std::function<FWebResponse()> Work)
	{
		FWebHttpServer* Server = &Http;
		Jobs->Post(std::move(Work), Settings.MainThreadTimeoutSeconds, [Server, Id](FWebResponse&& Response)
			{ Server->Respond(Id, ToHttp(std::move(Response))); });
	}

	void OnRequest(FWebConnectionId Id, FWebHttpRequest&& Request)
	{
		if (!IsApi(Request.Path))
		{
			FWebHttpResponse Response = ToHttp(StaticFiles.Read(Request.Path));
			std::string QueryToken;
			if (Request.FindQueryParameter("token", QueryToken))
			{
				Response.Headers.emplace_back("Set-Cookie", FileCookieName + "=" + FileKey + "; Path=/; HttpOnly; SameSite=Strict");
			}
			Http.Respond(Id, std::move(Response));
			return;
		}
		if (Request.Path == "/api/state")
		{
			int64 Since = -1;
			std::string Text;
			if (Request.FindQueryParameter("since", Text))
			{
				if (Text.empty() || Text.size() > 18 || Text.find_first_not_of("0123456789") != std::string::npos)
				{
					Http.Respond(Id, ErrorResponse(400, "\"since\" must be a revision number from an earlier state."));
					return;
				}
				Since = std::stoll(Text);
			}
			RunOnMainThread(Id, [this, Since]()
				{ return Api.GetState(Since); });
			return;
		}
		if (Request.Path == "/api/action")
		{
			std::string Answer;
			const FWebEditorApi::EAnswer Mode = Request.FindQueryParameter("answer", Answer) && Answer == "state" ? FWebEditorApi::EAnswer::State : FWebEditorApi::EAnswer::Revision;
			auto Body = std::make_shared<std::string>(std::move(Request.Body));
			// The page's stream is told the action is done right after the revision it made, so the page need not wait for this answer too.
			FWebConnectionId AckStream = 0;
			uint64 AckSequence = 0;
			ParseAck(Request.FindHeader("x-editor-ack"), AckStream, AckSequence);
			RunOnMainThread(Id, [this, Body, Mode, AckStream, AckSequence]()
				{
				FWebResponse Response = Api.RunAction(*Body, Mode);
				if (AckStream != 0)
				{
					SendAck(AckStream, AckSequence, Response);
				}
				return Response; });
			return;
		}
		if (Request.Path == "/api/events")
		{
			std::set<std::string> Topics;
			std::string TopicList;
			if (Request.FindQueryParameter("topics", TopicList) && !ParseTopics(TopicList, Topics))
			{
				Http.Respond(Id, ErrorResponse(400, "Refused: \"topics\" is a list of up to 16 names of a-z, 0-9, '_' and '-', separated by commas."));
				return;
			}
			OpenStream(Id, std::move(Topics));
			return;
		}
		if (Request.Path == "/api/subscriptions")
		{
			Http.Respond(Id, Subscribe(Request.Body));
			return;
		}
		const auto Route = Routes.find({ Request.Method == "HEAD" ? std::string("GET") : Request.Method, Request.Path });
		if (Route == Routes.end())
		{
			Http.Respond(Id, ErrorResponse(404, "Not found."));
			return;
		}
		const FHostEditorWebServer::FRouteHandler* Handler = &Route->second.Handler;
		auto Shared = std::make_shared<FWebHttpRequest>(std::move(Request));
		RunOnMainThread(Id, [Handler, Shared]()
			{ return (*Handler)(*Shared); });
	}

	/** "<stream>:<sequence>", both numbers; anything else asks for no acknowledgement. */
	static void ParseAck(const std::string* Header, FWebConnectionId& OutStream, uint64& OutSequence)
	{
		OutStream = 0;
		const size_t Colon = Header == nullptr ? std::string::npos : Header->find(':');
		if (Colon == std::string::npos || Colon == 0 || Colon > 18 || Header->size() - Colon - 1 > 18 || Header->size() == Colon + 1)
		{
			return;
		}
		const std::string Stream = Header->substr(0, Colon);
		const std::string Sequence = Header->substr(Colon + 1);
		if (Stream.find_first_not_of("0123456789") == std::string::npos && Sequence.find_first_not_of("0123456789") == std::string::npos)
		{
			OutStream = std::stoull(Stream);
			OutSequence = std::stoull(Sequence);
		}
	}

	/** On the main thread: {"seq", "status", and the answer's own fields} as an "ack" event on the page's stream, if it is open. */
	void SendAck(FWebConnectionId Stream, uint64 Sequence, const FWebResponse& Response)
	{
		std::string Data = "{\"seq\":" + std::to_string(Sequence) + ",\"status\":" + std::to_string(Response.Status);
		if (Response.Body.size() > 2 && Response.Body[0] == '{')
		{
			Data += "," + Response.Body.substr(1);
		}
		else
		{
			Data += "}";
		}
		std::lock_guard<std::mutex> Lock(StreamMutex);
		if (Streams.count(Stream) != 0)
		{
			Http.Send(Stream, MakeEvent("ack", Data));
		}
	}

	static bool ParseTopics(const std::string& List, std::set<std::string>& OutTopics)
	{
		size_t Start = 0;
		while (Start <= List.size())
		{
			size_t End = List.find(',', Start);
			if (End == std::string::npos)
			{
				End = List.size();
			}
			const std::string Topic = List.substr(Start, End - Start);
			if (!IsTopicName(Topic) || OutTopics.size() >= MaxTopics)
			{
				return false;
			}
			OutTopics.insert(Topic);
			Start = End + 1;
		}
		return true;
	}

	/** The page's stream: the whole state first, then each step; registered on the main thread, so no step falls between. */
	void OpenStream(FWebConnectionId Id, std::set<std::string> Topics)
	{
		FWebHttpServer* Server = &Http;
		auto SharedTopics = std::make_shared<std::set<std::string>>(std::move(Topics));
		Jobs->Post(
			[this, Id, SharedTopics]()
			{
				FWebResponse Response;
				nlohmann::json Stream = nlohmann::json{ { "stream", Id } };
				std::string Snapshot = Api.GetSnapshot();
				Snapshot.pop_back();
				Snapshot += "," + Stream.dump().substr(1);
				Response.Body = "retry: 1000\n\n" + MakeEvent("state", Snapshot, Api.GetRevision());
				std::lock_guard<std::mutex> Lock(StreamMutex);
				Streams[Id].Topics = *SharedTopics;
				Response.Body += KeptEventsOf(*SharedTopics);
				Response.ContentType = "text/event-stream";
				return Response;
			},
			Settings.MainThreadTimeoutSeconds,
			[Server, Id](FWebResponse&& Response)
			{
				FWebHttpResponse Http = ToHttp(std::move(Response));
				if (Http.Status == 200)
				{
					Http.Headers.emplace_back("X-Accel-Buffering", "no");
					Server->StartStream(Id, std::move(Http));
				}
				else
				{
					Server->Respond(Id, std::move(Http));
				}
			});
	}

	/** Called with StreamMutex held. */
	std::string KeptEventsOf(const std::set<std::string>& Topics) const
	{
		std::string Events;
		for (const auto& Kept : KeptEvents)
		{
			if (Topics.count(Kept.first.substr(0, Kept.first.find('.'))) != 0)
			{
				Events += Kept.second;
			}
		}
		return Events;
	}

	FWebHttpResponse Subscribe(const std::string& Body)
	{
		const nlohmann::json Request = IsJsonNestingWithin(Body, 4) ? nlohmann::json::parse(Body, nullptr, false) : nlohmann::json();
		if (!Request.is_object() || !Request.contains("stream") || !Request["stream"].is_number_unsigned() || !Request.contains("topics") || !Request["topics"].is_array())
		{
			return ErrorResponse(400, "Refused: a subscription is {\"stream\": <id from the stream's first state>, \"topics\": [names]}.");
		}
		std::set<std::string> Topics;
		for (const nlohmann::json& Topic : Request["topics"])
		{
			if (!Topic.is_string() || !IsTopicName(Topic.get<std::string>()) || Topics.size() >= MaxTopics)
			{
				return ErrorResponse(400, "Refused: topics are up to 16 names of a-z, 0-9, '_' and '-'.");
			}
			Topics.insert(Topic.get<std::string>());
		}
		const FWebConnectionId StreamId = Request["stream"].get<uint64>();
		std::lock_guard<std::mutex> Lock(StreamMutex);
		const auto Found = Streams.find(StreamId);
		if (Found == Streams.end())
		{
			return ErrorResponse(404, "Refused: there is no such stream open; it may have closed.");
		}
		std::set<std::string> Added;
		for (const std::string& Topic : Topics)
		{
			if (Found->second.Topics.count(Topic) == 0)
			{
				Added.insert(Topic);
			}
		}
		Found->second.Topics = std::move(Topics);
		const std::string Kept = KeptEventsOf(Added);
		if (!Kept.empty())
		{
			Http.Send(StreamId, Kept);
		}
		FWebHttpResponse Response;
		Response.ContentType = WebJsonContentType;
		Response.Body = "{}";
		return Response;
	}

	/** On the main thread, for each step the editor's state takes: every stream is sent it, in order. */
	void Broadcast(const std::string& Step)
	{
		const std::string Event = MakeEvent("state", Step, Api.GetRevision());
		std::lock_guard<std::mutex> Lock(StreamMutex);
		for (const auto& Stream : Streams)
		{
			Http.Send(Stream.first, Event);
		}
	}

	/**
	 * Follows an event stream of the editor's: on every change it reads what a new page would need and
	 * publishes each name whose data changed; a name no longer there is forgotten.
	 */
	void FollowEventStream(const FHostEditorWebEventStream& Stream)
	{
		const std::string Topic = WebWidgetTree::ToUtf8(Stream.Topic);
		std::map<std::string, std::string> Current;
		uint64 Cursor = 0;
		while (!bStopping)
		{
			std::vector<std::pair<std::string, std::string>> Changed;
			const uint64 Before = Cursor;
			if (!Stream.WaitForEvents(Cursor, 0.25, Changed))
			{
				return;
			}
			// A moved cursor with nothing new is news too: something the feed had is gone.
			if (Changed.empty() && Cursor == Before)
			{
				continue;
			}
			std::vector<std::pair<std::string, std::string>> All;
			uint64 FromStart = 0;
			if (!Stream.WaitForEvents(FromStart, 0.0, All))
			{
				return;
			}
			std::map<std::string, std::string> Next;
			for (std::pair<std::string, std::string>& Event : All)
			{
				if (IsTopicName(Event.first))
				{
					Next[Event.first] = std::move(Event.second);
				}
			}
			for (const auto& Had : Current)
			{
				if (Next.count(Had.first) == 0)
				{
					ForgetEvent(Topic + "." + Had.first);
				}
			}
			for (const auto& Event : Next)
			{
				const auto Had = Current.find(Event.first);
				if (Had == Current.end() || Had->second != Event.second)
				{
					Publish(Topic, Event.first, Event.second);
				}
			}
			Current = std::move(Next);
		}
	}

	void ForgetEvent(const std::string& Key)
	{
		std::lock_guard<std::mutex> Lock(StreamMutex);
		KeptEvents.erase(std::remove_if(KeptEvents.begin(), KeptEvents.end(), [&Key](const std::pair<std::string, std::string>& Kept)
							 { return Kept.first == Key; }),
			KeptEvents.end());
	}

	void Publish(const std::string& Topic, const std::string& Name, const std::string& Data)
	{
		const std::string Key = Topic + "." + Name;
		std::string Event = MakeEvent(Key, Data);
		std::lock_guard<std::mutex> Lock(StreamMutex);
		for (const auto& Stream : Streams)
		{
			if (Stream.second.Topics.count(Topic) != 0)
			{
				Http.Send(Stream.first, Event, Key);
			}
		}
		for (std::pair<std::string, std::string>& Kept : KeptEvents)
		{
			if (Kept.first == Key)
			{
				Kept.second = std::move(Event);
				return;
			}
		}
		KeptEvents.emplace_back(Key, std::move(Event));
	}

	/** On the server's thread: drops jobs past their time, and looks for changes while a page follows the state. */
	double Tick()
	{
		Jobs->DropExpired();
		const auto Now = std::chrono::steady_clock::now();
		bool bAnyStream = false;
		{
			std::lock_guard<std::mutex> Lock(StreamMutex);
			bAnyStream = !Streams.empty();
			if (bAnyStream && Now >= NextKeepAlive)
			{
				for (const auto& Stream : Streams)
				{
					Http.Send(Stream.first, ":\n\n", "keep-alive");
				}
			}
		}
		if (Now >= NextKeepAlive)
		{
			NextKeepAlive = Now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(KeepAliveSeconds));
		}
		if (bAnyStream && !bRefreshPending && Now >= NextRefresh)
		{
			bRefreshPending = true;
			NextRefresh = Now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Settings.RefreshIntervalSeconds));
			std::atomic<bool>* Pending = &bRefreshPending;
			Jobs->Post([this]()
				{
				Api.Refresh(Settings.RefreshIntervalSeconds);
				return FWebResponse(); },
				Settings.MainThreadTimeoutSeconds, [Pending](FWebResponse&&)
				{ *Pending = false; });
		}
		// Often enough that a job past its time is answered soon after.
		return 0.02;
	}
};

FHostEditorWebServer::FHostEditorWebServer() = default;

FHostEditorWebServer::~FHostEditorWebServer()
{
	Stop();
}

TArray<FString> FHostEditorWebServer::GetWidgetKinds()
{
	return WebWidgetTree::GetWidgetKinds();
}

void FHostEditorWebServer::AddRoute(const FString& Method, const FString& Path, int64 MaxBodyBytes, FRouteHandler Handler)
{
	PendingRoutes.Add(FPendingRoute{ WebWidgetTree::ToUtf8(Method), WebWidgetTree::ToUtf8(Path), MaxBodyBytes, std::move(Handler) });
}

bool FHostEditorWebServer::Start(const FHostEditorWebServerSettings& Settings, FText& OutError)
{
	if (Impl)
	{
		OutError = LOCTEXT("AlreadyRunning", "The browser front end's server is already running.");
		return false;
	}
	if (Settings.Port < 0 || Settings.Port > 65535)
	{
		OutError = FText::FromString(FString::Printf(TEXT("%d is not a port number."), Settings.Port));
		return false;
	}
	FWebHttpServerSettings HttpSettings;
	HttpSettings.Limits.MaxHeadBytes = size_t(FMath::Max(Settings.MaxHeaderBytes, 256));
	HttpSettings.Limits.MaxHeaderCount = size_t(FMath::Max(Settings.MaxHeaderCount, 1));
	HttpSettings.HeadTimeoutSeconds = Settings.HeaderTimeoutSeconds;
	HttpSettings.BodyTimeoutSeconds = Settings.BodyTimeoutSeconds;
	HttpSettings.IdleTimeoutSeconds = Settings.IdleTimeoutSeconds;
	HttpSettings.MaxConnections = FMath::Max(Settings.MaxConnections, 2);
	HttpSettings.ListenBacklog = FMath::Max(Settings.ListenBacklog, 1);
	HttpSettings.bTcpNoDelay = Settings.bTcpNoDelay;
	HttpSettings.CommonHeaders = {
		{ "X-Content-Type-Options", "nosniff" },
		{ "Referrer-Policy", "no-referrer" },
		{ "Cache-Control", "no-store" },
		{ "Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'" },
	};
	std::unique_ptr<FHostEditorWebServerImpl> NewImpl = std::make_unique<FHostEditorWebServerImpl>(HttpSettings);
	NewImpl->Settings = Settings;
	NewImpl->Api.SetWindowOrder(Settings.WindowOrder);
	NewImpl->Api.SetPageLayoutStore(Settings.LoadPageLayout, Settings.SavePageLayout);
	NewImpl->Api.SetUploadSettings(FWebUploadSettings{ Settings.UploadDirectory, Settings.MaxUploadBytes, Settings.ImportUploadedFile });
	NewImpl->Token = Settings.Token.IsEmpty() ? MakeRandomToken() : WebWidgetTree::ToUtf8(Settings.Token);
	NewImpl->FileKey = MakeRandomToken();
	if (NewImpl->Token.empty() || NewImpl->FileKey.empty())
	{
		OutError = LOCTEXT("NoToken", "Could not make an access token: /dev/urandom cannot be read.");
		return false;
	}
	if (!Settings.StaticFilesDir.IsEmpty() && !NewImpl->StaticFiles.SetFolder(WebWidgetTree::ToUtf8(Settings.StaticFilesDir)))
	{
		OutError = FText::FromString(FString::Printf(TEXT("The browser front end is not built: %s is not a folder (run Scripts/BuildWeb.sh)."), *Settings.StaticFilesDir));
		return false;
	}
	for (FPendingRoute& Route : PendingRoutes)
	{
		NewImpl->Routes[{ Route.Method, Route.Path }] = FHostEditorWebServerImpl::FRoute{ Route.MaxBodyBytes, std::move(Route.Handler) };
	}
	PendingRoutes.Reset();
	std::string ListenError;
	if (!NewImpl->Http.Listen("127.0.0.1", Settings.Port, ListenError))
	{
		OutError = FText::FromString(WebWidgetTree::FromUtf8(ListenError));
		return false;
	}
	// Cookies are not told apart by port: the name carries it, so two editors in one browser keep their own.
	NewImpl->FileCookieName = "editor_files_" + std::to_string(NewImpl->Http.GetPort());
	FHostEditorWebServerImpl* Raw = NewImpl.get();
	Raw->Api.OnStep = [Raw](const std::string& Step)
	{ Raw->Broadcast(Step); };
	FWebHttpServer::FHandlers Handlers;
	Handlers.CheckHead = [Raw](const FWebHttpRequest& Head)
	{ return Raw->CheckHead(Head); };
	Handlers.Request = [Raw](FWebConnectionId Id, FWebHttpRequest&& Request)
	{ Raw->OnRequest(Id, std::move(Request)); };
	Handlers.ConnectionClosed = [Raw](FWebConnectionId Id)
	{
		std::lock_guard<std::mutex> Lock(Raw->StreamMutex);
		Raw->Streams.erase(Id);
	};
	Handlers.Tick = [Raw]()
	{ return Raw->Tick(); };
	NewImpl->Http.Start(std::move(Handlers));
	for (const FHostEditorWebEventStream& Stream : Settings.EventStreams)
	{
		if (IsTopicName(WebWidgetTree::ToUtf8(Stream.Topic)) && Stream.WaitForEvents)
		{
			NewImpl->EventStreamThreads.emplace_back([Raw, Stream]()
				{ Raw->FollowEventStream(Stream); });
		}
	}
	Impl = std::move(NewImpl);
	return true;
}

int32 FHostEditorWebServer::GetPort() const
{
	return Impl ? Impl->Http.GetPort() : 0;
}

FString FHostEditorWebServer::GetToken() const
{
	return Impl ? WebWidgetTree::FromUtf8(Impl->Token) : FString();
}

FString FHostEditorWebServer::GetUrl() const
{
	return Impl ? FString::Printf(TEXT("http://127.0.0.1:%d/?token=%s"), GetPort(), *GetToken()) : FString();
}

bool FHostEditorWebServer::IsRunning() const
{
	return Impl != nullptr;
}

void FHostEditorWebServer::Stop()
{
	if (!Impl)
	{
		return;
	}
	// Requests waiting for this (the main) thread would wait in vain: they are told the editor is going.
	Impl->Jobs->Shutdown();
	// An event stream's wait ends within its timeout.
	Impl->bStopping = true;
	for (std::thread& Thread : Impl->EventStreamThreads)
	{
		Thread.join();
	}
	Impl->Http.Stop(1.0);
	Impl->Api.OnStep = nullptr;
	Impl.reset();
}

void FHostEditorWebServer::Publish(const FString& Topic, const FString& Name, std::string Data)
{
	const std::string TopicText = WebWidgetTree::ToUtf8(Topic);
	const std::string NameText = WebWidgetTree::ToUtf8(Name);
	if (Impl && IsTopicName(TopicText) && IsTopicName(NameText))
	{
		Impl->Publish(TopicText, NameText, Data);
	}
}

void FHostEditorWebServer::Forget(const FString& Topic, const FString& Name)
{
	if (Impl)
	{
		Impl->ForgetEvent(WebWidgetTree::ToUtf8(Topic) + "." + WebWidgetTree::ToUtf8(Name));
	}
}

bool FHostEditorWebServer::HasSubscribers(const FString& Topic) const
{
	if (!Impl)
	{
		return false;
	}
	const std::string TopicText = WebWidgetTree::ToUtf8(Topic);
	std::lock_guard<std::mutex> Lock(Impl->StreamMutex);
	for (const auto& Stream : Impl->Streams)
	{
		if (Stream.second.Topics.count(TopicText) != 0)
		{
			return true;
		}
	}
	return false;
}

#undef LOCTEXT_NAMESPACE
