#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FOutputDeviceRedirector;

/** The global log. */
extern CORE_API FOutputDeviceRedirector* GLog;

/** Set when the editor is on its way out; modules shutting down then leave other modules alone. */
UE_DEPRECATED(4.24, "Please use IsEngineExitRequested()/RequestEngineExit(const FString&)")
extern CORE_API bool GIsRequestingExit;
extern CORE_API bool GIsEditor;

FORCEINLINE bool IsEngineExitRequested()
{
	PRAGMA_DISABLE_DEPRECATION_WARNINGS
	return GIsRequestingExit;
	PRAGMA_ENABLE_DEPRECATION_WARNINGS
}

CORE_API void RequestEngineExit(const TCHAR* ReasonString);
CORE_API void RequestEngineExit(const FString& ReasonString);

/** True on the thread that started the host (the game and user-interface thread). */
CORE_API bool IsInGameThread();
