#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class FOutputDeviceRedirector;

/** The global log. */
extern CORE_API FOutputDeviceRedirector* GLog;

/** Set when the editor is on its way out; modules shutting down then leave other modules alone. */
extern CORE_API bool GIsRequestingExit;
extern CORE_API bool GIsEditor;

CORE_API bool IsEngineExitRequested();
CORE_API void RequestEngineExit(const TCHAR* ReasonString);
CORE_API void RequestEngineExit(const FString& ReasonString);

/** True on the thread that started the host (the game and user-interface thread). */
CORE_API bool IsInGameThread();
