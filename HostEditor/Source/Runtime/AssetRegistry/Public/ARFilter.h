// The AssetRegistry module's old path of FARFilter; the type lives in CoreUObject's "AssetRegistry/ARFilter.h".
#pragma once

#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
// Deprecated in 5.1, where the engine warns on every include.
#warning "#include AssetRegistry/ARFilter.h instead of ARFilter.h"
#endif

#include "AssetRegistry/ARFilter.h"
