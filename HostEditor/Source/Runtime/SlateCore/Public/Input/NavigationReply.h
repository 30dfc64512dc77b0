// What a widget answers to a navigation event: where the navigation goes from here.
#pragma once

#include "CoreMinimal.h"

class SWidget;
enum class EUINavigation : uint8;

enum class EUINavigationRule : uint8
{
	/** The navigation leaves this widget for its parent to decide. */
	Escape,
	/** Focus goes to the widget given (none: the navigation is handled and focus stays). */
	Explicit,
	/** Focus wraps around inside this widget. */
	Wrap,
	/** Focus stays inside this widget. */
	Stop,
	Custom,
	CustomBoundary,
	Invalid
};

DECLARE_DELEGATE_RetVal_OneParam(TSharedPtr<SWidget>, FNavigationDelegate, EUINavigation);

class FNavigationReply
{
public:
	const TSharedPtr<SWidget> GetHandler() const { return EventHandler; }
	EUINavigationRule GetBoundaryRule() const { return BoundaryRule; }
	const TSharedPtr<SWidget>& GetFocusRecipient() const { return FocusRecipient; }
	const FNavigationDelegate& GetFocusDelegate() const { return FocusDelegate; }

	static FNavigationReply Explicit(TSharedPtr<SWidget> InFocusRecipient)
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::Explicit;
		NewReply.FocusRecipient = InFocusRecipient;
		return NewReply;
	}
	static FNavigationReply Custom(const FNavigationDelegate& InFocusDelegate)
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::Custom;
		NewReply.FocusDelegate = InFocusDelegate;
		return NewReply;
	}
	static FNavigationReply CustomBoundary(const FNavigationDelegate& InFocusDelegate)
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::CustomBoundary;
		NewReply.FocusDelegate = InFocusDelegate;
		return NewReply;
	}
	static FNavigationReply Wrap()
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::Wrap;
		return NewReply;
	}
	static FNavigationReply Stop()
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::Stop;
		return NewReply;
	}
	static FNavigationReply Escape()
	{
		FNavigationReply NewReply;
		NewReply.BoundaryRule = EUINavigationRule::Escape;
		return NewReply;
	}

private:
	FNavigationReply& SetHandler(const TSharedRef<SWidget>& InHandler)
	{
		EventHandler = InHandler;
		return *this;
	}

	FNavigationReply()
		: BoundaryRule(EUINavigationRule::Escape)
	{
	}

	TSharedPtr<SWidget> EventHandler;
	TSharedPtr<SWidget> FocusRecipient;
	FNavigationDelegate FocusDelegate;
	EUINavigationRule BoundaryRule;

	friend class FSlateApplication;
	friend class SWidget;
};
