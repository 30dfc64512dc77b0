#pragma once

#include "CoreMinimal.h"

/** How a details view is made. */
struct FDetailsViewArgs
{
	/** Whether the view has a search box above its categories. */
	bool bAllowSearch = true;
};
