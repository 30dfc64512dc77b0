#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

#include <memory>

class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	FAssetRegistryModule();
	virtual ~FAssetRegistryModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual IAssetRegistry& Get() const;

	/** The engine's way for editors to announce a new asset; does nothing while the module is unloaded. */
	static void AssetCreated(UObject* NewAsset);
	static void AssetDeleted(UObject* DeletedAsset);

private:
	std::unique_ptr<IAssetRegistry> AssetRegistry;
};
