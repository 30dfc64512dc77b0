#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTime
{
	/** Seconds from a fixed point of a steady clock. */
	static double Seconds();
};
