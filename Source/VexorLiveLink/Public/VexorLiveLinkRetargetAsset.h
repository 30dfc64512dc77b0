#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "VexorLiveLinkRetargetAsset.generated.h"

/** Which bone of the target skeleton each capture bone drives; saved with the asset. */
UCLASS(BlueprintType)
class VEXORLIVELINK_API UVexorLiveLinkRetargetAsset : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Bone Mapping")
	bool bEnableBoneMapping = false;

	/** Capture bone name to target bone name; a capture bone without an entry is not mapped. */
	UPROPERTY(EditAnywhere, Category = "Bone Mapping")
	TMap<FName, FName> BoneMapping;
};
