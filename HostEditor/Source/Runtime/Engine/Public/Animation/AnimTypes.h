// Types shared by the animation runtime. The host has only what its pose types name.
#pragma once

#include "CoreMinimal.h"

/**
 * The allocator of poses and curves evaluated in a frame. The engine's takes their memory from the
 * thread's memory stack; the host's arrays have no allocator parameter, so this only names the kind.
 */
struct FAnimStackAllocator
{
};
