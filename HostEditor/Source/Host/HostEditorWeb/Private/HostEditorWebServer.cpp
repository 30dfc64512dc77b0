#include "HostEditorWebServer.h"

#include "Internationalization/Text.h"
#include "WebEditorApi.h"
#include "WebEventStreams.h"
#include "WebMainThreadJobs.h"
#include "WebWidgetTree.h"

#include <httplib.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <thread>

#define LOCTEXT_NAMESPACE "HostEditorWebServer"

namespace
{
	const char* const TokenHeader = "X-Editor-Token";
	const char* const TokenCookie = "editor_token";

	/** 128 bits from the system's random source, as hex; empty when it cannot be read. */
	std::string MakeRandomToken()
	{
		// 16 bytes, two hex digits each, make a 32-character token; a byte 0xA7 gives "a" from its
		// high half (10) and "7" from its low half.
		unsigned char Bytes[16];
		FILE* Source = std::fopen("/dev/urandom", "rb");
		if (Source == nullptr)
		{
			return std::string();
		}
		const size_t Read = std::fread(Bytes, 1, sizeof(Bytes), Source);
		std::fclose(Source);
		// A short read counts as failure, so Start reports that no token could be made rather than
		// using a shorter one.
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
		// A length mismatch is recorded up front, and the loop always runs over the expected
		// token's length, reading 0 past the end of a shorter given text, so the time depends on
		// the expected length only.
		unsigned char Difference = Given.size() == Expected.size() ? 0 : 1;
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			Difference |= (unsigned char)(Expected[Index] ^ (Index < Given.size() ? Given[Index] : 0));
		}
		return Difference == 0;
	}

	// Splits the header at ';', drops leading spaces and matches "Name=" as a prefix, so
	// "editor_token2=x" is not taken for "editor_token"; for "a=1; editor_token=xyz" the second
	// piece yields "xyz". Returns the first match, or empty when there is none.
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

	void SetJson(httplib::Response& Response, int Status, const std::string& Body)
	{
		Response.status = Status;
		Response.set_content(Body, WebJsonContentType);
	}

	void SetError(httplib::Response& Response, int Status, const char* Message)
	{
		SetJson(Response, Status, nlohmann::json{ { "error", Message } }.dump());
	}
}

// Owned by FHostEditorWebServer and shared by the main thread, the listen thread and the library's
// request threads; Port and the flags are atomic because the request threads read them.
class FHostEditorWebServerImpl
{
public:
	FHostEditorWebServerSettings Settings;
	std::string Token;
	std::atomic<int> Port{ 0 };
	httplib::Server Server;
	std::thread ServerThread;
	// Set by the listen thread when the loop returns; Start polls it to tell a loop that failed at
	// once from one still starting.
	std::atomic<bool> bListenEnded{ false };
	std::shared_ptr<FWebMainThreadJobs> Jobs = std::make_shared<FWebMainThreadJobs>();
	/** Used on the main thread only, by the jobs. */
	FWebEditorApi Api;
	// Each event-stream route gets a share of this flag, and Stop sets it before stopping the
	// server.
	std::shared_ptr<std::atomic<bool>> Stopping = std::make_shared<std::atomic<bool>>(false);
	std::vector<std::unique_ptr<FWebEventStreamRoute>> EventStreamRoutes;
	/** The page's folder with every link in its name resolved; empty when no files are served. */
	std::string StaticRoot;

	bool IsAllowedHost(const std::string& Host) const
	{
		const std::string PortText = std::to_string(Port.load());
		return Host == "127.0.0.1:" + PortText || Host == "localhost:" + PortText;
	}

	// Checked only when the request carries an Origin, which must then be the http origin on this
	// same port.
	bool IsAllowedOrigin(const std::string& Origin) const
	{
		const std::string PortText = std::to_string(Port.load());
		return Origin == "http://127.0.0.1:" + PortText || Origin == "http://localhost:" + PortText;
	}

