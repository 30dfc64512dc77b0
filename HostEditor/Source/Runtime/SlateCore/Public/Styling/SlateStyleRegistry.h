#pragma once

#include "CoreMinimal.h"

class ISlateStyle;

/** Style sets by name, for lookups such as the application style's. */
class SLATECORE_API FSlateStyleRegistry
{
public:
	/** False, and nothing registered, when a style of that name is registered already. */
	static bool RegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static bool UnRegisterSlateStyle(const ISlateStyle& InSlateStyle);
	static bool UnRegisterSlateStyle(const FName StyleSetName);
	static const ISlateStyle* FindSlateStyle(const FName& InSlateStyleName);
};
