#pragma once

#include "CoreMinimal.h"

class IDetailCustomization;
struct FPropertyChangedEvent;

/** Makes a new customization instance for one details layout. */
DECLARE_DELEGATE_RetVal(TSharedRef<IDetailCustomization>, FOnGetDetailCustomizationInstance);

/** Raised by a details view after the user has changed a property of its objects. */
DECLARE_MULTICAST_DELEGATE_OneParam(FOnFinishedChangingProperties, const FPropertyChangedEvent&);
