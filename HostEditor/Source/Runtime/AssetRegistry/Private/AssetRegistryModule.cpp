#include "AssetRegistry/AssetRegistryModule.h"

#include "AssetRegistryImpl.h"
#include "Modules/ModuleManager.h"

namespace
{
	FAssetRegistryModule* LoadedModule = nullptr;
}

FAssetRegistryModule::FAssetRegistryModule() = default;
FAssetRegistryModule::~FAssetRegistryModule() = default;

void FAssetRegistryModule::StartupModule()
{
	AssetRegistry.reset(new FAssetRegistryImpl());
	LoadedModule = this;
}

void FAssetRegistryModule::ShutdownModule()
{
	if (LoadedModule == this)
	{
		LoadedModule = nullptr;
	}
	AssetRegistry.reset();
}

IAssetRegistry& FAssetRegistryModule::Get() const
{
	check(AssetRegistry);
	return *AssetRegistry;
}

void FAssetRegistryModule::AssetCreated(UObject* NewAsset)
{
	if (IAssetRegistry* Registry = IAssetRegistry::Get())
	{
		Registry->AssetCreated(NewAsset);
	}
}

void FAssetRegistryModule::AssetDeleted(UObject* DeletedAsset)
{
	if (IAssetRegistry* Registry = IAssetRegistry::Get())
	{
		Registry->AssetDeleted(DeletedAsset);
	}
}

IAssetRegistry* IAssetRegistry::Get()
{
	return LoadedModule ? &LoadedModule->Get() : nullptr;
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
