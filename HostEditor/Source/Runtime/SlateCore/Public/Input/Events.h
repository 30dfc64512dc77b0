// Input events as widgets receive them.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Types/SlateEnums.h"

/** Why keyboard focus is moving. */
enum class EFocusCause : uint8
{
	/** A mouse click. */
	Mouse,
	/** Navigation with the keyboard (Tab) or a gamepad. */
	Navigation,
	/** Code set it. */
	SetDirectly,
	/** Focus was cleared; nothing gets it. */
	Cleared,
	/** A widget that had focus went away and focus moved on. */
	OtherWidgetLostFocus,
	/** The window was activated. */
	WindowActivate,
};

class FModifierKeysState
{
public:
	FModifierKeysState()
		: FModifierKeysState(false, false, false, false, false, false, false, false, false)
	{
	}
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown, bool bInIsRightControlDown, bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown, bool bInIsRightCommandDown, bool bInAreCapsLocked)
		: bIsLeftShiftDown(bInIsLeftShiftDown)
		, bIsRightShiftDown(bInIsRightShiftDown)
		, bIsLeftControlDown(bInIsLeftControlDown)
		, bIsRightControlDown(bInIsRightControlDown)
		, bIsLeftAltDown(bInIsLeftAltDown)
		, bIsRightAltDown(bInIsRightAltDown)
		, bIsLeftCommandDown(bInIsLeftCommandDown)
		, bIsRightCommandDown(bInIsRightCommandDown)
		, bAreCapsLocked(bInAreCapsLocked)
	{
	}

	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }

private:
	bool bIsLeftShiftDown;
	bool bIsRightShiftDown;
	bool bIsLeftControlDown;
	bool bIsRightControlDown;
	bool bIsLeftAltDown;
	bool bIsRightAltDown;
	bool bIsLeftCommandDown;
	bool bIsRightCommandDown;
	bool bAreCapsLocked;
};

struct FInputEvent
{
	FInputEvent()
		: UserIndex(0)
		, bIsRepeat(false)
	{
	}
	FInputEvent(const FModifierKeysState& InModifierKeys, const int32 InUserIndex, const bool bInIsRepeat)
		: ModifierKeys(InModifierKeys)
		, UserIndex(InUserIndex)
		, bIsRepeat(bInIsRepeat)
	{
	}
	virtual ~FInputEvent() = default;

	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }

protected:
	FModifierKeysState ModifierKeys;
	uint32 UserIndex;
	bool bIsRepeat;
};

struct FKeyEvent : public FInputEvent
{
	FKeyEvent()
		: CharacterCode(0)
		, KeyCode(0)
	{
	}
	FKeyEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat, const uint32 InCharacterCode, const uint32 InKeyCode)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat)
		, Key(InKey)
		, CharacterCode(InCharacterCode)
		, KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	uint32 GetCharacter() const { return CharacterCode; }
	uint32 GetKeyCode() const { return KeyCode; }

private:
	FKey Key;
	uint32 CharacterCode;
	uint32 KeyCode;
};

struct FCharacterEvent : public FInputEvent
{
	FCharacterEvent()
		: Character(0)
	{
	}
	FCharacterEvent(const TCHAR InCharacter, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat)
		, Character(InCharacter)
	{
	}

	TCHAR GetCharacter() const { return Character; }

private:
	TCHAR Character;
};

struct FPointerEvent : public FInputEvent
{
	FPointerEvent()
		: PointerIndex(0)
		, WheelOrGestureDelta(0.f)
	{
	}
	FPointerEvent(uint32 InPointerIndex, const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition, const TSet<FKey>& InPressedButtons, FKey InEffectingButton, float InWheelDelta, const FModifierKeysState& InModifierKeys)
		: FInputEvent(InModifierKeys, 0, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, PressedButtons(InPressedButtons)
		, EffectingButton(InEffectingButton)
		, PointerIndex(InPointerIndex)
		, WheelOrGestureDelta(InWheelDelta)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	FVector2D GetCursorDelta() const { return ScreenSpacePosition - LastScreenSpacePosition; }
	bool IsMouseButtonDown(FKey MouseButton) const { return PressedButtons.Contains(MouseButton); }
	FKey GetEffectingButton() const { return EffectingButton; }
	float GetWheelDelta() const { return WheelOrGestureDelta; }
	uint32 GetPointerIndex() const { return PointerIndex; }
	bool IsTouchEvent() const { return false; }
	const TSet<FKey>& GetPressedButtons() const { return PressedButtons; }

private:
	FVector2D ScreenSpacePosition;
	FVector2D LastScreenSpacePosition;
	TSet<FKey> PressedButtons;
	FKey EffectingButton;
	uint32 PointerIndex;
	float WheelOrGestureDelta;
};

struct FNavigationEvent : public FInputEvent
{
	FNavigationEvent()
		: NavigationType(EUINavigation::Invalid)
		, NavigationGenesis(ENavigationGenesis::User)
	{
	}
	FNavigationEvent(const FModifierKeysState& InModifierKeys, const int32 InUserIndex, EUINavigation InNavigationType, ENavigationGenesis InNavigationGenesis)
		: FInputEvent(InModifierKeys, InUserIndex, false)
		, NavigationType(InNavigationType)
		, NavigationGenesis(InNavigationGenesis)
	{
	}

	EUINavigation GetNavigationType() const { return NavigationType; }
	ENavigationGenesis GetNavigationGenesis() const { return NavigationGenesis; }

private:
	EUINavigation NavigationType;
	ENavigationGenesis NavigationGenesis;
};

struct FFocusEvent
{
	FFocusEvent()
		: Cause(EFocusCause::SetDirectly)
		, UserIndex(0)
	{
	}
	FFocusEvent(const EFocusCause InCause, uint32 InUserIndex = 0)
		: Cause(InCause)
		, UserIndex(InUserIndex)
	{
	}

	EFocusCause GetCause() const { return Cause; }
	uint32 GetUser() const { return UserIndex; }

private:
	EFocusCause Cause;
	uint32 UserIndex;
};
