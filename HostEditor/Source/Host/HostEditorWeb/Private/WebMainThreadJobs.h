// Work that the server's threads need done on the main thread, where widgets live. One job runs at a
// time, even when a job pumps the main thread's queue and so meets the next request's task there: an
// action never starts inside another.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

/**
 * With its character set named, the HTTP library leaves JSON uncompressed: the page is on this machine,
 * and compressing a long list's state for every keystroke took far longer than sending it.
 */
constexpr const char* WebJsonContentType = "application/json; charset=utf-8";

struct FWebResponse
{
	int Status = 200;
	std::string Body;
	std::string ContentType = WebJsonContentType;
};

class FWebMainThreadJobs : public std::enable_shared_from_this<FWebMainThreadJobs>
{
public:
	/**
	 * Runs Work on the main thread and returns its response. A job the main thread has not started within
	 * the timeout is dropped unrun and answered 503, so that a busy editor never applies an action the
	 * client was told failed; a job that has started is always waited for.
	 */
	FWebResponse Run(std::function<FWebResponse()> Work, double TimeoutSeconds);
	/** Drops every job not yet started (answered 503) and refuses new ones. */
	void Shutdown();

private:
	struct FJob
	{
		std::function<FWebResponse()> Work;
		FWebResponse Response;
		bool bStarted = false;
		bool bDone = false;
		bool bCancelled = false;
	};

	/** On the main thread: runs the waiting jobs in order, unless a job further up the stack is running them. */
	void RunPendingJobs();

	std::mutex Mutex;
	std::condition_variable JobFinished;
	std::deque<std::shared_ptr<FJob>> Pending;
	bool bShutDown = false;
	/** Touched on the main thread only. */
	bool bRunning = false;
};
