// Copyright Vexor Live Link developers.

#include "VexorLiveLinkRetargetAssetFactory.h"

#include "AssetTypeCategories.h"
#include "VexorLiveLinkRetargetAsset.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkRetargetAssetFactory"

UVexorLiveLinkRetargetAssetFactory::UVexorLiveLinkRetargetAssetFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UVexorLiveLinkRetargetAsset::StaticClass();
}

UObject* UVexorLiveLinkRetargetAssetFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	// The class asked for may be a subclass of the retarget asset; anything else is not this factory's.
	if (!InClass || !InClass->IsChildOf(UVexorLiveLinkRetargetAsset::StaticClass()))
	{
		return nullptr;
	}
	return NewObject<UVexorLiveLinkRetargetAsset>(InParent, InClass, InName, Flags);
}

FText UVexorLiveLinkRetargetAssetFactory::GetDisplayName() const
{
	return LOCTEXT("DisplayName", "Vexor LiveLink Retarget Asset");
}

uint32 UVexorLiveLinkRetargetAssetFactory::GetMenuCategories() const
{
	return EAssetTypeCategories::Animation;
}

#undef LOCTEXT_NAMESPACE
