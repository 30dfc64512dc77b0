// Work that the server's thread needs done on the main thread, where widgets live. One job runs at a
// time, even when a job pumps the main thread's queue and so meets the next request's task there: an
// action never starts inside another. Nobody waits for a job: its answer is handed on when it is done.
#pragma once

#include "WebEditorApi.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class FWebMainThreadJobs : public std::enable_shared_from_this<FWebMainThreadJobs>
{
public:
	using FDone = std::function<void(FWebResponse&& Response)>;

	/**
	 * Runs Work on the main thread, then Done with its response there. A job the main thread has not
	 * started within the timeout is dropped unrun and Done is told 503 (by whoever calls DropExpired),
	 * so that a busy editor never applies an action the client was told failed.
	 */
	void Post(std::function<FWebResponse()> Work, double TimeoutSeconds, FDone Done);
	/** Any thread: answers the jobs not started by their deadline with 503 and drops them. */
	void DropExpired();
	/** Answers every job not yet started with 503 and refuses new ones. */
	void Shutdown();

	static FWebResponse MakeBusyResponse();

private:
	using FClock = std::chrono::steady_clock;

	struct FJob
	{
		std::function<FWebResponse()> Work;
		FDone Done;
		FClock::time_point Deadline;
	};

	/** On the main thread: runs the waiting jobs in order, unless a job further up the stack is running them. */
	void RunPendingJobs();

	std::mutex Mutex;
	std::deque<std::shared_ptr<FJob>> Pending;
	bool bShutDown = false;
	/** Touched on the main thread only. */
	bool bRunning = false;
};
