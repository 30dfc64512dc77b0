#pragma once

#include "CoreMinimal.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "DerivedRetargetAsset.generated.h"

/** A project's own retarget asset class, which gets the bone mapping panel of its base class. */
UCLASS()
class BONEMAPPINGTESTTYPES_API UDerivedRetargetAsset : public UVexorLiveLinkRetargetAsset
{
	GENERATED_BODY()
};
