// What a widget answers to an event: whether it handled it, and what the application should do next.
#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"

class SWidget;

class FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	/** Asks the application to move keyboard focus once the event has been routed. */
	FReply& SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly, bool bInAllUsers = false)
	{
		FocusRecipient = GiveMeFocus;
		FocusChangeReason = ReasonFocusIsChanging;
		bSetUserFocus = true;
		bReleaseUserFocus = false;
		return *this;
	}
	FReply& ClearUserFocus(bool bInAllUsers = false)
	{
		return ClearUserFocus(EFocusCause::SetDirectly, bInAllUsers);
	}
	FReply& ClearUserFocus(EFocusCause ReasonFocusIsChanging, bool bInAllUsers = false)
	{
		FocusRecipient.Reset();
		FocusChangeReason = ReasonFocusIsChanging;
		bSetUserFocus = false;
		bReleaseUserFocus = true;
		return *this;
	}
	/** The host has no pointer capture; a captured widget would receive what this one already does. */
	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor) { return *this; }
	FReply& ReleaseMouseCapture() { return *this; }

	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }
	bool ShouldSetUserFocus() const { return bSetUserFocus; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }

private:
	explicit FReply(bool bInIsHandled)
		: bIsHandled(bInIsHandled)
	{
	}

	TSharedPtr<SWidget> FocusRecipient;
	EFocusCause FocusChangeReason = EFocusCause::SetDirectly;
	bool bIsHandled;
	bool bSetUserFocus = false;
	bool bReleaseUserFocus = false;
};
