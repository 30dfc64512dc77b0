#pragma once

#include "AssetRegistry/IAssetRegistry.h"

/** The host's registry: the assets announced to it, kept in the order they were announced. */
class FAssetRegistryImpl : public IAssetRegistry
{
public:
	virtual bool GetAssets(const FARFilter& Filter, TArray<FAssetData>& OutAssetData) const override;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const override;
	virtual void AssetCreated(UObject* NewAsset) override;
	virtual void AssetDeleted(UObject* DeletedAsset) override;

private:
	TArray<FAssetData> Assets;
};
