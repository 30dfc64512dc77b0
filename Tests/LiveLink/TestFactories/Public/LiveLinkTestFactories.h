// Source factories for the client's tests: a concrete one, an abstract base and a concrete subclass.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkSourceFactory.h"
#include "LiveLinkTestFactories.generated.h"

/** Creates Vexor sources from their connection strings, as the plug-in's own factory does. */
UCLASS()
class LIVELINKTESTFACTORIES_API ULiveLinkTestVexorFactory : public ULiveLinkSourceFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual FText GetSourceTooltip() const override;
	virtual EMenuType GetMenuType() const override { return EMenuType::SubPanel; }
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;
};

UCLASS(Abstract)
class LIVELINKTESTFACTORIES_API ULiveLinkTestAbstractFactory : public ULiveLinkSourceFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual FText GetSourceTooltip() const override;
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;
};

/** Creates test sources, except from the connection string "fail". */
UCLASS()
class LIVELINKTESTFACTORIES_API ULiveLinkTestMenuEntryFactory : public ULiveLinkTestAbstractFactory
{
	GENERATED_BODY()

public:
	virtual FText GetSourceDisplayName() const override;
	virtual EMenuType GetMenuType() const override { return EMenuType::MenuEntry; }
	virtual TSharedPtr<ILiveLinkSource> CreateSource(const FString& ConnectionString) const override;
};
