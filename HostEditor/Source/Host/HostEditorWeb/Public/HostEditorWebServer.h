// The host editor's windows in a browser on this machine: a small HTTP server on the loopback address
// that serves the front end's files, the open windows' widget trees as JSON, and takes the user's clicks
// and keys back into the Slate application's input routing.
//
// Only the main thread touches widgets: the server's threads hand every request to it through the task
// graph and wait for the answer.
#pragma once

#include "CoreMinimal.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/**
 * Events a page follows as they happen (server-sent events, GET at Path). WaitForEvents runs on a server
 * thread: it waits up to the timeout for events after the cursor (0 for a new reader), appends them as
 * (event name, data) pairs and moves the cursor; false once the stream has ended.
 */
struct FHostEditorWebEventStream
{
	FString Path;
	std::function<bool(uint64& InOutCursor, double TimeoutSeconds, std::vector<std::pair<std::string, std::string>>& OutEvents)> WaitForEvents;
};

struct FHostEditorWebServerSettings
{
	/** 0: any free port. */
	int32 Port = 0;
	/** The built front end; empty serves the API alone. */
	FString StaticFilesDir;
	/** Empty: a new random one for this run. */
	FString Token;
	int64 MaxRequestBodyBytes = 64 * 1024;
	/** How long a request waits for the main thread before it is answered "editor busy". */
	double MainThreadTimeoutSeconds = 10.0;
	/** The editor's window titles in the order its layout shows them; the page lays its windows out so. */
	TArray<FString> WindowOrder;
	/**
	 * Where the page's arrangement of the windows (pane sizes, a maximized window) is kept, as JSON text:
	 * read for a page's first state, written when the user changes it. Unbound: nothing is kept.
	 */
	std::function<std::string()> LoadPageLayout;
	std::function<bool(const std::string& LayoutJson)> SavePageLayout;
	/**
	 * Model files chosen or dropped in the page arrive in pieces small enough for actions, are kept in
	 * UploadDirectory under a safe name, up to MaxUploadBytes, and go to ImportUploadedFile. Empty or
	 * unbound: uploads are refused.
	 */
	FString UploadDirectory;
	int64 MaxUploadBytes = 64 * 1024 * 1024;
	std::function<bool(const FString& Filename, FString& OutError)> ImportUploadedFile;
	TArray<FHostEditorWebEventStream> EventStreams;
	/** Readers one event stream serves at once; each holds one of the server's threads while it is open. */
	int32 MaxReadersPerEventStream = 2;
};

class FHostEditorWebServerImpl;

class HOSTEDITORWEB_API FHostEditorWebServer
{
public:
	FHostEditorWebServer();
	~FHostEditorWebServer();
	FHostEditorWebServer(const FHostEditorWebServer&) = delete;
	FHostEditorWebServer& operator=(const FHostEditorWebServer&) = delete;

	/** Every kind of widget node the state describes; the page's WidgetKind type names the same. */
	static TArray<FString> GetWidgetKinds();

	/** Binds 127.0.0.1 only and starts serving on a thread of its own. False, with the reason, when it cannot. */
	bool Start(const FHostEditorWebServerSettings& Settings, FText& OutError);
	int32 GetPort() const;
	FString GetToken() const;
	/** "http://127.0.0.1:<port>/?token=<token>" */
	FString GetUrl() const;
	bool IsRunning() const;
	/** Answers the waiting requests "editor busy" and joins the server thread. Call on the main thread. */
	void Stop();

private:
	std::unique_ptr<FHostEditorWebServerImpl> Impl;
};
