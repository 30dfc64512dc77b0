// Engine line 4's path of FAssetData; line 5 moved it to "AssetRegistry/AssetData.h".
#pragma once

#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION >= 5
#error "Engine line 5 has FAssetData in \"AssetRegistry/AssetData.h\""
#endif

#include "AssetRegistry/AssetData.h"
