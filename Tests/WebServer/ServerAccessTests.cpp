// Who may talk to the server: the token, the origin and host of the request, and the size of its body.
#include "WebServerTest.h"

#include <gtest/gtest.h>

namespace
{
	struct FAccessCase
	{
		const char* Name;
		/** Headers of the request; "{host}" and "{port}" stand for the server's. */
		std::vector<std::pair<std::string, std::string>> Headers;
		std::string Query;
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
}

TEST_F(FWebServerTest, RequestsAreAcceptedOnlyWithTheTokenFromThisOriginAndHost)
{
	const std::string Good = Token;
	const FAccessCase Cases[] = {
		{ "no token", {}, "", 401 },
		{ "wrong token in the header", { { "X-Editor-Token", "00112233445566778899aabbccddeefe" } }, "", 403 },
		{ "token that is a prefix of the real one", { { "X-Editor-Token", Good.substr(0, 16) } }, "", 403 },
		{ "wrong token in the query", {}, "?token=nope", 403 },
		{ "token in the header", { { "X-Editor-Token", Good } }, "", 200 },
		{ "token in the query", {}, "?token=" + Good, 200 },
		{ "token in the cookie", { { "Cookie", "other=1; editor_token=" + Good } }, "", 200 },
		{ "wrong token in the cookie", { { "Cookie", "editor_token=" + Good + "0" } }, "", 401 },
		{ "foreign origin", { { "X-Editor-Token", Good }, { "Origin", "http://evil.example" } }, "", 403 },
		{ "same host, other port", { { "X-Editor-Token", Good }, { "Origin", "http://127.0.0.1:1" } }, "", 403 },
		{ "https origin of this host", { { "X-Editor-Token", Good }, { "Origin", "https://127.0.0.1:{port}" } }, "", 403 },
		{ "this origin", { { "X-Editor-Token", Good }, { "Origin", "http://127.0.0.1:{port}" } }, "", 200 },
		{ "this origin by name", { { "X-Editor-Token", Good }, { "Origin", "http://localhost:{port}" } }, "", 200 },
		{ "rebound host name", { { "X-Editor-Token", Good }, { "Host", "evil.example:{port}" } }, "", 403 },
		{ "host without port", { { "X-Editor-Token", Good }, { "Host", "127.0.0.1" } }, "", 403 },
		{ "host by name", { { "X-Editor-Token", Good }, { "Host", "localhost:{port}" } }, "", 200 },
	};
	StartServer();
	for (const FAccessCase& Case : Cases)
	{
		httplib::Headers Headers;
		for (const auto& Header : Case.Headers)
		{
			Headers.emplace(Header.first, Expand(Header.second, Server.GetPort()));
		}
		const FHttpAnswer Answer = Get("/api/state" + Case.Query, Headers);
		EXPECT_EQ(Answer.Status, Case.ExpectedStatus) << Case.Name << ": " << Answer.Body;
		if (Case.ExpectedStatus != 200)
		{
			EXPECT_TRUE(Answer.Json().contains("error")) << Case.Name << ": " << Answer.Body;
			EXPECT_FALSE(Answer.Json().contains("windows")) << Case.Name;
		}
	}
}

TEST_F(FWebServerTest, TheTokenInTheAddressBecomesAStrictHttpOnlyCookie)
{
	const FHttpAnswer Answer = Get("/api/state?token=" + Token, {});
	ASSERT_EQ(Answer.Status, 200);
	const auto Cookie = Answer.Headers.find("Set-Cookie");
	ASSERT_NE(Cookie, Answer.Headers.end());
	EXPECT_EQ(Cookie->second, "editor_token=" + Token + "; Path=/; HttpOnly; SameSite=Strict");
	const auto Referrer = Answer.Headers.find("Referrer-Policy");
	ASSERT_NE(Referrer, Answer.Headers.end());
	EXPECT_EQ(Referrer->second, "no-referrer");
}

TEST_F(FWebServerTest, RefusedActionsChangeNothing)
{
	StartServer();
	const nlohmann::json Before = GetState();
	const std::string TypeIntoName = nlohmann::json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Robot" } }.dump();
	httplib::Headers ForeignOrigin = TokenHeaders();
	ForeignOrigin.emplace("Origin", "http://evil.example");

	EXPECT_EQ(Post(TypeIntoName, {}).Status, 401);
	EXPECT_EQ(Post(TypeIntoName, ForeignOrigin).Status, 403);
	// A form of another site can post plain text without asking the browser first.
	EXPECT_EQ(Post(TypeIntoName, TokenHeaders(), "text/plain").Status, 415);

	EXPECT_EQ(NameBox->GetText().ToString(), TEXT(""));
	EXPECT_TRUE(TextChanges.IsEmpty());
	EXPECT_EQ(GetState()["revision"], Before["revision"]);
}

TEST_F(FWebServerTest, ABodyOverTheLimitIsRefusedWithoutBeingRun)
{
	FHostEditorWebServerSettings Settings;
	Settings.MaxRequestBodyBytes = 1024;
	StartServer(Settings);
	const std::string Padding(2048, ' ');
	const std::string Body = nlohmann::json{ { "action", "setText" }, { "widget", NameBox->GetId() }, { "text", "Robot" } }.dump() + Padding;

	const FHttpAnswer Answer = Post(Body);

	EXPECT_EQ(Answer.Status, 413);
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT(""));
	EXPECT_EQ(Post(Body.substr(0, Body.size() - Padding.size())).Status, 200);
	EXPECT_EQ(NameBox->GetText().ToString(), TEXT("Robot"));
}

TEST_F(FWebServerTest, ARunMakesItsOwnRandomTokenAndPrintsItInTheAddress)
{
	FHostEditorWebServer Other;
	FText Error;
	ASSERT_TRUE(Other.Start(FHostEditorWebServerSettings(), Error));
	const FString OtherToken = Other.GetToken();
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
	EXPECT_NE(Error.ToString().Find(TEXT("/nonexistent/dist")), INDEX_NONE);
}

TEST_F(FWebServerTest, StateIsSentUncompressedEvenToAClientThatAcceptsCompression)
{
	// The page is on this machine: compressing a long list's state for each keystroke cost far more than it saved.
	httplib::Headers Headers = TokenHeaders();
	Headers.emplace("Accept-Encoding", "br, gzip, deflate");
	const FHttpAnswer Answer = Get("/api/state", Headers);

	EXPECT_EQ(Answer.Status, 200);
	EXPECT_EQ(Answer.Headers.count("Content-Encoding"), 0u);
	EXPECT_TRUE(Answer.Json().contains("windows")) << Answer.Body;
}
