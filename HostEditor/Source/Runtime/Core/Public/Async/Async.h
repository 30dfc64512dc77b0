#pragma once

#include "CoreTypes.h"
#include "Async/Future.h"
#include "Async/TaskGraphInterfaces.h"
#include "Templates/UnrealTemplate.h"

#include <thread>
#include <type_traits>

enum class EAsyncExecution
{
	TaskGraph,
	TaskGraphMainThread,
	Thread,
	ThreadIfForkSafe,
	ThreadPool,
	LargeThreadPool
};

namespace AsyncInternals
{
	template <typename ResultType, typename CallableType>
	void Run(FutureInternals::TState<ResultType>& State, CallableType& Callable)
	{
		std::unique_ptr<ResultType> Result(new ResultType(Callable()));
		std::lock_guard<std::mutex> Lock(State.Mutex);
		State.Result = std::move(Result);
		State.bComplete = true;
		State.Ready.notify_all();
	}
	template <typename CallableType>
	void Run(FutureInternals::TState<void>& State, CallableType& Callable)
	{
		Callable();
		std::lock_guard<std::mutex> Lock(State.Mutex);
		State.bComplete = true;
		State.Ready.notify_all();
	}
}

/**
 * Runs a callable asynchronously. TaskGraphMainThread queues it on the game thread's task queue,
 * which the host runs from its main loop; every other kind runs it on a thread of its own.
 */
template <typename CallableType>
auto Async(EAsyncExecution Execution, CallableType&& Callable) -> TFuture<decltype(Callable())>
{
	typedef decltype(Callable()) ResultType;
	std::shared_ptr<FutureInternals::TState<ResultType>> State = std::make_shared<FutureInternals::TState<ResultType>>();
	std::shared_ptr<typename std::decay<CallableType>::type> Task = std::make_shared<typename std::decay<CallableType>::type>(Forward<CallableType>(Callable));
	auto Runner = [State, Task]() { AsyncInternals::Run(*State, *Task); };
	if (Execution == EAsyncExecution::TaskGraphMainThread)
	{
		FTaskGraphInterface::Get().QueueTask(ENamedThreads::GameThread, Runner);
	}
	else
	{
		std::thread(Runner).detach();
	}
	return TFuture<ResultType>(State);
}

/** Queues a callable on the game thread. */
template <typename CallableType>
void AsyncTask(ENamedThreads::Type Thread, CallableType&& Callable)
{
	FTaskGraphInterface::Get().QueueTask(Thread, std::function<void()>(Forward<CallableType>(Callable)));
}
