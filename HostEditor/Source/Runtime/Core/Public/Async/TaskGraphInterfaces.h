// The host's task graph: tasks for the game (main) thread wait in a queue that the host pumps.
#pragma once

#include "CoreTypes.h"

#include <functional>

namespace ENamedThreads
{
	enum Type : int32
	{
		UnusedAnchor = -1,
		RHIThread,
		AudioThread,
		GameThread,
		ActualRenderingThread,
		AnyThread = 0xff,
		GameThread_Local = GameThread,
	};
}

class CORE_API FTaskGraphInterface
{
public:
	static FTaskGraphInterface& Get();

	/** Queues a task on a named thread; only the game thread is served by this host. */
	void QueueTask(ENamedThreads::Type Thread, std::function<void()> Task);
	/**
	 * Blocks until a task is queued for the thread or the timeout passes, so that a host's main loop
	 * sleeps while other threads have nothing for it. True when a task is waiting.
	 */
	bool WaitForQueuedTasks(ENamedThreads::Type Thread, double TimeoutSeconds);
	/** Runs queued tasks of the thread, including ones they queue, until none is left. */
	void ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread);
	int32 GetNumQueuedTasks(ENamedThreads::Type Thread) const;
	/** Drops every queued task without running it (a host shutting down). */
	void DiscardQueuedTasks(ENamedThreads::Type Thread);
};
