// A thread that runs one FRunnable: Init, Run, then Exit.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/PlatformAffinity.h"
#include "Runtime/Launch/Resources/Version.h"

class FRunnable;

class CORE_API FRunnableThread
{
public:
	/**
	 * Starts a thread that runs the runnable; null when the thread cannot be created. The runnable must
	 * outlive the thread object. Deleting the thread object stops the runnable and waits for it.
	 */
	static FRunnableThread* Create(
		class FRunnable* InRunnable,
		const TCHAR* ThreadName,
		uint32 InStackSize = 0,
		EThreadPriority InThreadPri = TPri_Normal,
		uint64 InThreadAffinityMask = FPlatformAffinity::GetNoAffinityMask(),
		EThreadCreateFlags InCreateFlags = EThreadCreateFlags::None);

	virtual void SetThreadPriority(EThreadPriority NewPriority) = 0;
#if ENGINE_MAJOR_VERSION >= 5
	virtual bool SetThreadAffinity(const struct FThreadAffinity& Affinity)
	{
		return false;
	}
#endif
	virtual void Suspend(bool bShouldPause = true) = 0;
	/** Calls the runnable's Stop and, when asked to, waits for the thread to end. */
	virtual bool Kill(bool bShouldWait = true) = 0;
	virtual void WaitForCompletion() = 0;

	uint32 GetThreadID() const
	{
		return ThreadID;
	}
	const FString& GetThreadName() const
	{
		return ThreadName;
	}
	EThreadPriority GetThreadPriority() const
	{
		return ThreadPriority;
	}

	FRunnableThread();
	virtual ~FRunnableThread();

protected:
	virtual bool CreateInternal(FRunnable* InRunnable, const TCHAR* InThreadName,
		uint32 InStackSize = 0,
		EThreadPriority InThreadPri = TPri_Normal, uint64 InThreadAffinityMask = 0,
		EThreadCreateFlags InCreateFlags = EThreadCreateFlags::None) = 0;

	FString ThreadName;
	FRunnable* Runnable;
	uint64 ThreadAffinityMask;
	EThreadPriority ThreadPriority;
	uint32 ThreadID;
};
