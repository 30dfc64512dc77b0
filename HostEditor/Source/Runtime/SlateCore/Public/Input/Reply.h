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
	/** Asks the application to move focus in a direction once the event has been routed. */
	FReply& SetNavigation(EUINavigation InNavigationType, const ENavigationGenesis InNavigationGenesis, const ENavigationSource InNavigationSource = ENavigationSource::FocusedWidget)
	{
		NavigationType = InNavigationType;
		NavigationGenesis = InNavigationGenesis;
		NavigationSource = InNavigationSource;
		NavigationDestination.Reset();
		return *this;
	}
	/** Asks the application to move focus to the widget, as a navigation, once the event has been routed. */
	FReply& SetNavigation(TSharedRef<SWidget> InNavigationDestination, const ENavigationGenesis InNavigationGenesis, const ENavigationSource InNavigationSource = ENavigationSource::FocusedWidget)
	{
		NavigationType = EUINavigation::Invalid;
		NavigationGenesis = InNavigationGenesis;
		NavigationSource = InNavigationSource;
		NavigationDestination = InNavigationDestination;
		return *this;
	}
	/** The host has no pointer capture; a captured widget would receive what this one already does. */
	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor) { return *this; }
	FReply& ReleaseMouseCapture() { return *this; }

	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }
	bool ShouldSetUserFocus() const { return bSetUserFocus; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	EUINavigation GetNavigationType() const { return NavigationType; }
	ENavigationGenesis GetNavigationGenesis() const { return NavigationGenesis; }
	ENavigationSource GetNavigationSource() const { return NavigationSource; }
	TSharedPtr<SWidget> GetNavigationDestination() const { return NavigationDestination.Pin(); }

private:
	explicit FReply(bool bInIsHandled)
		: bIsHandled(bInIsHandled)
	{
	}

	TSharedPtr<SWidget> FocusRecipient;
	TWeakPtr<SWidget> NavigationDestination;
	EFocusCause FocusChangeReason = EFocusCause::SetDirectly;
	EUINavigation NavigationType = EUINavigation::Invalid;
	ENavigationGenesis NavigationGenesis = ENavigationGenesis::User;
	ENavigationSource NavigationSource = ENavigationSource::FocusedWidget;
	bool bIsHandled;
	bool bSetUserFocus = false;
	bool bReleaseUserFocus = false;
};
