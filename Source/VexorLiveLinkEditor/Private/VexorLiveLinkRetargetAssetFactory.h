// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "VexorLiveLinkRetargetAssetFactory.generated.h"

/** Offers the retarget asset in the Content Browser's "New" menu, under Animation. */
UCLASS()
class UVexorLiveLinkRetargetAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UVexorLiveLinkRetargetAssetFactory(const FObjectInitializer& ObjectInitializer);

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
	virtual FText GetDisplayName() const override;
	virtual uint32 GetMenuCategories() const override;
};
