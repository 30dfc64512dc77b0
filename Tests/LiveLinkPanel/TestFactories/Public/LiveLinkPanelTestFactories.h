// A source factory whose entry the Live Link panel must show greyed out.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkSourceFactory.h"
#include "LiveLinkPanelTestFactories.generated.h"

/** Keeps the base's menu type, Disabled, as a factory does while its source cannot be made. */
UCLASS()
class LIVELINKPANELTESTFACTORIES_API ULiveLinkPanelTestDisabledFactory : public ULiveLinkSourceFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual FText GetSourceTooltip() const override;
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;
};
