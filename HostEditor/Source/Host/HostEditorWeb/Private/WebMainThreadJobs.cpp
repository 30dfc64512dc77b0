/*
 * Holds jobs in one queue under a mutex. Post adds a job and queues a game-thread task that drains
 * the queue. DropExpired and Shutdown take jobs out from any thread and answer them busy. Every
 * removal from Pending happens under the lock, and a job refused at Post is never queued, so Done
 * is called once per job.
 */
#include "WebMainThreadJobs.h"

#include "Async/TaskGraphInterfaces.h"

#include <vector>

FWebResponse FWebMainThreadJobs::MakeBusyResponse()
{
	FWebResponse Response;
	Response.Status = 503;
	Response.Body = "{\"error\":\"The editor is busy or shutting down; nothing was done. Try again.\"}";
	return Response;
}

void FWebMainThreadJobs::Post(std::function<FWebResponse()> Work, double TimeoutSeconds, FDone Done)
{
	std::shared_ptr<FJob> Job = std::make_shared<FJob>();
	Job->Work = std::move(Work);
	Job->Done = std::move(Done);
	Job->Deadline = FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(TimeoutSeconds));
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// After Shutdown nothing is queued; Job is still held, so it is answered 503 below,
		// outside the lock.
		if (!bShutDown)
		{
			Pending.push_back(Job);
			Job.reset();
		}
	}
	if (Job)
	{
		Job->Done(MakeBusyResponse());
		return;
	}
	// shared_from_this needs this object to be owned by a std::shared_ptr. The task holds only a
	// weak pointer, so a queue destroyed before the task runs is never touched. Each post queues
	// one task; a task that finds the queue already emptied does nothing.
	std::weak_ptr<FWebMainThreadJobs> WeakSelf = shared_from_this();
	FTaskGraphInterface::Get().QueueTask(ENamedThreads::GameThread, [WeakSelf]()
		{
		if (std::shared_ptr<FWebMainThreadJobs> Self = WeakSelf.lock())
		{
			Self->RunPendingJobs();
		} });
}

void FWebMainThreadJobs::DropExpired()
{
	std::vector<std::shared_ptr<FJob>> Expired;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		const FClock::time_point Now = FClock::now();
		for (auto It = Pending.begin(); It != Pending.end();)
		{
			if ((*It)->Deadline <= Now)
			{
				Expired.push_back(*It);
				It = Pending.erase(It);
			}
			else
			{
				++It;
			}
		}
	}
	// Done runs after the lock is released, so it may post again without deadlocking.
	for (const std::shared_ptr<FJob>& Job : Expired)
	{
		Job->Done(MakeBusyResponse());
	}
}

void FWebMainThreadJobs::Shutdown()
{
	std::deque<std::shared_ptr<FJob>> Dropped;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bShutDown = true;
		Dropped.swap(Pending);
	}
	for (const std::shared_ptr<FJob>& Job : Dropped)
	{
		Job->Done(MakeBusyResponse());
	}
}

void FWebMainThreadJobs::RunPendingJobs()
{
	// When a job's Work pumps the game thread, another queued task can arrive here. Returning
	// leaves its jobs to the loop further up the stack, which keeps taking them from the front.
	if (bRunning)
	{
		return;
	}
	bRunning = true;
	for (;;)
	{
		std::shared_ptr<FJob> Job;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (Pending.empty())
			{
				break;
			}
			Job = Pending.front();
			Pending.pop_front();
		}
		// Work and Done run unlocked, so other threads can post or drop jobs meanwhile.
		FWebResponse Response = Job->Work();
		Job->Done(std::move(Response));
	}
	bRunning = false;
}
