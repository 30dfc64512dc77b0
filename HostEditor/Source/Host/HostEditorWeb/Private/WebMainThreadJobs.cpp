#include "WebMainThreadJobs.h"

#include "Async/TaskGraphInterfaces.h"

#include <chrono>

namespace
{
	FWebResponse MakeBusyResponse()
	{
		FWebResponse Response;
		Response.Status = 503;
		Response.Body = "{\"error\":\"The editor is busy or shutting down; nothing was done. Try again.\"}";
		return Response;
	}
}

FWebResponse FWebMainThreadJobs::Run(std::function<FWebResponse()> Work, double TimeoutSeconds)
{
	std::shared_ptr<FJob> Job = std::make_shared<FJob>();
	Job->Work = std::move(Work);
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (bShutDown)
		{
			return MakeBusyResponse();
		}
		Pending.push_back(Job);
	}
	std::weak_ptr<FWebMainThreadJobs> WeakSelf = shared_from_this();
	FTaskGraphInterface::Get().QueueTask(ENamedThreads::GameThread, [WeakSelf]()
		{
		if (std::shared_ptr<FWebMainThreadJobs> Self = WeakSelf.lock())
		{
			Self->RunPendingJobs();
		} });

	std::unique_lock<std::mutex> Lock(Mutex);
	const bool bFinishedInTime = JobFinished.wait_for(Lock, std::chrono::duration<double>(TimeoutSeconds), [&Job]()
		{ return Job->bDone || Job->bCancelled; });
	if (!bFinishedInTime && !Job->bStarted)
	{
		Job->bCancelled = true;
	}
	else
	{
		JobFinished.wait(Lock, [&Job]()
			{ return Job->bDone || Job->bCancelled; });
	}
	return Job->bDone ? Job->Response : MakeBusyResponse();
}

void FWebMainThreadJobs::Shutdown()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	bShutDown = true;
	for (const std::shared_ptr<FJob>& Job : Pending)
	{
		if (!Job->bStarted)
		{
			Job->bCancelled = true;
		}
	}
	Pending.clear();
	JobFinished.notify_all();
}

void FWebMainThreadJobs::RunPendingJobs()
{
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
			while (!Pending.empty() && !Job)
			{
				Job = Pending.front();
				Pending.pop_front();
				if (Job->bCancelled)
				{
					Job.reset();
				}
			}
			if (!Job)
			{
				break;
			}
			Job->bStarted = true;
		}
		FWebResponse Response = Job->Work();
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Job->Response = std::move(Response);
			Job->bDone = true;
		}
		JobFinished.notify_all();
	}
	bRunning = false;
}
