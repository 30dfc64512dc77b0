// Who may talk to the server: the token, the origin and host of the request, the page's files and
// their cookie, two editors in one browser.
#include "WebServerTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
	// One row of the access table: its name for failure messages, the request's headers, the
	// target path with any query, and the status it must get.
	struct FAccessCase
	{
		const char* Name;
		/** Headers of the request; "{port}" stands for the server's. */
		FTestHeaders Headers;
		std::string Target;
		int ExpectedStatus;
	};

	std::string Expand(std::string Text, int32 Port)
	{
		const std::string PortText = std::to_string(Port);
		for (size_t At = Text.find("{port}"); At != std::string::npos; At = Text.find("{port}"))
		{
			Text.replace(At, 6, PortText);
		}
		return Text;
	}

	/** A built front end in a folder of its own, and a file beside it that it must never serve. */
	class FPageFolder
	{
	public:
		// mkdtemp makes a new folder with a unique name. link-out.txt leads from dist to the
		// secret file, and up leads to the folder above dist, so both reach outside; link-in.js
		// stays inside and must still be served.
		FPageFolder()
		{
			char Template[] = "/tmp/web-page-XXXXXX";
			Root = mkdtemp(Template);
			std::filesystem::create_directories(Root / "dist" / "assets");
			Write(Root / "dist" / "index.html", "<!doctype html><title>Page</title>");
			Write(Root / "dist" / "main.js", "export {};");
			Write(Root / "dist" / "assets" / "style.css", "body{}");
			Write(Root / "secret.txt", "outside the page");
			std::filesystem::create_symlink(Root / "secret.txt", Root / "dist" / "link-out.txt");
			std::filesystem::create_directory_symlink(Root, Root / "dist" / "up");
			std::filesystem::create_symlink(Root / "dist" / "main.js", Root / "dist" / "link-in.js");
		}
		// remove_all deletes the links themselves, not what they point to, and the whole folder
		// with them.
		~FPageFolder() { std::filesystem::remove_all(Root); }

		FString Dist() const { return UTF8_TO_TCHAR((Root / "dist").c_str()); }

	private:
		static void Write(const std::filesystem::path& Path, const std::string& Text)
		{
			// The temporary stream is closed at the end of the statement, so the file is complete
			// before the server starts.
			std::ofstream(Path) << Text;
		}
		std::filesystem::path Root;
	};
}

// A missing token gives 401 and a wrong one 403; a token is taken only from the header and only
// when it matches in full. The origin must be http with this exact host and port, the Host must
// carry the port, and a call without a token is refused before its route is looked up.
TEST_F(FWebServerTest, RequestsAreAcceptedOnlyWithTheTokenFromThisOriginAndHost)
{
	const std::string Good = Token;
	const FAccessCase Cases[] = {
		{ "no token", {}, "/api/state", 401 },
		{ "wrong token in the header", { { "X-Editor-Token", "00112233445566778899aabbccddeefe" } }, "/api/state", 403 },
		{ "token that is a prefix of the real one", { { "X-Editor-Token", Good.substr(0, 16) } }, "/api/state", 403 },
		{ "token in the header", { { "X-Editor-Token", Good } }, "/api/state", 200 },
		// A query is written to the history and logs, and a cookie goes to every server on this host.
		{ "token in the query of a call", {}, "/api/state?token=" + Good, 401 },
		{ "token in a cookie", { { "Cookie", "editor_token=" + Good } }, "/api/state", 401 },
		{ "foreign origin", { { "X-Editor-Token", Good }, { "Origin", "http://evil.example" } }, "/api/state", 403 },
		{ "same host, other port", { { "X-Editor-Token", Good }, { "Origin", "http://127.0.0.1:1" } }, "/api/state", 403 },
		{ "https origin of this host", { { "X-Editor-Token", Good }, { "Origin", "https://127.0.0.1:{port}" } }, "/api/state", 403 },
		{ "this origin", { { "X-Editor-Token", Good }, { "Origin", "http://127.0.0.1:{port}" } }, "/api/state", 200 },
		{ "this origin by name", { { "X-Editor-Token", Good }, { "Origin", "http://localhost:{port}" } }, "/api/state", 200 },
		{ "rebound host name", { { "X-Editor-Token", Good }, { "Host", "evil.example:{port}" } }, "/api/state", 403 },
		{ "host without port", { { "X-Editor-Token", Good }, { "Host", "127.0.0.1" } }, "/api/state", 403 },
		{ "host by name", { { "X-Editor-Token", Good }, { "Host", "localhost:{port}" } }, "/api/state", 200 },
		{ "two hosts", { { "X-Editor-Token", Good }, { "Host", "127.0.0.1:{port}" }, { "Host", "evil.example" } }, "/api/state", 400 },
		{ "stream without token", {}, "/api/events", 401 },
		{ "unknown call", { { "X-Editor-Token", Good } }, "/api/nothing", 404 },
		{ "unknown call without token", {}, "/api/nothing", 401 },
	};
	StartServer();
	for (const FAccessCase& Case : Cases)
	{
		FTestHeaders Headers;
		for (const auto& Header : Case.Headers)
		{
			// Each "{port}" in a header value is replaced with the running server's port.
			Headers.emplace_back(Header.first, Expand(Header.second, Server.GetPort()));
		}
		const FHttpAnswer Answer = Get(Case.Target, Headers);
		EXPECT_EQ(Answer.Status, Case.ExpectedStatus) << Case.Name << ": " << Answer.Body;
		if (Case.ExpectedStatus != 200)
		{
			// Refusals carry a JSON error and none of the editor's state.
			EXPECT_TRUE(Answer.Json().contains("error")) << Case.Name << ": " << Answer.Body;
			EXPECT_FALSE(Answer.Json().contains("windows")) << Case.Name;
		}
	}
}

