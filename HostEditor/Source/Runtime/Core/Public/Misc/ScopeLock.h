// Holds a critical section for the life of a scope.
#pragma once

#include "CoreTypes.h"
#include "HAL/CriticalSection.h"
#include "Misc/AssertionMacros.h"

class FScopeLock
{
public:
	FScopeLock(FCriticalSection* InSynchObject)
		: SynchObject(InSynchObject)
	{
		check(SynchObject);
		SynchObject->Lock();
	}
	~FScopeLock()
	{
		Unlock();
	}
	void Unlock()
	{
		if (SynchObject)
		{
			SynchObject->Unlock();
			SynchObject = nullptr;
		}
	}

private:
	FScopeLock();
	FScopeLock(const FScopeLock& InScopeLock);
	FScopeLock& operator=(FScopeLock& InScopeLock)
	{
		return *this;
	}

	FCriticalSection* SynchObject;
};
