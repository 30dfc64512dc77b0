// What a Live Link preset keeps of a source: enough to have its factory create it again.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkPresetTypes.generated.h"

USTRUCT()
struct LIVELINK_API FLiveLinkSourcePreset
{
	GENERATED_BODY()

	/** The path name of the factory class that created the source, e.g. "/Script/VexorLiveLinkEditor.VexorLiveLinkSourceFactory". */
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString FactoryClass;

	/** What the factory's CreateSource needs to create the source again. */
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString ConnectionString;
};
