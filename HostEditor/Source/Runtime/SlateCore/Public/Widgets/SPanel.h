#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

/** A widget that arranges several children. */
class SLATECORE_API SPanel : public SWidget
{
protected:
	SPanel() = default;
};
