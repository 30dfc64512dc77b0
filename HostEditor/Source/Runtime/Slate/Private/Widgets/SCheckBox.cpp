#include "Widgets/Input/SCheckBox.h"

#include "InputCoreTypes.h"

SCheckBox::SCheckBox()
	: IsCheckboxChecked(ECheckBoxState::Unchecked)
	, Type(ESlateCheckBoxType::CheckBox)
	, ClickMethod(EButtonClickMethod::DownAndUp)
	, bIsFocusable(true)
	, bIsPressed(false)
{
}

void SCheckBox::Construct(const FArguments& InArgs)
{
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	IsCheckboxChecked = InArgs._IsChecked;
	Type = InArgs._Type;
	ClickMethod = InArgs._ClickMethod;
	bIsFocusable = InArgs._IsFocusable;
	ChildSlot.HAlign(InArgs._HAlign).Padding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(FMargin(0.f)))[InArgs._Content.Widget];
}

ECheckBoxState SCheckBox::GetCheckedState() const
{
	return IsCheckboxChecked.Get();
}

void SCheckBox::SetIsChecked(TAttribute<ECheckBoxState> InIsChecked)
{
	IsCheckboxChecked = InIsChecked;
}

void SCheckBox::ToggleCheckedState()
{
	// Undetermined becomes Unchecked, as in the engine.
	const ECheckBoxState NewState = GetCheckedState() == ECheckBoxState::Unchecked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

FReply SCheckBox::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (IsEnabled() && (InKeyEvent.GetKey() == EKeys::SpaceBar || InKeyEvent.GetKey() == EKeys::Enter))
	{
		ToggleCheckedState();
		return FReply::Handled();
	}
	return SCompoundWidget::OnKeyUp(MyGeometry, InKeyEvent);
}

FReply SCheckBox::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	bIsPressed = true;
	if (ClickMethod == EButtonClickMethod::MouseDown)
	{
		bIsPressed = false;
		ToggleCheckedState();
	}
	return FReply::Handled();
}

FReply SCheckBox::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	const bool bWasPressed = bIsPressed;
	bIsPressed = false;
	if (IsEnabled() && ClickMethod != EButtonClickMethod::MouseDown && (bWasPressed || ClickMethod == EButtonClickMethod::MouseUp))
	{
		ToggleCheckedState();
	}
	return FReply::Handled();
}

void SCheckBox::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	bIsPressed = false;
}
