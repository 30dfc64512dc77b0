// Copyright Vexor Live Link developers.

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "VexorLiveLinkRemapAssetDetailCustomization.h"
#include "VexorLiveLinkRetargetAsset.h"

/** Registers the retarget asset's details customization for as long as the module is started. */
class FVexorLiveLinkEditorModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		FPropertyEditorModule& PropertyModule = FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor");
		PropertyModule.RegisterCustomClassLayout(UVexorLiveLinkRetargetAsset::StaticClass()->GetFName(),
			FOnGetDetailCustomizationInstance::CreateStatic(&FVexorLiveLinkRemapAssetDetailCustomization::MakeInstance));
		PropertyModule.NotifyCustomizationModuleChanged();
	}

	virtual void ShutdownModule() override
	{
		// During editor exit the property editor may already be gone; leave everything as it is.
		if (!UObjectInitialized() || IsEngineExitRequested())
		{
			return;
		}
		FPropertyEditorModule* PropertyModule = FModuleManager::GetModulePtr<FPropertyEditorModule>("PropertyEditor");
		if (!PropertyModule)
		{
			return;
		}
		PropertyModule->UnregisterCustomClassLayout(UVexorLiveLinkRetargetAsset::StaticClass()->GetFName());
		PropertyModule->NotifyCustomizationModuleChanged();
	}
};

IMPLEMENT_MODULE(FVexorLiveLinkEditorModule, VexorLiveLinkEditor)
