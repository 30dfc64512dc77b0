// A source that records what its client does to it, and can be told to refuse shutting down.
#pragma once

#include "CoreMinimal.h"
#include "ILiveLinkSource.h"

class LIVELINKTESTFACTORIES_API FLiveLinkTestSource : public ILiveLinkSource
{
public:
	explicit FLiveLinkTestSource(const FString& InConnectionString = FString());

	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override;
	virtual void InitializeSettings(ULiveLinkSourceSettings* Settings) override;
	virtual void Update() override { ++UpdateCount; }
	virtual bool IsSourceStillValid() const override { return ShutdownRequests == 0; }
	virtual bool RequestSourceShutdown() override;
	virtual FText GetSourceType() const override { return FText::FromString(TEXT("Test")); }
	virtual FText GetSourceMachineName() const override { return FText::FromString(ConnectionString); }
	virtual FText GetSourceStatus() const override { return FText::FromString(ShutdownRequests > 0 ? TEXT("Stopping") : TEXT("Idle")); }

	FString ConnectionString;
	bool bCanShutDown = true;
	ILiveLinkClient* Client = nullptr;
	FGuid SourceGuid;
	ULiveLinkSourceSettings* InitializedSettings = nullptr;
	int32 ShutdownRequests = 0;
	int32 UpdateCount = 0;
};
