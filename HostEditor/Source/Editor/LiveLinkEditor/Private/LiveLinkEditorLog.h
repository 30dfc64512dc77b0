#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

// The engine's Live Link category, so that the panel's reports sit with the rest of Live Link's.
DECLARE_LOG_CATEGORY_EXTERN(LogLiveLink, Log, All);
