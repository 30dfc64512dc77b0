// The page's files are served from its folder and nothing outside it, whatever links the folder holds.
// The requests are written on a plain socket, as any program on this machine could write them.
#include "HostEditorWebServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	namespace fs = std::filesystem;

	/** The status and body of one GET, with the token in its header. */
	std::pair<int, std::string> Get(int32 Port, const std::string& Token, const std::string& Path)
	{
		// Each call opens its own loopback connection and sends Connection: close, so the read
		// loop below ends when the server closes it. A failed connect gives status -1 and an empty
		// body.
		const int Socket = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address = {};
		Address.sin_family = AF_INET;
		Address.sin_port = htons(uint16_t(Port));
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		if (connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0)
		{
			close(Socket);
			return { -1, std::string() };
		}
		const std::string Request = "GET " + Path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\nX-Editor-Token: " + Token + "\r\nConnection: close\r\n\r\n";
		send(Socket, Request.data(), Request.size(), 0);
		std::string Answer;
		char Buffer[4096];
		// recv returns 0 when the server closes and a negative value on error. Either one ends the
		// loop, and whatever was gathered so far is parsed.
		for (ssize_t Count; (Count = recv(Socket, Buffer, sizeof(Buffer), 0)) > 0;)
		{
			Answer.append(Buffer, size_t(Count));
		}
		close(Socket);
		// The status is the three characters after the first space, so "HTTP/1.1 404 Not Found"
		// gives 404. The body is everything after the blank line that ends the head. Without
		// either marker, the raw answer comes back with -1.
		const size_t Space = Answer.find(' ');
		const size_t BodyStart = Answer.find("\r\n\r\n");
		if (Space == std::string::npos || BodyStart == std::string::npos)
		{
			return { -1, Answer };
		}
		return { std::stoi(Answer.substr(Space + 1, 3)), Answer.substr(BodyStart + 4) };
	}
}

TEST(FWebStaticFileTest, LinksOutOfThePagesFolderAreNotFollowed)
{
	// mkdtemp rewrites the six X's in place, so the template must be a writable array and not a
	// pointer to a literal.
	char Template[] = "/tmp/StaticFileLinkTest-XXXXXX";
	const fs::path Directory = mkdtemp(Template);
	const fs::path Page = Directory / "dist";
	fs::create_directories(Page / "assets");
	std::ofstream(Page / "index.html") << "<!doctype html>page";
	std::ofstream(Page / "assets" / "main.js") << "inside";
	std::ofstream(Directory / "secret.txt") << "outside";
	// Three links are made. The first points at a file outside the page's folder. The second
	// points back up at the whole temporary folder. The third is a relative link that stays inside
	// assets.
	fs::create_symlink(Directory / "secret.txt", Page / "secret.txt");
	fs::create_symlink(Directory, Page / "up");
	fs::create_symlink("main.js", Page / "assets" / "alias.js");

	FHostEditorWebServer Server;
	FHostEditorWebServerSettings Settings;
	Settings.StaticFilesDir = UTF8_TO_TCHAR(Page.c_str());
	FText Error;
	ASSERT_TRUE(Server.Start(Settings, Error)) << TCHAR_TO_UTF8(*Error.ToString());
	const std::string Token = TCHAR_TO_UTF8(*Server.GetToken());
	struct FCase
	{
		const char* Path;
		int Status;
		const char* Body;
	};
	const FCase Cases[] = {
		{ "/assets/main.js", 200, "inside" },
		{ "/assets/alias.js", 200, "inside" },
		{ "/secret.txt", 404, nullptr },
		{ "/up/secret.txt", 404, nullptr },
		// Out and back in: the file is the page's own.
		{ "/up/dist/assets/main.js", 200, "inside" },
		{ "/%2e%2e/secret.txt", 400, nullptr },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path);
		const std::pair<int, std::string> Answer = Get(Server.GetPort(), Token, Case.Path);
		// Cases with a body must match status and body exactly. A refused case accepts any status
		// of 400 or above, but its body must never contain the outside file's text.
		if (Case.Body)
		{
			EXPECT_EQ(Answer.first, Case.Status);
			EXPECT_EQ(Answer.second, Case.Body);
		}
		else
		{
			EXPECT_GE(Answer.first, 400);
			EXPECT_EQ(Answer.second.find("outside"), std::string::npos);
		}
	}
	Server.Stop();
	fs::remove_all(Directory);
}
