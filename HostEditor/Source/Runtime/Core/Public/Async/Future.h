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

namespace FutureInternals
{
	/** What every future offers, whatever its result type. */
	template <typename ResultType>
	class TFutureBase
	{
	public:
		TFutureBase() = default;
		explicit TFutureBase(std::shared_ptr<TState<ResultType>> InState)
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

	protected:
		std::shared_ptr<TState<ResultType>> State;
	};
}

/** The result of an asynchronous call; dropping it neither waits nor cancels. */
template <typename ResultType>
class TFuture : public FutureInternals::TFutureBase<ResultType>
{
public:
	using FutureInternals::TFutureBase<ResultType>::TFutureBase;
	const ResultType& Get() const
	{
		this->Wait();
		return *this->State->Result;
	}
};

template <>
class TFuture<void> : public FutureInternals::TFutureBase<void>
{
public:
	using FutureInternals::TFutureBase<void>::TFutureBase;
	void Get() const { Wait(); }
};
