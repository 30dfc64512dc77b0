#include "Widgets/Text/STextBlock.h"

#include "Styling/CoreStyle.h"

STextBlock::STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	SetTextStyle(InArgs._TextStyle);
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	HighlightText = InArgs._HighlightText;
	AutoWrapText = InArgs._AutoWrapText;
	WrapTextAt = InArgs._WrapTextAt;
	Margin = InArgs._Margin;
	MinDesiredWidth = InArgs._MinDesiredWidth;
}

const FText& STextBlock::GetText() const
{
	return BoundText.IsSet() ? BoundText.Get() : FText::GetEmpty();
}

void STextBlock::SetText(const TAttribute<FText>& InText)
{
	BoundText = InText;
}

void STextBlock::SetText(const FText& InText)
{
	BoundText = InText;
}

void STextBlock::SetTextStyle(const FTextBlockStyle* InTextStyle)
{
	TextStyle = InTextStyle ? *InTextStyle : FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>("NormalText");
}

FSlateFontInfo STextBlock::GetFont() const
{
	return Font.IsSet() ? Font.Get() : TextStyle.Font;
}

FSlateColor STextBlock::GetColorAndOpacity() const
{
	return ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : TextStyle.ColorAndOpacity;
}
