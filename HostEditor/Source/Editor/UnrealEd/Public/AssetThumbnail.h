// Of the engine's asset thumbnails, only the label an asset view shows: the asset picker reads it.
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
