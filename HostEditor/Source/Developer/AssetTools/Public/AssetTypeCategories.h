// The categories of the Content Browser's "New" menu and of asset types, as bits.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"

namespace EAssetTypeCategories
{
	enum Type
	{
		None = 0,
		Basic = 1 << 0,
		Animation = 1 << 1,
#if ENGINE_MAJOR_VERSION >= 5
		Materials = 1 << 2,
#else
		MaterialsAndTextures = 1 << 2,
#endif
		Sounds = 1 << 3,
		Physics = 1 << 4,
		UI = 1 << 5,
		Misc = 1 << 6,
		Gameplay = 1 << 7,
		Blueprint = 1 << 8,
		Media = 1 << 9,
#if ENGINE_MAJOR_VERSION >= 5
		Textures = 1 << 10,
		// Categories from here on are made at run time.
		FirstUser = 1 << 11,
#else
		FirstUser = 1 << 10,
#endif
		LastUser = 1 << 31,
	};
}
