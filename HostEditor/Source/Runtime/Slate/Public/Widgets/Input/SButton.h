#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

/**
 * A clickable button. A click is a press and a release of the left mouse button on it; while it has
 * keyboard focus, Enter or Space pressed and released clicks it too.
 */
class SLATE_API SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _ButtonStyle(nullptr)
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _ClickMethod(EButtonClickMethod::DownAndUp)
		, _PressMethod(EButtonPressMethod::DownAndUp)
		, _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
	SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	/** Shown in a text block when no content is given. */
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_EVENT(FOnClicked, OnClicked)
	SLATE_EVENT(FSimpleDelegate, OnPressed)
	SLATE_EVENT(FSimpleDelegate, OnReleased)
	SLATE_ARGUMENT(EButtonClickMethod::Type, ClickMethod)
	SLATE_ARGUMENT(EButtonPressMethod::Type, PressMethod)
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	SButton();
	void Construct(const FArguments& InArgs);

	virtual bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) override;

	bool IsPressed() const { return bIsPressed; }
	void SetOnClicked(FOnClicked InOnClicked) { OnClicked = InOnClicked; }
	void SetContentPadding(TAttribute<FMargin> InContentPadding) { SetPadding(InContentPadding); }
	void SetButtonStyle(const FButtonStyle* InButtonStyle);
	void SetClickMethod(EButtonClickMethod::Type InClickMethod) { ClickMethod = InClickMethod; }
	/** The text given with the Text argument; empty when the button shows other content. */
	FText GetText() const { return Text.Get(FText::GetEmpty()); }
	bool IsFocusable() const { return bIsFocusable; }

protected:
	/** Runs OnClicked; the reply tells the application what to do next (where to move focus). */
	FReply ExecuteOnClick();
	void Press();
	void Release();

	static bool IsAcceptKey(const FKey& Key);

	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	TAttribute<FText> Text;
	const FButtonStyle* Style;
	EButtonClickMethod::Type ClickMethod;
	EButtonPressMethod::Type PressMethod;
	bool bIsFocusable;
	bool bIsPressed;
};
