// A Live Link preset asset: the sources of a session, kept so that a later session can create them
// again through their factories.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkClientTypes.h"
#include "UObject/Object.h"
#include "LiveLinkPreset.generated.h"

USTRUCT()
struct LIVELINK_API FLiveLinkSourcePreset
{
	GENERATED_BODY()

	/** The path name of the factory class that created the source. */
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString FactoryClass;

	/** What the factory's CreateSource needs to create the source again. */
	UPROPERTY(VisibleAnywhere, Category = "Source")
	FString ConnectionString;
};

UCLASS(BlueprintType)
class LIVELINK_API ULiveLinkPreset : public UObject
{
	GENERATED_BODY()

public:
	/** Replaces the preset's sources with the client's present ones. */
	void BuildFromClient(const TArray<FLiveLinkSourcePresetEntry>& ClientSources);
	/** The sources as the client's ApplySourcePreset takes them. */
	TArray<FLiveLinkSourcePresetEntry> GetSourceEntries() const;
	const TArray<FLiveLinkSourcePreset>& GetSourcePresets() const { return Sources; }

private:
	UPROPERTY(VisibleAnywhere, Category = "Live Link")
	TArray<FLiveLinkSourcePreset> Sources;
};
