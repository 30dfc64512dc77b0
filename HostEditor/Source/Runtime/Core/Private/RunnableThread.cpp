#include "HAL/RunnableThread.h"

#include "HAL/Runnable.h"

#include <atomic>
#include <pthread.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{
	/** A thread of the operating system, started at creation and joined before the object goes. */
	class FRunnableThreadPThread final : public FRunnableThread
	{
	public:
		virtual ~FRunnableThreadPThread() override
		{
			// The engine's threads stop and join when deleted, so that the runnable may be deleted next.
			Kill(true);
		}

		virtual void SetThreadPriority(EThreadPriority NewPriority) override
		{
			ThreadPriority = NewPriority;
		}

		virtual void Suspend(bool bShouldPause) override
		{
			// Suspending a thread from outside is not something the host's users need; the engine's
			// Linux threads do not support it either.
		}

		virtual bool Kill(bool bShouldWait) override
		{
			if (Runnable)
			{
				Runnable->Stop();
			}
			if (bShouldWait)
			{
				WaitForCompletion();
			}
			return true;
		}

		virtual void WaitForCompletion() override
		{
			if (Thread.joinable() && Thread.get_id() != std::this_thread::get_id())
			{
				Thread.join();
			}
		}

	protected:
		virtual bool CreateInternal(FRunnable* InRunnable, const TCHAR* InThreadName, uint32 InStackSize, EThreadPriority InThreadPri, uint64 InThreadAffinityMask, EThreadCreateFlags InCreateFlags) override
		{
			Runnable = InRunnable;
			ThreadName = InThreadName ? InThreadName : TEXT("Unnamed");
			ThreadPriority = InThreadPri;
			ThreadAffinityMask = InThreadAffinityMask;
			std::atomic<uint32> StartedId{ 0 };
			std::atomic<bool> bStarted{ false };
			Thread = std::thread([this, &StartedId, &bStarted]()
				{
					StartedId = uint32(syscall(SYS_gettid));
					// The name is cut to the 15 characters Linux keeps.
					pthread_setname_np(pthread_self(), TCHAR_TO_UTF8(*ThreadName.Left(15)));
					bStarted = true;
					if (Runnable->Init())
					{
						Runnable->Run();
						Runnable->Exit();
					} });
			// Create returns once the thread runs, as the engine's does, so its id is known.
			while (!bStarted)
			{
				std::this_thread::yield();
			}
			ThreadID = StartedId;
			return true;
		}

	private:
		std::thread Thread;
	};
}

FRunnableThread::FRunnableThread()
	: Runnable(nullptr)
	, ThreadAffinityMask(0)
	, ThreadPriority(TPri_Normal)
	, ThreadID(0)
{
}

FRunnableThread::~FRunnableThread() = default;

FRunnableThread* FRunnableThread::Create(FRunnable* InRunnable, const TCHAR* ThreadName, uint32 InStackSize, EThreadPriority InThreadPri, uint64 InThreadAffinityMask, EThreadCreateFlags InCreateFlags)
{
	if (!InRunnable)
	{
		return nullptr;
	}
	FRunnableThread* Thread = new FRunnableThreadPThread();
	if (!Thread->CreateInternal(InRunnable, ThreadName, InStackSize, InThreadPri, InThreadAffinityMask, InCreateFlags))
	{
		delete Thread;
		return nullptr;
	}
	return Thread;
}
