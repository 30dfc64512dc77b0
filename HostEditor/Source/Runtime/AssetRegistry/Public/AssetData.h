// The AssetRegistry module's old path of FAssetData; the type lives in CoreUObject's "AssetRegistry/AssetData.h".
#pragma once

#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
// Deprecated in 5.1, where the engine warns on every include.
#warning "#include AssetRegistry/AssetData.h instead of AssetData.h"
#endif

#include "AssetRegistry/AssetData.h"
