#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/SBoxPanel.h"

class SButton;

/**
 * A button that opens a menu when clicked and closes it when clicked again. Its menu content is built
 * by OnGetMenuContent each time it opens, or is the fixed MenuContent. When it opens with focus (a
 * click on a focusable combo button, or SetIsOpen with bFocusMenu), keyboard focus goes to the widget
 * given to SetMenuContentWidgetToFocus, else to the menu content.
 */
class SLATE_API SComboButton : public SMenuAnchor
{
public:
	SLATE_BEGIN_ARGS(SComboButton)
		: _ButtonStyle(nullptr)
		, _ContentPadding(FMargin(5.f))
		, _HasDownArrow(true)
		, _MenuPlacement(MenuPlacement_ComboBox)
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Center)
		, _IsFocusable(true)
		, _CollapseMenuOnParentFocus(false)
	{
	}
	SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
	SLATE_NAMED_SLOT(FArguments, ButtonContent)
	SLATE_NAMED_SLOT(FArguments, MenuContent)
	SLATE_EVENT(FOnGetContent, OnGetMenuContent)
	SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
	SLATE_EVENT(FOnComboBoxOpened, OnComboBoxOpened)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ARGUMENT(bool, HasDownArrow)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	SLATE_ATTRIBUTE(EMenuPlacement, MenuPlacement)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_ARGUMENT(bool, CollapseMenuOnParentFocus)
	SLATE_END_ARGS()

	SComboButton();
	void Construct(const FArguments& InArgs);

	virtual void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0) override;
	void SetMenuContentWidgetToFocus(TWeakPtr<SWidget> InWidgetToFocusPtr) { WidgetToFocusPtr = InWidgetToFocusPtr; }
	void SetButtonContent(TSharedRef<SWidget> InButtonContent);
	TSharedRef<SWidget> GetButtonContent() const;
	TSharedPtr<SButton> GetButton() const { return ButtonPtr.Pin(); }
	bool HasDownArrow() const { return bHasDownArrow; }
	bool IsFocusable() const { return bIsFocusable; }
	FMargin GetContentPadding() const;

protected:
	/** Opens the menu, or closes it when it is open. */
	virtual FReply OnButtonClicked();
	void FocusMenu();

	TWeakPtr<SButton> ButtonPtr;
	TWeakPtr<SWidget> WidgetToFocusPtr;
	TSharedPtr<SHorizontalBox> ButtonContentBox;
	FOnComboBoxOpened OnComboBoxOpened;
	bool bHasDownArrow;
	bool bIsFocusable;
};