TEST_F(FWebServerTest, ThePageIsLetInByTheAddressThenByACookieThatIsNotTheToken)
{
	FPageFolder Page;
	FHostEditorWebServerSettings Settings;
	Settings.StaticFilesDir = Page.Dist();
	StartServer(Settings);

	// The page itself takes the token from the address: no token is 401, a wrong one 403.
	EXPECT_EQ(Get("/", {}).Status, 401);
	EXPECT_EQ(Get("/?token=nope", {}).Status, 403);
	const FHttpAnswer Opened = Get("/?token=" + Token, {});
	ASSERT_EQ(Opened.Status, 200) << Opened.Body;
	EXPECT_EQ(Opened.Body, "<!doctype html><title>Page</title>");
	EXPECT_EQ(*Opened.Header("content-type"), "text/html; charset=utf-8");
	EXPECT_EQ(*Opened.Header("referrer-policy"), "no-referrer");
	ASSERT_NE(Opened.Header("set-cookie"), nullptr);
	const std::string Cookie = *Opened.Header("set-cookie");
	const std::string Name = "editor_files_" + std::to_string(Server.GetPort());
	// The cookie name carries the port, so servers on different ports set different cookies.
	ASSERT_EQ(Cookie.compare(0, Name.size() + 1, Name + "="), 0) << Cookie;
	EXPECT_NE(Cookie.find("; HttpOnly"), std::string::npos) << Cookie;
	EXPECT_NE(Cookie.find("; SameSite=Strict"), std::string::npos) << Cookie;
	EXPECT_EQ(Cookie.find(Token), std::string::npos) << "the cookie carries the token: " << Cookie;
	// Keeps only name=value, what a browser sends back.
	const std::string Pair = Cookie.substr(0, Cookie.find(';'));

	// The page's scripts and styles come with the cookie; the API does not take it.
	const FHttpAnswer Script = Get("/main.js", { { "Cookie", Pair } });
	EXPECT_EQ(Script.Status, 200);
	EXPECT_EQ(*Script.Header("content-type"), "text/javascript; charset=utf-8");
	EXPECT_EQ(Get("/assets/style.css", { { "Cookie", Pair } }).Status, 200);
	EXPECT_EQ(Get("/link-in.js", { { "Cookie", Pair } }).Status, 200);
	// The files cookie opens only the page's files; the API still needs the token header.
	EXPECT_EQ(Get("/api/state", { { "Cookie", Pair } }).Status, 401);
	// A cookie of the right name holding the token is refused, so only the issued value is taken.
	EXPECT_EQ(Get("/main.js", { { "Cookie", Name + "=" + Token } }).Status, 401);

	// Nothing outside the page's folder, however it is named.
	for (const char* Outside : { "/../secret.txt", "/%2e%2e/secret.txt", "/assets/../../secret.txt", "/link-out.txt", "/up/secret.txt", "/missing.js", "/assets", "/main.js%00.html" })
	{
		const FHttpAnswer Answer = Get(Outside, { { "Cookie", Pair } });
		EXPECT_TRUE(Answer.Status == 404 || Answer.Status == 400) << Outside << ": " << Answer.Status;
		EXPECT_EQ(Answer.Body.find("outside the page"), std::string::npos) << Outside;
	}
	// Files are read-only: a POST to one gives 405.
	EXPECT_EQ(Post("x", { { "Cookie", Pair } }, "text/plain", "/index.html").Status, 405);
}

