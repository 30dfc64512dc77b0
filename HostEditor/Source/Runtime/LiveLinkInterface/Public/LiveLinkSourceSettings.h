// What the Live Link client keeps of each source: how frames are picked, and how to re-create it.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "LiveLinkSourceSettings.generated.h"

class ULiveLinkSourceFactory;

UENUM()
enum class ELiveLinkSourceMode : uint8
{
	/** The newest frame received. */
	Latest,
	/** Frames by the engine's clock. */
	EngineTime,
	/** Frames by the timecode they carry. */
	Timecode,
};

UCLASS()
class LIVELINKINTERFACE_API ULiveLinkSourceSettings : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Settings", meta = (DisplayName = "Evaluation Mode"))
	ELiveLinkSourceMode Mode = ELiveLinkSourceMode::EngineTime;

	/** The text the factory re-creates the source from; users may edit it, and the source is told. */
	UPROPERTY(EditAnywhere, AdvancedDisplay, Category = "Settings")
	FString ConnectionString;

	/** The factory that created the source. */
	UPROPERTY(VisibleAnywhere, AdvancedDisplay, Category = "Settings")
	TSubclassOf<ULiveLinkSourceFactory> Factory;
};
