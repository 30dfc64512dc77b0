// What the Live Link panel shows of the source factories.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkSourceFactory.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtrTemplates.h"

/** One entry of the panel's "Add Source" menu. */
struct FLiveLinkSourceMenuEntry
{
	TSubclassOf<ULiveLinkSourceFactory> FactoryClass;
	/** Weak, since the factory goes away with the module that declares its class. */
	TWeakObjectPtr<ULiveLinkSourceFactory> Factory;
	FText DisplayName;
	FText Tooltip;
	ULiveLinkSourceFactory::EMenuType MenuType = ULiveLinkSourceFactory::EMenuType::Disabled;
};
