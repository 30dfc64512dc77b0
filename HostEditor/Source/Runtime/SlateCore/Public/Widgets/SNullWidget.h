#pragma once

#include "CoreMinimal.h"

class SWidget;

/** The widget that stands for "no widget": it is shared by every empty slot and has no parent. */
class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};
