#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

/** Read-only text. */
class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _TextStyle(nullptr)
		, _AutoWrapText(false)
		, _WrapTextAt(0.f)
		, _MinDesiredWidth(0.f)
	{
	}
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(FText, HighlightText)
	SLATE_ATTRIBUTE(bool, AutoWrapText)
	SLATE_ATTRIBUTE(float, WrapTextAt)
	SLATE_ATTRIBUTE(FMargin, Margin)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_END_ARGS()

	STextBlock();
	void Construct(const FArguments& InArgs);

	const FText& GetText() const;
	void SetText(const TAttribute<FText>& InText);
	void SetText(const FText& InText);
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	void SetHighlightText(TAttribute<FText> InText) { HighlightText = InText; }
	void SetTextStyle(const FTextBlockStyle* InTextStyle);
	void SetAutoWrapText(const TAttribute<bool>& InAutoWrapText) { AutoWrapText = InAutoWrapText; }
	void SetMargin(const TAttribute<FMargin>& InMargin) { Margin = InMargin; }

	/** The font the text is shown in: the Font argument when given, else the text style's. */
	FSlateFontInfo GetFont() const;
	FSlateColor GetColorAndOpacity() const;
	FText GetHighlightText() const { return HighlightText.Get(); }

private:
	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<FText> HighlightText;
	TAttribute<bool> AutoWrapText;
	TAttribute<float> WrapTextAt;
	TAttribute<FMargin> Margin;
	TAttribute<float> MinDesiredWidth;
};
