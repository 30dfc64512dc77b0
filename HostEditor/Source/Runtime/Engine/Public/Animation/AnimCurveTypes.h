// Animation curves as an evaluation blends them.
#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimTypes.h"

/**
 * The curves of an evaluated pose. Host skeletons keep no curve names, so no curve of a subject ever
 * has a place here; the type exists for the signatures that carry curves beside a pose.
 */
struct ENGINE_API FBlendedCurve
{
	/** How many curves hold a value: none, as nothing can be set. */
	int32 Num() const { return 0; }
};
