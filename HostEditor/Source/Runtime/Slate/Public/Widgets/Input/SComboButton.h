#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "Widgets/SBoxPanel.h"

class SButton;

/**
 * A button that opens a menu when clicked (or Enter or Space while it has focus) and closes it when
 * clicked again. Its menu content is built by OnGetMenuContent each time it opens, or is the fixed
 * MenuContent. Opened by the user, it gives keyboard focus to the widget given to
 * SetMenuContentWidgetToFocus (in 4.27 only when the combo button is focusable), else, when it is
 * focusable, to the menu content. SetIsOpen with bFocusMenu focuses the menu content.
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
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	TWeakPtr<SButton> ButtonPtr;
	TWeakPtr<SWidget> WidgetToFocusPtr;
	TSharedPtr<SHorizontalBox> ButtonContentBox;
	FOnComboBoxOpened OnComboBoxOpened;
	bool bHasDownArrow;
	bool bIsFocusable;
};
