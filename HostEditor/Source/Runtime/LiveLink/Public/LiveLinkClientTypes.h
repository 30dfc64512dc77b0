// What the Live Link panel shows of the source factories.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkRole.h"
#include "LiveLinkSourceFactory.h"
#include "LiveLinkTypes.h"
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

/** What the Live Link panel shows of one subject. */
struct FLiveLinkSubjectSummary
{
	FLiveLinkSubjectKey Key;
	/** Null until the subject has static data. */
	TSubclassOf<ULiveLinkRole> Role;
	/** Bones of an animation subject's skeleton; 0 for other roles. */
	int32 BoneCount = 0;
	/** Frames received per second over the last moments; 0 once frames stop. */
	double FramesPerSecond = 0.0;
	/** Seconds since the latest frame arrived; negative when none has. */
	double SecondsSinceLastFrame = -1.0;
};
