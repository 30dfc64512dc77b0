// A lock a thread may take again while it holds it, as the engine's critical sections are on every platform.
#pragma once

#include "CoreTypes.h"

#include <mutex>

class FCriticalSection
{
public:
	FCriticalSection() = default;
	FCriticalSection(const FCriticalSection&) = delete;
	FCriticalSection& operator=(const FCriticalSection&) = delete;

	FORCEINLINE void Lock()
	{
		Mutex.lock();
	}
	FORCEINLINE bool TryLock()
	{
		return Mutex.try_lock();
	}
	FORCEINLINE void Unlock()
	{
		Mutex.unlock();
	}

private:
	std::recursive_mutex Mutex;
};
