#pragma once

#include "CoreMinimal.h"

namespace ESlateColorStylingMode
{
	enum Type
	{
		UseColor_Specified,
		UseColor_ColorTable,
		UseColor_Foreground,
		UseColor_Foreground_Subdued,
	};
}

/** A colour given outright, or one taken from the surrounding foreground colour. */
struct FSlateColor
{
	FSlateColor()
		: SpecifiedColor(FLinearColor(1.f, 0.f, 1.f))
		, ColorUseRule(ESlateColorStylingMode::UseColor_Foreground)
	{
	}
	FSlateColor(const FLinearColor& InColor)
		: SpecifiedColor(InColor)
		, ColorUseRule(ESlateColorStylingMode::UseColor_Specified)
	{
	}

	static FSlateColor UseForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground); }
	static FSlateColor UseSubduedForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued); }

	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	const FLinearColor& GetColor(const FLinearColor& InForegroundColor) const { return IsColorSpecified() ? SpecifiedColor : InForegroundColor; }

	bool operator==(const FSlateColor& Other) const { return ColorUseRule == Other.ColorUseRule && SpecifiedColor == Other.SpecifiedColor; }
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

private:
	explicit FSlateColor(ESlateColorStylingMode::Type InColorUseRule)
		: SpecifiedColor(FLinearColor(1.f, 0.f, 1.f))
		, ColorUseRule(InColorUseRule)
	{
	}

	FLinearColor SpecifiedColor;
	ESlateColorStylingMode::Type ColorUseRule;
};
