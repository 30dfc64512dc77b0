// The host editor's windows in a browser on this machine: a small HTTP server on the loopback address
// that serves the front end's files, the open windows' widget trees as JSON (pushed to the page as they
// change), and takes the user's clicks and keys back into the Slate application's input routing.
//
// Only the main thread touches widgets: the server's thread hands every request to it through the task
// graph and sends the answer when it is done.
#pragma once

#include "CoreMinimal.h"
#include "WebHttpMessages.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/**
 * Events another part of the editor makes as they happen (the Viewport's skeletons and poses), sent to
 * the pages that follow Topic. WaitForEvents runs on a thread of the server's: it waits up to the timeout
 * for events after the cursor (0: all there are now), appends them as (name, data) pairs and moves the
 * cursor; false once there are no more. With the cursor at 0 it gives everything a page needs to start
 * from, which pages that subscribe later are sent first.
 */
struct FHostEditorWebEventStream
{
	FString Topic;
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
	/** An action's body, however it is framed. */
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

	/** From a request's first byte to the end of its header lines; a client that takes longer is answered 408 and closed. */
	double HeaderTimeoutSeconds = 10.0;
	/** From the end of a request's header lines to the end of its body. */
	double BodyTimeoutSeconds = 30.0;
	/** A kept-alive connection with no request under way is closed after this. */
	double IdleTimeoutSeconds = 60.0;
	/** The request line and header lines together (431 past it). */
	int32 MaxHeaderBytes = 16 * 1024;
	/** Header lines of one request (431 past it). */
	int32 MaxHeaderCount = 64;
	/** Open connections; past it a new one takes the place of the one whose request has waited longest for its client. */
	int32 MaxConnections = 256;
	int32 ListenBacklog = 128;
	/** While a page follows the state, how often the windows are looked at for changes made without an action. */
	double RefreshIntervalSeconds = 0.1;
	/** Answers go out at once rather than after the client's delayed acknowledgement; off only to measure what that costs. */
	bool bTcpNoDelay = true;
	TArray<FHostEditorWebEventStream> EventStreams;
};

class FHostEditorWebServerImpl;

class HOSTEDITORWEB_API FHostEditorWebServer
{
public:
	using FRouteHandler = std::function<FWebResponse(const FWebHttpRequest& Request)>;

	FHostEditorWebServer();
	~FHostEditorWebServer();
	FHostEditorWebServer(const FHostEditorWebServer&) = delete;
	FHostEditorWebServer& operator=(const FHostEditorWebServer&) = delete;

	/** Every kind of widget node the state describes; the page's WidgetKind type names the same. */
	static TArray<FString> GetWidgetKinds();

	/**
	 * Before Start: answers Method requests for Path on the main thread, after the token, Host and Origin
	 * checks. Their bodies are refused (413) past MaxBodyBytes however they are framed.
	 */
	void AddRoute(const FString& Method, const FString& Path, int64 MaxBodyBytes, FRouteHandler Handler);

	/** Binds 127.0.0.1 only and starts serving on a thread of its own. False, with the reason, when it cannot. */
	bool Start(const FHostEditorWebServerSettings& Settings, FText& OutError);
	int32 GetPort() const;
	FString GetToken() const;
	/** "http://127.0.0.1:<port>/?token=<token>" */
	FString GetUrl() const;
	bool IsRunning() const;
	/** Answers the waiting requests "editor busy" and joins the server thread. Call on the main thread. */
	void Stop();

	/**
	 * Any thread: sends Data (one JSON document) as the event "<Topic>.<Name>" to every page subscribed to
	 * Topic. The newest of each name replaces one a slow page has not been sent yet, and is kept for pages
	 * that subscribe later, which are sent it first. Topic and name: 1 to 32 of a-z, 0-9, '_' and '-'.
	 */
	void Publish(const FString& Topic, const FString& Name, std::string Data);
	/** Drops the kept event of that name: pages that subscribe later are not sent it. */
	void Forget(const FString& Topic, const FString& Name);
	/** Whether any page follows Topic now. */
	bool HasSubscribers(const FString& Topic) const;

private:
	std::unique_ptr<FHostEditorWebServerImpl> Impl;
	struct FPendingRoute
	{
		std::string Method;
		std::string Path;
		int64 MaxBodyBytes;
		FRouteHandler Handler;
	};
	TArray<FPendingRoute> PendingRoutes;
};
