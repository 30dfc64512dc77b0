#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
// 4.27 reaches both through the AssetRegistry module's forwarding headers, 5.1 from CoreUObject.
#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
#include "AssetRegistry/ARFilter.h"
#include "AssetRegistry/AssetData.h"
#else
#include "ARFilter.h"
#include "AssetData.h"
#endif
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
