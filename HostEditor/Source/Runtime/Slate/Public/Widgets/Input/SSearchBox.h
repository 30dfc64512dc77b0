#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SEditableTextBox.h"

/** A text box for search filters; Escape clears a filter that is not empty. */
class SLATE_API SSearchBox : public SEditableTextBox
{
public:
	SLATE_BEGIN_ARGS(SSearchBox)
		: _HintText(NSLOCTEXT("SearchBox", "HelpHint", "Search"))
		, _SelectAllTextWhenFocused(true)
		, _DelayChangeNotificationsWhileTyping(false)
		, _MinDesiredWidth(0.f)
	{
	}
	SLATE_ATTRIBUTE(FText, InitialText)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_EVENT(FOnVerifyTextChanged, OnVerifyTextChanged)
	SLATE_EVENT(FOnKeyDown, OnKeyDownHandler)
	SLATE_ATTRIBUTE(bool, SelectAllTextWhenFocused)
	/** The host reports every change at once; there is no typing delay to wait out. */
	SLATE_ATTRIBUTE(bool, DelayChangeNotificationsWhileTyping)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_END_ARGS()

	SSearchBox();
	void Construct(const FArguments& InArgs);

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
};
