#include "CoreGlobals.h"
#include "Logging/LogMacros.h"

#include <thread>

bool GIsRequestingExit = false;
bool GIsEditor = true;

namespace
{
	// The thread that loads Core is the host's main thread.
	const std::thread::id GameThreadId = std::this_thread::get_id();
}

bool IsEngineExitRequested()
{
	return GIsRequestingExit;
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	UE_LOG(LogTemp, Log, TEXT("Engine exit requested (reason: %s)"), ReasonString);
	GIsRequestingExit = true;
}

void RequestEngineExit(const FString& ReasonString)
{
	RequestEngineExit(*ReasonString);
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GameThreadId;
}
