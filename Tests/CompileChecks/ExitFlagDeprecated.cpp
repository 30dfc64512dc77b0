// Module: VexorLiveLinkEditor
// Fails in: both
// Error: GIsRequestingExit.*is deprecated
// Both lines deprecate the exit flag (since 4.24) in favour of IsEngineExitRequested.
#include "CoreGlobals.h"
#include "CoreMinimal.h"

bool ShouldLeaveOtherModulesAlone()
{
#if WRONG
	return GIsRequestingExit;
#else
	return IsEngineExitRequested();
#endif
}
