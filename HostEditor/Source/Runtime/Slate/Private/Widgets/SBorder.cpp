#include "Widgets/Layout/SBorder.h"

#include "Styling/CoreStyle.h"

SBorder::SBorder() = default;

const FSlateBrush* SBorder::GetDefaultBorderImage()
{
	return FCoreStyle::Get().GetBrush("Border");
}

void SBorder::Construct(const FArguments& InArgs)
{
	BorderImage = InArgs._BorderImage;
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ForegroundColor = InArgs._ForegroundColor;
	MouseButtonDownHandler = InArgs._OnMouseButtonDown;
	ChildSlot.HAlign(InArgs._HAlign).VAlign(InArgs._VAlign).Padding(InArgs._Padding)[InArgs._Content.Widget];
}

FReply SBorder::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (MouseButtonDownHandler.IsBound())
	{
		return MouseButtonDownHandler.Execute(MyGeometry, MouseEvent);
	}
	return FReply::Unhandled();
}
