// Work that runs on a thread of its own, created with FRunnableThread::Create.
#pragma once

#include "CoreTypes.h"

class CORE_API FRunnable
{
public:
	/** Runs on the new thread before Run; false ends the thread without running. */
	virtual bool Init()
	{
		return true;
	}
	virtual uint32 Run() = 0;
	/** Called from another thread to ask Run to return early. */
	virtual void Stop() {}
	/** Runs on the thread after Run returns. */
	virtual void Exit() {}
	virtual class FSingleThreadRunnable* GetSingleThreadInterface()
	{
		return nullptr;
	}
	virtual ~FRunnable() {}
};
