#pragma once

#include "CoreMinimal.h"

enum EHorizontalAlignment
{
	HAlign_Fill = 0,
	HAlign_Left = 1,
	HAlign_Center = 2,
	HAlign_Right = 3,
};

enum EVerticalAlignment
{
	VAlign_Fill = 0,
	VAlign_Top = 1,
	VAlign_Center = 2,
	VAlign_Bottom = 3,
};

enum EOrientation
{
	Orient_Horizontal,
	Orient_Vertical,
};

/** Why a text was committed. */
namespace ETextCommit
{
	enum Type
	{
		/** Losing focus or a similar event committed the text implicitly. */
		Default,
		OnEnter,
		/** The user tabbed or clicked away. */
		OnUserMovedFocus,
		/** Keyboard focus was cleared (Escape or the like). */
		OnCleared
	};
}

/** How a selection came about. */
namespace ESelectInfo
{
	enum Type
	{
		OnKeyPress,
		OnNavigation,
		OnMouseClick,
		Direct
	};
}

enum class EUINavigation : uint8
{
	Left,
	Right,
	Up,
	Down,
	Next,
	Previous,
	Num,
	Invalid,
};

enum class EUINavigationAction : uint8
{
	Accept,
	Back,
	Num,
	Invalid,
};

enum class ENavigationSource : uint8
{
	FocusedWidget,
	WidgetUnderCursor,
};

enum class ENavigationGenesis : uint8
{
	Keyboard,
	Controller,
	User,
};

enum EMenuPlacement
{
	MenuPlacement_BelowAnchor,
	MenuPlacement_CenteredBelowAnchor,
	MenuPlacement_BelowRightAnchor,
	MenuPlacement_ComboBox,
	MenuPlacement_ComboBoxRight,
	MenuPlacement_MenuRight,
	MenuPlacement_AboveAnchor,
	MenuPlacement_CenteredAboveAnchor,
	MenuPlacement_AboveRightAnchor,
	MenuPlacement_MenuLeft,
	MenuPlacement_Center,
	MenuPlacement_RightLeftCenter,
	MenuPlacement_MatchBottomLeft,
};

namespace EButtonClickMethod
{
	enum Type
	{
		/** Pressed and released over the button. */
		DownAndUp,
		MouseDown,
		MouseUp,
		PreciseClick,
	};
}

namespace EButtonPressMethod
{
	enum Type
	{
		DownAndUp,
		ButtonPress,
		ButtonRelease,
	};
}
