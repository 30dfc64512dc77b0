// The asset registry: what assets exist, found by class without loading them.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "AssetRegistry/ARFilter.h"
#include "AssetRegistry/AssetData.h"

class UObject;

class IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	/** The registry of the loaded "AssetRegistry" module, or null when it is not loaded. */
	static ASSETREGISTRY_API IAssetRegistry* Get();

	/** Appends the registered assets that pass the filter, in the order they were registered. */
	virtual bool GetAssets(const FARFilter& Filter, TArray<FAssetData>& OutAssetData) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;

	/** Registers an asset the host has just created or loaded; the registry lists only these. */
	virtual void AssetCreated(UObject* NewAsset) = 0;
	/** Forgets a deleted asset. */
	virtual void AssetDeleted(UObject* DeletedAsset) = 0;
};
