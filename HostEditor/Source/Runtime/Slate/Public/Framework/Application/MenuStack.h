#pragma once

#include "CoreMinimal.h"

/** How a pop-up appears; the host shows it at once. */
struct FPopupTransitionEffect
{
	enum ESlideDirection
	{
		None,
		ComboButton,
		TopMenu,
		SubMenu,
		TypeInPopup,
		ContextMenu
	} SlideDirection;

	FPopupTransitionEffect(const ESlideDirection InitSlideDirection)
		: SlideDirection(InitSlideDirection)
	{
	}
};
