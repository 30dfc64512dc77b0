// The Live Link client: owns the sources and what the editor shows of them.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

class ILiveLinkSource;
class ULiveLinkSourceSettings;

class LIVELINKINTERFACE_API ILiveLinkClient
{
public:
	virtual ~ILiveLinkClient() {}

	/** Takes ownership of the source; returns the key it is known by from then on. */
	virtual FGuid AddSource(TSharedPtr<ILiveLinkSource> Source) = 0;
	virtual void RemoveSource(TSharedPtr<ILiveLinkSource> Source) = 0;
	virtual void RemoveSource(FGuid InEntryGuid) = 0;
	virtual bool HasSourceBeenAdded(TSharedPtr<ILiveLinkSource> Source) const = 0;
	virtual TArray<FGuid> GetSources(bool bEvenIfPendingKill = false) const = 0;
	virtual FText GetSourceType(FGuid EntryGuid) const = 0;
	virtual FText GetSourceMachineName(FGuid EntryGuid) const = 0;
	virtual FText GetSourceStatus(FGuid EntryGuid) const = 0;
	virtual ULiveLinkSourceSettings* GetSourceSettings(const FGuid& SourceGuid) const = 0;
	virtual FSimpleMulticastDelegate& OnLiveLinkSourcesChanged() = 0;
};
