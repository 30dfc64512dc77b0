// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "LiveLinkSourceFactory.h"
#include "VexorLiveLinkConnectionSettings.h"
#include "VexorLiveLinkSourceFactory.generated.h"

/** Offers "Vexor LiveLink" in the Live Link panel and creates Vexor sources. Holds no state. */
UCLASS()
class UVexorLiveLinkSourceFactory : public ULiveLinkSourceFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual FText GetSourceTooltip() const override;
	virtual EMenuType GetMenuType() const override;
	virtual TSharedPtr<SWidget> BuildCreationPanel(FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const override;
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;

	/** Runs when the user confirms the connection panel. */
	void HandleConnectionSettingsAccepted(FVexorLiveLinkConnectionSettings Settings, FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const;
};
