#include "Widgets/Input/SButton.h"

#include "Styling/CoreStyle.h"
#include "Widgets/Text/STextBlock.h"

SButton::SButton()
	: Style(nullptr)
	, ClickMethod(EButtonClickMethod::DownAndUp)
	, PressMethod(EButtonPressMethod::DownAndUp)
	, bIsFocusable(true)
	, bIsPressed(false)
{
}

void SButton::Construct(const FArguments& InArgs)
{
	SetButtonStyle(InArgs._ButtonStyle);
	OnClicked = InArgs._OnClicked;
	OnPressed = InArgs._OnPressed;
	OnReleased = InArgs._OnReleased;
	Text = InArgs._Text;
	ClickMethod = InArgs._ClickMethod;
	PressMethod = InArgs._PressMethod;
	bIsFocusable = InArgs._IsFocusable;

	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	if (Content == SNullWidget::NullWidget && InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text).TextStyle(InArgs._TextStyle);
	}

	SBorder::Construct(SBorder::FArguments()
						   .BorderImage(&Style->Normal)
						   .Padding(InArgs._ContentPadding.IsSet() ? InArgs._ContentPadding : TAttribute<FMargin>(Style->NormalPadding))
						   .HAlign(InArgs._HAlign)
						   .VAlign(InArgs._VAlign)
						   .BorderBackgroundColor(InArgs._ButtonColorAndOpacity.IsSet() ? InArgs._ButtonColorAndOpacity : TAttribute<FSlateColor>(FLinearColor::White))
						   .ForegroundColor(InArgs._ForegroundColor.IsSet() ? InArgs._ForegroundColor : TAttribute<FSlateColor>(FSlateColor::UseForeground()))
							   [Content]);
}

void SButton::SetButtonStyle(const FButtonStyle* InButtonStyle)
{
	Style = InButtonStyle ? InButtonStyle : &FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button");
}

bool SButton::IsAcceptKey(const FKey& Key)
{
	return Key == EKeys::Enter || Key == EKeys::SpaceBar;
}

void SButton::Press()
{
	if (!bIsPressed)
	{
		bIsPressed = true;
		OnPressed.ExecuteIfBound();
	}
}

void SButton::Release()
{
	if (bIsPressed)
	{
		bIsPressed = false;
		OnReleased.ExecuteIfBound();
	}
}

FReply SButton::ExecuteOnClick()
{
	if (OnClicked.IsBound())
	{
		return OnClicked.Execute();
	}
	return FReply::Handled();
}

void SButton::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	// A key press that lost its focus before the release is no click.
	Release();
}

FReply SButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (!IsEnabled() || !IsAcceptKey(InKeyEvent.GetKey()))
	{
		return SBorder::OnKeyDown(MyGeometry, InKeyEvent);
	}
	Press();
	if (PressMethod == EButtonPressMethod::ButtonPress)
	{
		Release();
		return ExecuteOnClick();
	}
	return FReply::Handled();
}

FReply SButton::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (!IsAcceptKey(InKeyEvent.GetKey()))
	{
		return SBorder::OnKeyUp(MyGeometry, InKeyEvent);
	}
	const bool bWasPressed = bIsPressed;
	Release();
	if (bWasPressed && IsEnabled() && PressMethod != EButtonPressMethod::ButtonPress)
	{
		return ExecuteOnClick();
	}
	return FReply::Handled();
}

FReply SButton::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	Press();
	if (ClickMethod == EButtonClickMethod::MouseDown)
	{
		Release();
		return ExecuteOnClick();
	}
	return FReply::Handled().CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
	{
		return FReply::Unhandled();
	}
	const bool bWasPressed = bIsPressed;
	Release();
	if (IsEnabled() && ClickMethod != EButtonClickMethod::MouseDown && (bWasPressed || ClickMethod == EButtonClickMethod::MouseUp))
	{
		return ExecuteOnClick().ReleaseMouseCapture();
	}
	return FReply::Handled().ReleaseMouseCapture();
}

FReply SButton::OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent)
{
	// The second press of a double click counts as a press of its own.
	return OnMouseButtonDown(InMyGeometry, InMouseEvent);
}