	/** The request's token from the query (the printed address), the header (the page's calls) or the cookie (its files). */
	bool HasValidToken(const httplib::Request& Request, bool& bOutFromQuery) const
	{
		// A "token" parameter takes precedence: when it is present but wrong, the header and the
		// cookie are not tried. bOutFromQuery is true only for a matching query token, so only
		// then is the cookie set.
		bOutFromQuery = false;
		if (Request.has_param("token"))
		{
			bOutFromQuery = ConstantTimeEquals(Request.get_param_value("token"), Token);
			return bOutFromQuery;
		}
		if (Request.has_header(TokenHeader))
		{
			return ConstantTimeEquals(Request.get_header_value(TokenHeader), Token);
		}
		const std::string Cookie = FindCookie(Request.get_header_value("Cookie"), TokenCookie);
		return !Cookie.empty() && ConstantTimeEquals(Cookie, Token);
	}

	httplib::Server::HandlerResponse CheckRequest(const httplib::Request& Request, httplib::Response& Response)
	{
		// Set before any check, so refusals carry these headers too.
		Response.set_header("X-Content-Type-Options", "nosniff");
		Response.set_header("Referrer-Policy", "no-referrer");
		Response.set_header("Cache-Control", "no-store");
		Response.set_header("Content-Security-Policy", "default-src 'self'; frame-ancestors 'none'; base-uri 'none'; form-action 'none'");
		// A page of another site that makes its name resolve here (DNS rebinding) still names its own host.
		if (!IsAllowedHost(Request.get_header_value("Host")))
		{
			SetError(Response, 403, "Refused: the Host header does not name this editor's address.");
			return httplib::Server::HandlerResponse::Handled;
		}
		if (Request.has_header("Origin") && !IsAllowedOrigin(Request.get_header_value("Origin")))
		{
			SetError(Response, 403, "Refused: requests from other origins are not accepted.");
			return httplib::Server::HandlerResponse::Handled;
		}
		bool bFromQuery = false;
		if (!HasValidToken(Request, bFromQuery))
		{
			// 403 when a token was offered in the query or header and was wrong; 401 when none
			// was, including a wrong cookie.
			SetError(Response, Request.has_param("token") || Request.has_header(TokenHeader) ? 403 : 401,
				"Refused: open the address the host editor printed; it carries this run's access token.");
			return httplib::Server::HandlerResponse::Handled;
		}
		if (bFromQuery)
		{
			// HttpOnly keeps the page's scripts from reading the cookie, and SameSite=Strict keeps
			// other sites' requests from carrying it.
			Response.set_header("Set-Cookie", std::string(TokenCookie) + "=" + Token + "; Path=/; HttpOnly; SameSite=Strict");
		}
		if (LeavesStaticFolder(Request.path))
		{
			SetError(Response, 404, "Not found.");
			return httplib::Server::HandlerResponse::Handled;
		}
		// Unhandled lets the matching route or the mount point answer.
		return httplib::Server::HandlerResponse::Unhandled;
	}

	/** A path the file server would follow through a symbolic link to a file outside the page's folder. */
	bool LeavesStaticFolder(const std::string& Path) const
	{
		// Without a static folder no mount point was set, so there is nothing to check.
		if (StaticRoot.empty())
		{
			return false;
		}
		char Resolved[PATH_MAX];
		// What does not resolve is not served either; the library answers it as it answers any missing file.
		if (::realpath((StaticRoot + Path).c_str(), Resolved) == nullptr)
		{
			return false;
		}
		const std::string File(Resolved);
		// With StaticRoot "/srv/web", "/srv/web/app.js" and "/srv/web" pass, while "/srv/webx/a"
		// fails because the compared prefix includes the slash.
		return File != StaticRoot && File.compare(0, StaticRoot.size() + 1, StaticRoot + "/") != 0;
	}

	void Reply(httplib::Response& Response, const FWebResponse& Result)
	{
		Response.status = Result.Status;
		Response.set_content(Result.Body, Result.ContentType.c_str());
	}

