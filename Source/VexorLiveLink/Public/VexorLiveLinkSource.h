#pragma once

#include "CoreMinimal.h"
#include "ILiveLinkSource.h"
#include "VexorLiveLinkConnectionSettings.h"

class ILiveLinkClient;

/**
 * A Live Link source for one Vexor capture server. It reports what it was set up with and that it
 * receives nothing: it opens no socket and decodes no stream.
 */
class VEXORLIVELINK_API FVexorLiveLinkSource : public ILiveLinkSource
{
public:
	explicit FVexorLiveLinkSource(const FVexorLiveLinkConnectionSettings& InConnectionSettings);
	virtual ~FVexorLiveLinkSource();

	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override;
	virtual void InitializeSettings(ULiveLinkSourceSettings* Settings) override;
	virtual bool IsSourceStillValid() const override;
	virtual bool RequestSourceShutdown() override;
	virtual FText GetSourceType() const override;
	virtual FText GetSourceMachineName() const override;
	virtual FText GetSourceStatus() const override;
	virtual TSubclassOf<ULiveLinkSourceSettings> GetSettingsClass() const override;
	virtual void OnSettingsChanged(ULiveLinkSourceSettings* Settings, const FPropertyChangedEvent& PropertyChangedEvent) override;

	const FVexorLiveLinkConnectionSettings& GetConnectionSettings() const { return ConnectionSettings; }

private:
	FVexorLiveLinkConnectionSettings ConnectionSettings;
	ILiveLinkClient* Client = nullptr;
	FGuid SourceGuid;
	bool bIsShutdown = false;
};