TEST_F(FWebServerTest, TwoEditorsInOneBrowserKeepTheirOwnPagesAndNeverSeeTheOtherToken)
{
	FPageFolder Page;
	FHostEditorWebServerSettings Settings;
	Settings.StaticFilesDir = Page.Dist();
	StartServer(Settings);
	// A second server with the same settings and page folder; its cookie and token must stay apart
	// from the fixture's.
	FHostEditorWebServer Other;
	FText Error;
	ASSERT_TRUE(Other.Start(Settings, Error)) << TCHAR_TO_UTF8(*Error.ToString());
	const std::string OtherToken = TCHAR_TO_UTF8(*Other.GetToken());
	const int32 OtherPort = Other.GetPort();

	// A browser keeps each server's cookie, and sends both to either: cookies do not tell ports apart.
	const std::string FirstCookie = *Get("/?token=" + Token, {}).Header("set-cookie");
	const FHttpAnswer OtherOpened = SendTo(OtherPort, FTestHttpClient::MakeRequest("GET", "/?token=" + OtherToken, OtherPort));
	ASSERT_EQ(OtherOpened.Status, 200);
	const std::string SecondCookie = *OtherOpened.Header("set-cookie");
	const std::string First = FirstCookie.substr(0, FirstCookie.find(';'));
	const std::string Second = SecondCookie.substr(0, SecondCookie.find(';'));
	EXPECT_NE(First.substr(0, First.find('=')), Second.substr(0, Second.find('='))) << "one cookie name for both: the second editor logs the first out";
	// What a browser would send to either port once it holds both cookies.
	const std::string Jar = First + "; " + Second;
	EXPECT_EQ(Jar.find(Token), std::string::npos);
	EXPECT_EQ(Jar.find(OtherToken), std::string::npos);

	// Each page goes on loading its own files with the jar, and neither server takes the other's cookie or token.
	EXPECT_EQ(Get("/main.js", { { "Cookie", Jar } }).Status, 200);
	EXPECT_EQ(SendTo(OtherPort, FTestHttpClient::MakeRequest("GET", "/main.js", OtherPort, { { "Cookie", Jar } })).Status, 200);
	// The other server's cookie alone does not open this server's files.
	EXPECT_EQ(Get("/main.js", { { "Cookie", Second } }).Status, 401);
	EXPECT_EQ(Get("/api/state", { { "X-Editor-Token", OtherToken } }).Status, 403);
	EXPECT_EQ(Get("/api/state", { { "X-Editor-Token", Token } }).Status, 200);
	Other.Stop();
}

TEST_F(FWebServerTest, RefusedActionsChangeNothing)
{
	StartServer();
	const nlohmann::json Before = GetState();
	const std::string TypeIntoName = nlohmann::json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Robot" } }.dump();
	FTestHeaders ForeignOrigin = TokenHeaders();
	ForeignOrigin.emplace_back("Origin", "http://evil.example");

	// Each refusal is one check: no token (401), a foreign origin (403), a content type other than
	// JSON (415), and a POST to a read-only call (405).
	EXPECT_EQ(Post(TypeIntoName, {}).Status, 401);
	EXPECT_EQ(Post(TypeIntoName, ForeignOrigin).Status, 403);
	// A form of another site can post plain text without asking the browser first.
	EXPECT_EQ(Post(TypeIntoName, TokenHeaders(), "text/plain").Status, 415);
	EXPECT_EQ(Post(TypeIntoName, TokenHeaders(), "application/json", "/api/state").Status, 405);

	EXPECT_EQ(NameBox->GetText().ToString(), TEXT(""));
	EXPECT_TRUE(TextChanges.IsEmpty());
	// An unchanged revision shows that no refused request changed state.
	EXPECT_EQ(GetState()["revision"], Before["revision"]);
}

