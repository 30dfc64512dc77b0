#pragma once

#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "DerivedTestSkeleton.generated.h"

/** Skeleton pickers offer subclasses of the engine's skeleton too. */
UCLASS()
class BONEMAPPINGTESTTYPES_API UDerivedTestSkeleton : public USkeleton
{
	GENERATED_BODY()
};
