// A remap asset whose names come from a table, overriding the native part of the engine's event.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkRemapAsset.h"
#include "TableRemapAsset.generated.h"

UCLASS()
class RETARGETINGTESTTYPES_API UTableRemapAsset : public ULiveLinkRemapAsset
{
	GENERATED_BODY()

public:
	/** Subject bone to skeleton bone; a bone without an entry maps to nothing. */
	TMap<FName, FName> Names;
	int32 NumInitializeCalls = 0;

	virtual FName GetRemappedBoneName_Implementation(FName BoneName) const override;
	virtual void Initialize() override;
};
