#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/ARFilter.h"
#include "AssetThumbnail.h"
#include "ContentBrowserDelegates.h"

class SWidget;

namespace EAssetViewType
{
	enum Type
	{
		Tile,
		List,
		Column,
		Custom,
		MAX
	};
}

/** How an asset picker behaves. */
struct FAssetPickerConfig
{
	/** Which assets are listed. */
	FARFilter Filter;
	FOnAssetSelected OnAssetSelected;
	/** Heads the list with an empty entry, which picks "no asset". */
	bool bAllowNullSelection = false;
	EThumbnailLabel::Type ThumbnailLabel = EThumbnailLabel::ClassName;
	EAssetViewType::Type InitialAssetViewType = EAssetViewType::Tile;
};

class IContentBrowserSingleton
{
public:
	virtual ~IContentBrowserSingleton() {}

	/** A list of the registry's assets that pass the config's filter, sorted by name. */
	virtual TSharedRef<SWidget> CreateAssetPicker(const FAssetPickerConfig& AssetPickerConfig) = 0;
};
