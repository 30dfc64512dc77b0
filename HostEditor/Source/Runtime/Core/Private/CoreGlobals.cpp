#include "CoreGlobals.h"
#include "Logging/LogMacros.h"

#include <thread>

PRAGMA_DISABLE_DEPRECATION_WARNINGS
bool GIsRequestingExit = false;
PRAGMA_ENABLE_DEPRECATION_WARNINGS
bool GIsEditor = true;

namespace
{
	// The thread that loads Core is the host's main thread.
	const std::thread::id GameThreadId = std::this_thread::get_id();
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	UE_LOG(LogTemp, Log, TEXT("Engine exit requested (reason: %s)"), ReasonString);
	PRAGMA_DISABLE_DEPRECATION_WARNINGS
	GIsRequestingExit = true;
	PRAGMA_ENABLE_DEPRECATION_WARNINGS
}

void RequestEngineExit(const FString& ReasonString)
{
	RequestEngineExit(*ReasonString);
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GameThreadId;
}