	void RegisterRoutes()
	{
		// Larger bodies are answered 413 by the library, and the error handler below words that
		// answer.
		Server.set_payload_max_length(size_t(Settings.MaxRequestBodyBytes));
		// Without the library's SO_REUSEPORT: a second editor on the same port must fail to start, not share the port.
		Server.set_socket_options([](socket_t Socket)
			{
			int Yes = 1;
			setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &Yes, sizeof(Yes)); });
		// Answers go out at once rather than waiting for the client's delayed acknowledgement (some 40 ms
		// per keep-alive request otherwise); accepted connections take the option from the listening socket.
		Server.set_tcp_nodelay(true);
		Server.set_pre_routing_handler([this](const httplib::Request& Request, httplib::Response& Response)
			{ return CheckRequest(Request, Response); });
		Server.set_error_handler([](const httplib::Request& Request, httplib::Response& Response)
			{
			// A body already set, such as a refusal from CheckRequest, is kept; only empty error
			// answers get a JSON message.
			if (!Response.body.empty())
			{
				return;
			}
			switch (Response.status)
			{
			case 413:
				SetError(Response, 413, "Refused: the request body is too large.");
				break;
			case 404:
				SetError(Response, 404, "Not found.");
				break;
			default:
				SetError(Response, Response.status, "The request was refused.");
				break;
			} });
		// Any exception escaping a handler becomes a 500 JSON answer instead of reaching the
		// listen thread.
		Server.set_exception_handler([](const httplib::Request&, httplib::Response& Response, std::exception_ptr)
			{ SetError(Response, 500, "The editor failed to answer this request; nothing was changed by it."); });

		Server.Get("/api/state", [this](const httplib::Request& Request, httplib::Response& Response)
			{
			// -1 asks for the full state, which adds the window order, the key table and the kept
			// layout.
			int64 Since = -1;
			if (Request.has_param("since"))
			{
				const std::string Text = Request.get_param_value("since");
				// Digits only and at most 18 of them, so stoll cannot overflow int64: "123" gives
				// 123, while "-1" or "1e3" is answered 400.
				if (Text.empty() || Text.size() > 18 || Text.find_first_not_of("0123456789") != std::string::npos)
				{
					SetError(Response, 400, "\"since\" must be a revision number from an earlier state.");
					return;
				}
				Since = std::stoll(Text);
			}
			// The API is used only inside jobs on the main thread; the request thread waits for
			// the answer with the settings' timeout.
			Reply(Response, Jobs->Run([this, Since]()
									  { return Api.GetState(Since); },
								  Settings.MainThreadTimeoutSeconds)); });

		for (const FHostEditorWebEventStream& Stream : Settings.EventStreams)
		{
			// Routes are kept through unique_ptr, so the raw pointer each handler captures stays
			// valid while the impl lives, even as the vector grows.
			EventStreamRoutes.push_back(std::make_unique<FWebEventStreamRoute>(Stream, Settings.MaxReadersPerEventStream, Stopping));
			FWebEventStreamRoute* Route = EventStreamRoutes.back().get();
			Server.Get(WebWidgetTree::ToUtf8(Stream.Path), [Route](const httplib::Request&, httplib::Response& Response)
				{ Route->Serve(Response); });
		}

