#include "Async/TaskGraphInterfaces.h"
#include "Templates/UnrealTemplate.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace
{
	struct FGameThreadQueue
	{
		std::mutex Mutex;
		std::condition_variable TaskQueued;
		std::deque<std::function<void()>> Tasks;
	};

	FGameThreadQueue& GetQueue()
	{
		static FGameThreadQueue* Queue = new FGameThreadQueue();
		return *Queue;
	}
}

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Singleton;
	return Singleton;
}

void FTaskGraphInterface::QueueTask(ENamedThreads::Type Thread, std::function<void()> Task)
{
	check(Thread == ENamedThreads::GameThread);
	FGameThreadQueue& Queue = GetQueue();
	{
		std::lock_guard<std::mutex> Lock(Queue.Mutex);
		Queue.Tasks.push_back(MoveTemp(Task));
	}
	Queue.TaskQueued.notify_all();
}

bool FTaskGraphInterface::WaitForQueuedTasks(ENamedThreads::Type Thread, double TimeoutSeconds)
{
	check(Thread == ENamedThreads::GameThread);
	FGameThreadQueue& Queue = GetQueue();
	std::unique_lock<std::mutex> Lock(Queue.Mutex);
	return Queue.TaskQueued.wait_for(Lock, std::chrono::duration<double>(TimeoutSeconds), [&Queue]() { return !Queue.Tasks.empty(); });
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread)
{
	FGameThreadQueue& Queue = GetQueue();
	for (;;)
	{
		std::function<void()> Task;
		{
			std::lock_guard<std::mutex> Lock(Queue.Mutex);
			if (Queue.Tasks.empty())
			{
				return;
			}
			Task = MoveTemp(Queue.Tasks.front());
			Queue.Tasks.pop_front();
		}
		Task();
	}
}

int32 FTaskGraphInterface::GetNumQueuedTasks(ENamedThreads::Type Thread) const
{
	FGameThreadQueue& Queue = GetQueue();
	std::lock_guard<std::mutex> Lock(Queue.Mutex);
	return int32(Queue.Tasks.size());
}

void FTaskGraphInterface::DiscardQueuedTasks(ENamedThreads::Type Thread)
{
	std::deque<std::function<void()>> Dropped;
	{
		FGameThreadQueue& Queue = GetQueue();
		std::lock_guard<std::mutex> Lock(Queue.Mutex);
		Dropped.swap(Queue.Tasks);
	}
}
