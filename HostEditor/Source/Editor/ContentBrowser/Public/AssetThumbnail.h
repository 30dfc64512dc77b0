// The engine keeps this in its UnrealEd module; the host has no UnrealEd, and only the asset
// picker reads it.
#pragma once

/** What an asset view shows next to each asset's name. */
namespace EThumbnailLabel
{
	enum Type
	{
		ClassName,
		AssetName,
		NoLabel,
	};
}
