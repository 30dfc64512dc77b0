// The panel in a window, the server in front of it, and a client on another thread whose requests are
// answered while the test's thread runs the editor's main loop.
#pragma once

#include "CoreMinimal.h"
#include "HostEditorWebServer.h"
#include "Support/HostTestEnvironment.h"
#include "Support/WebStateMirror.h"
#include "Support/WebTestPanel.h"
#include "TestHttpClient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <future>
#include <memory>
#include <string>

class FWebServerTest : public FHostEditorTest, protected FWebTestPanel
{
protected:
	void SetUp() override;
	void TearDown() override;
	/** One turn of the editor's main loop. */
	static void PumpOnce();

	/** Starts the server with the settings (port 0, no files) unless the test already has. */
	void StartServer(FHostEditorWebServerSettings Settings = FHostEditorWebServerSettings());

	/** Runs Client on another thread (with the server's port) while this one runs the editor's main loop, until it returns. */
	template<typename T>
	T RunClient(const std::function<T(int Port)>& Client);
	/** Sends the request on a new connection and runs the main loop until it is answered. */
	FHttpAnswer Send(const std::string& Request);
	/** The same, to another server. */
	FHttpAnswer SendTo(int32 Port, const std::string& Request);
	FHttpAnswer Get(const std::string& Target, FTestHeaders Headers = TokenHeaders());
	FHttpAnswer Post(const std::string& Body, FTestHeaders Headers = TokenHeaders(), const char* ContentType = "application/json", const std::string& Target = "/api/action");
	/**
	 * An action as the page sends it: its answer's revision is awaited on the page's stream, whose
	 * diffs a mirror applies; the answer comes back with the mirror's windows, which must equal a whole
	 * state fetched anew.
	 */
	FHttpAnswer PostAction(const nlohmann::json& Action);
	/** Opens the page's stream unless it is open, and applies its events until the mirror holds Revision. */
	void SyncMirror(int64 Revision);

	/** The state as the page receives it. */
	nlohmann::json GetState();
	/** The first widget in the state whose text is Text (depth first); null when none shows it. */
	static nlohmann::json FindNode(const nlohmann::json& State, const std::function<bool(const nlohmann::json&)>& Predicate);
	static nlohmann::json FindNodeByText(const nlohmann::json& State, const std::string& Text);
	static nlohmann::json FindNodeById(const nlohmann::json& State, uint64 Id);

	static FTestHeaders TokenHeaders();
	std::string HostHeader() const;

	FHostEditorWebServer Server;
	static std::string Token;
	/** The page's stream and what it shows. */
	std::unique_ptr<FTestHttpClient> Stream;
	FWebStateMirror Mirror;
	std::string StreamBuffer;
	uint64 StreamId = 0;
};

template<typename T>
T FWebServerTest::RunClient(const std::function<T(int Port)>& Client)
{
	StartServer();
	const int32 Port = Server.GetPort();
	std::future<T> Result = std::async(std::launch::async, [Port, &Client]()
		{ return Client(Port); });
	// The editor's main loop, as the host editor runs it, until the client is done.
	while (Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
	{
		PumpOnce();
	}
	return Result.get();
}