TEST_F(FWebServerTest, ARunMakesItsOwnRandomTokenAndPrintsItInTheAddress)
{
	FHostEditorWebServer Other;
	FText Error;
	ASSERT_TRUE(Other.Start(FHostEditorWebServerSettings(), Error));
	const FString OtherToken = Other.GetToken();
	// 32 characters, and two runs get different tokens.
	EXPECT_EQ(OtherToken.Len(), 32);
	EXPECT_EQ(Other.GetUrl(), FString::Printf(TEXT("http://127.0.0.1:%d/?token=%s"), Other.GetPort(), *OtherToken));
	StartServer();
	EXPECT_NE(OtherToken, Server.GetToken());
	Other.Stop();
}

TEST_F(FWebServerTest, ABusyPortIsReportedNotIgnored)
{
	StartServer();
	FHostEditorWebServer Other;
	FHostEditorWebServerSettings Settings;
	Settings.Port = Server.GetPort();
	FText Error;
	// Starting on a port already in use must fail with an error message, not start silently.
	EXPECT_FALSE(Other.Start(Settings, Error));
	EXPECT_FALSE(Error.IsEmpty());
}

TEST_F(FWebServerTest, AMissingFrontEndIsReportedAtStart)
{
	FHostEditorWebServer Other;
	FHostEditorWebServerSettings Settings;
	Settings.StaticFilesDir = TEXT("/nonexistent/dist");
	FText Error;
	EXPECT_FALSE(Other.Start(Settings, Error));
	// The error names the missing folder.
	EXPECT_NE(Error.ToString().Find(TEXT("/nonexistent/dist")), INDEX_NONE);
}

TEST_F(FWebServerTest, StateIsSentUncompressedEvenToAClientThatAcceptsCompression)
{
	// The page is on this machine: compressing a long list's state for each keystroke cost far more than it saved.
	FTestHeaders Headers = TokenHeaders();
	Headers.emplace_back("Accept-Encoding", "br, gzip, deflate");
	const FHttpAnswer Answer = Get("/api/state", Headers);

	EXPECT_EQ(Answer.Status, 200);
	// No Content-Encoding header at all, so the body is plain JSON.
	EXPECT_EQ(Answer.CountHeaders("content-encoding"), 0u);
	EXPECT_TRUE(Answer.Json().contains("windows")) << Answer.Body;
}

TEST_F(FWebServerTest, ARouteOfTheHostsOwnIsAnsweredOnTheMainThreadBehindTheSameChecksAndItsOwnLimit)
{
	int32 Calls = 0;
	std::string Received;
	// Added before the server starts, with a 16-byte body limit of its own.
	Server.AddRoute(TEXT("POST"), TEXT("/api/test/echo"), 16, [&](const FWebHttpRequest& Request)
		{
		// Widgets may be touched here: this is the main thread.
		++Calls;
		Received = Request.Body;
		NameBox->SetText(FText::FromString(UTF8_TO_TCHAR(Request.Body.c_str())));
		FWebResponse Response;
		Response.Body = nlohmann::json{ { "echo", Request.Body } }.dump();
		return Response; });
	StartServer();

	// This route takes text/plain, though /api/action refuses it with 415.
	const FHttpAnswer Echoed = Post("short", TokenHeaders(), "text/plain", "/api/test/echo");
	EXPECT_EQ(Echoed.Status, 200) << Echoed.Body;
	EXPECT_EQ(Echoed.Json()["echo"], "short");
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("short"));
	EXPECT_EQ(Post("short", {}, "text/plain", "/api/test/echo").Status, 401);
	// "longer than sixteen bytes" is 25 bytes, over the route's 16.
	EXPECT_EQ(Post("longer than sixteen bytes", TokenHeaders(), "text/plain", "/api/test/echo").Status, 413);
	EXPECT_EQ(Get("/api/test/echo").Status, 405);
	// Only the one accepted request reached the handler; each refusal came before it.
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(Received, "short");
}