		Server.Post("/api/action", [this](const httplib::Request& Request, httplib::Response& Response)
			{
			// A form of another site can post only a few content types without asking first; JSON is not one of them.
			const std::string ContentType = Request.get_header_value("Content-Type");
			// Comparing the first 16 characters also accepts "application/json; charset=utf-8".
			if (ContentType.compare(0, 16, "application/json") != 0)
			{
				SetError(Response, 415, "Refused: actions are sent as application/json.");
				return;
			}
			// The body is copied into the job, which then needs nothing from the request.
			const std::string Body = Request.body;
			Reply(Response, Jobs->Run([this, Body]()
									  { return Api.RunAction(Body); },
								  Settings.MainThreadTimeoutSeconds)); });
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

bool FHostEditorWebServer::Start(const FHostEditorWebServerSettings& Settings, FText& OutError)
{
	if (Impl)
	{
		OutError = LOCTEXT("AlreadyRunning", "The browser front end's server is already running.");
		return false;
	}
	std::unique_ptr<FHostEditorWebServerImpl> NewImpl = std::make_unique<FHostEditorWebServerImpl>();
	NewImpl->Settings = Settings;
	NewImpl->Api.SetWindowOrder(Settings.WindowOrder);
	NewImpl->Api.SetPageLayoutStore(Settings.LoadPageLayout, Settings.SavePageLayout);
	NewImpl->Api.SetUploadSettings(FWebUploadSettings{ Settings.UploadDirectory, Settings.MaxUploadBytes, Settings.ImportUploadedFile });
	// An empty configured token means a fresh random one for each run.
	NewImpl->Token = Settings.Token.IsEmpty() ? MakeRandomToken() : WebWidgetTree::ToUtf8(Settings.Token);
	if (NewImpl->Token.empty())
	{
		OutError = LOCTEXT("NoToken", "Could not make an access token: /dev/urandom cannot be read.");
		return false;
	}
	// 0 is allowed and means any free port.
	if (Settings.Port < 0 || Settings.Port > 65535)
	{
		OutError = FText::FromString(FString::Printf(TEXT("%d is not a port number."), Settings.Port));
		return false;
	}
	if (!Settings.StaticFilesDir.IsEmpty())
	{
		char Root[PATH_MAX];
		// realpath gives the resolved root that LeavesStaticFolder compares resolved request paths
		// with.
		if (!NewImpl->Server.set_mount_point("/", WebWidgetTree::ToUtf8(Settings.StaticFilesDir)) || ::realpath(WebWidgetTree::ToUtf8(Settings.StaticFilesDir).c_str(), Root) == nullptr)
		{
			OutError = FText::FromString(FString::Printf(TEXT("The browser front end is not built: %s is not a folder (run Scripts/BuildWeb.sh)."), *Settings.StaticFilesDir));
			return false;
		}
		NewImpl->StaticRoot = Root;
	}
	// Routes, handlers and options must be in place before the socket is bound and the loop
	// starts.
	NewImpl->RegisterRoutes();
	int BoundPort = 0;
	if (Settings.Port == 0)
	{
		// The library returns the chosen port, or a value of 0 or below on failure, which the
		// check below catches.
		BoundPort = NewImpl->Server.bind_to_any_port("127.0.0.1");
	}
	else if (NewImpl->Server.bind_to_port("127.0.0.1", Settings.Port))
	{
		BoundPort = Settings.Port;
	}
	if (BoundPort <= 0)
	{
		OutError = FText::FromString(FString::Printf(TEXT("Could not listen on 127.0.0.1 port %d; is it in use?"), Settings.Port));
		return false;
	}
	// Set before the loop runs, so the first request's Host check compares against the bound port.
	NewImpl->Port = BoundPort;
	// The thread keeps a raw pointer; this is safe only because every path that drops the impl
	// joins the thread first.
	FHostEditorWebServerImpl* Raw = NewImpl.get();
	NewImpl->ServerThread = std::thread([Raw]()
		{
		Raw->Server.listen_after_bind();
		Raw->bListenEnded = true; });
	// The library's stop() does nothing until its loop runs: a Stop right after Start would never return.
	while (!NewImpl->Server.is_running() && !NewImpl->bListenEnded)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	if (NewImpl->bListenEnded)
	{
		// Joined before NewImpl is destroyed on return, so the thread never outlives the object it
		// points to.
		NewImpl->ServerThread.join();
		OutError = FText::FromString(FString::Printf(TEXT("The server on 127.0.0.1 port %d stopped as it started."), BoundPort));
		return false;
	}
	// The impl is kept only on success; every failure above destroys it, leaving the server
	// stopped.
	Impl = std::move(NewImpl);
	return true;
}

int32 FHostEditorWebServer::GetPort() const
{
	return Impl ? Impl->Port.load() : 0;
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
	// Also called by the destructor; does nothing when not running.
	if (!Impl)
	{
		return;
	}
	// Requests waiting for this (the main) thread would wait in vain while the server joins them.
	Impl->Jobs->Shutdown();
	// Lets the event-stream routes end their open streams, whose requests the server would
	// otherwise wait on when stopping.
	Impl->Stopping->store(true);
	Impl->Server.stop();
	if (Impl->ServerThread.joinable())
	{
		Impl->ServerThread.join();
	}
	// Destroyed only after the join, so no request thread still uses the API or the job queue.
	Impl.reset();
}

#undef LOCTEXT_NAMESPACE
