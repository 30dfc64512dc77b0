// A Live Link preset asset: the sources of a session, kept so that a later session can create them
// again through their factories.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkPresetTypes.h"
#include "UObject/Object.h"
#include "LiveLinkPreset.generated.h"

UCLASS(BlueprintType)
class LIVELINK_API ULiveLinkPreset : public UObject
{
	GENERATED_BODY()

public:
	/** Replaces the preset's sources with those the client captured (FLiveLinkClient::CaptureSourcePreset). */
	void BuildFromClient(const TArray<FLiveLinkSourcePreset>& ClientSources);
	/** The sources, as the client's ApplySourcePreset takes them. */
	const TArray<FLiveLinkSourcePreset>& GetSourcePresets() const { return Sources; }

private:
	UPROPERTY(VisibleAnywhere, Category = "Live Link")
	TArray<FLiveLinkSourcePreset> Sources;
};
