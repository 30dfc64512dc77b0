#pragma once

#include "CoreMinimal.h"

class IDetailCustomization;

/** Makes a new customization instance for one details layout. */
DECLARE_DELEGATE_RetVal(TSharedRef<IDetailCustomization>, FOnGetDetailCustomizationInstance);
