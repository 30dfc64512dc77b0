#pragma once

#include "CoreTypes.h"

#include <condition_variable>
#include <memory>
#include <mutex>

namespace FutureInternals
{
	template <typename ResultType>
	struct TState
	{
		std::mutex Mutex;
		std::condition_variable Ready;
		bool bComplete = false;
		std::unique_ptr<ResultType> Result;
	};
	template <>
	struct TState<void>
	{
		std::mutex Mutex;
		std::condition_variable Ready;
		bool bComplete = false;
	};
}

/** The result of an asynchronous call; dropping it neither waits nor cancels. */
template <typename ResultType>
class TFuture
{
public:
	TFuture() = default;
	explicit TFuture(std::shared_ptr<FutureInternals::TState<ResultType>> InState)
		: State(InState)
	{
	}
	bool IsValid() const { return State != nullptr; }
	bool IsReady() const
	{
		std::lock_guard<std::mutex> Lock(State->Mutex);
		return State->bComplete;
	}
	void Wait() const
	{
		std::unique_lock<std::mutex> Lock(State->Mutex);
		State->Ready.wait(Lock, [this] { return State->bComplete; });
	}
	const ResultType& Get() const
	{
		Wait();
		return *State->Result;
	}

private:
	std::shared_ptr<FutureInternals::TState<ResultType>> State;
};

template <>
class TFuture<void>
{
public:
	TFuture() = default;
	explicit TFuture(std::shared_ptr<FutureInternals::TState<void>> InState)
		: State(InState)
	{
	}
	bool IsValid() const { return State != nullptr; }
	bool IsReady() const
	{
		std::lock_guard<std::mutex> Lock(State->Mutex);
		return State->bComplete;
	}
	void Wait() const
	{
		std::unique_lock<std::mutex> Lock(State->Mutex);
		State->Ready.wait(Lock, [this] { return State->bComplete; });
	}
	void Get() const { Wait(); }

private:
	std::shared_ptr<FutureInternals::TState<void>> State;
};
