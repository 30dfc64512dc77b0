// The host's window into asset pickers: what a user picked in one, after the picker's owner was told.
// For the host application (its help in the Message Log); plug-in code has the engine's interfaces only
// and never includes this.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Runtime/Launch/Resources/Version.h"
#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
#include "AssetRegistry/AssetData.h"
#else
#include "AssetData.h"
#endif

DECLARE_MULTICAST_DELEGATE_OneParam(FOnAssetPickedInPicker, const FAssetData&);

namespace AssetPickerObservation
{
	/** Broadcast on the main thread after a picker's OnAssetSelected ran; the empty entry included. */
	CONTENTBROWSER_API FOnAssetPickedInPicker& OnAssetPicked();
}
