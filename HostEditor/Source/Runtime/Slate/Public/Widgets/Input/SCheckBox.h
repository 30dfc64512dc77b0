#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

/**
 * A check box, toggled by a click or, while it has keyboard focus, by Space or Enter. A toggle tells
 * OnCheckStateChanged; a state bound to a getter changes only through the getter, a fixed one changes
 * at once. Setting the state from code (SetIsChecked) tells nobody.
 */
class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox)
		: _Type(ESlateCheckBoxType::CheckBox)
		, _IsChecked(ECheckBoxState::Unchecked)
		, _HAlign(HAlign_Fill)
		, _ClickMethod(EButtonClickMethod::DownAndUp)
		, _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(ESlateCheckBoxType::Type, Type)
	SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ARGUMENT(EButtonClickMethod::Type, ClickMethod)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	SCheckBox();
	void Construct(const FArguments& InArgs);

	virtual bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;

	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	bool IsUnchecked() const { return GetCheckedState() == ECheckBoxState::Unchecked; }
	ECheckBoxState GetCheckedState() const;
	/** As a click does: tells OnCheckStateChanged of the new state. */
	void ToggleCheckedState();
	/** Sets the state without telling OnCheckStateChanged. */
	void SetIsChecked(TAttribute<ECheckBoxState> InIsChecked);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	ESlateCheckBoxType::Type GetCheckBoxType() const { return Type; }

private:
	FOnCheckStateChanged OnCheckStateChanged;
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	ESlateCheckBoxType::Type Type;
	EButtonClickMethod::Type ClickMethod;
	bool bIsFocusable;
	bool bIsPressed;
};
