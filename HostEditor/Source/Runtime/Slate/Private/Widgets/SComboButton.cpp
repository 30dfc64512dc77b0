#include "Widgets/Input/SComboButton.h"

#include "Framework/Application/SlateApplication.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Widgets/Input/SButton.h"

SComboButton::SComboButton()
	: bHasDownArrow(true)
	, bIsFocusable(true)
{
}

void SComboButton::Construct(const FArguments& InArgs)
{
	OnComboBoxOpened = InArgs._OnComboBoxOpened;
	bHasDownArrow = InArgs._HasDownArrow;
	bIsFocusable = InArgs._IsFocusable;

	TSharedPtr<SButton> Button;
	// clang-format off
	SMenuAnchor::Construct(SMenuAnchor::FArguments()
		.Placement(InArgs._MenuPlacement)
		.OnGetMenuContent(InArgs._OnGetMenuContent)
		.OnMenuOpenChanged(InArgs._OnMenuOpenChanged)
		.MenuContent()
		[
			InArgs._MenuContent.Widget
		]
		[
			SAssignNew(Button, SButton)
			.ButtonStyle(InArgs._ButtonStyle)
			.ContentPadding(InArgs._ContentPadding)
			.ButtonColorAndOpacity(InArgs._ButtonColorAndOpacity)
			.ForegroundColor(InArgs._ForegroundColor)
			.HAlign(InArgs._HAlign)
			.VAlign(InArgs._VAlign)
			.IsFocusable(InArgs._IsFocusable)
			.OnClicked(this, &SComboButton::OnButtonClicked)
			[
				SAssignNew(ButtonContentBox, SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(1.f)
				[
					InArgs._ButtonContent.Widget
				]
			]
		]);
	// clang-format on
	ButtonPtr = Button;
}

void SComboButton::SetButtonContent(TSharedRef<SWidget> InButtonContent)
{
	if (ButtonContentBox.IsValid() && ButtonContentBox->NumSlots() > 0)
	{
		ButtonContentBox->GetSlot(0)[InButtonContent];
	}
}

TSharedRef<SWidget> SComboButton::GetButtonContent() const
{
	return ButtonContentBox.IsValid() && ButtonContentBox->NumSlots() > 0 ? ButtonContentBox->GetSlot(0).GetWidget() : SNullWidget::NullWidget;
}

FMargin SComboButton::GetContentPadding() const
{
	TSharedPtr<SButton> Button = ButtonPtr.Pin();
	return Button.IsValid() ? Button->GetPadding() : FMargin();
}

FReply SComboButton::OnButtonClicked()
{
	// The menu takes focus through the reply, once it is open.
	SetIsOpen(ShouldOpenDueToClick(), false);
	if (IsOpen())
	{
		OnComboBoxOpened.ExecuteIfBound();
	}
	FReply Reply = FReply::Handled();
	if (!IsOpen())
	{
		return Reply;
	}
	TSharedPtr<SWidget> WidgetToFocus = WidgetToFocusPtr.Pin();
#if ENGINE_MAJOR_VERSION < 5
	if (!bIsFocusable)
	{
		WidgetToFocus.Reset();
	}
#endif
	if (!WidgetToFocus.IsValid() && bIsFocusable)
	{
		WidgetToFocus = MenuContent;
	}
	if (WidgetToFocus.IsValid())
	{
		Reply.SetUserFocus(WidgetToFocus.ToSharedRef(), EFocusCause::SetDirectly);
	}
	return Reply;
}

FReply SComboButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (FSlateApplication::Get().GetNavigationActionFromKey(InKeyEvent) == EUINavigationAction::Accept)
	{
		return OnButtonClicked();
	}
	return FReply::Unhandled();
}
