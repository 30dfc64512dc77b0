#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"

/** What a style lookup falls back to. */
class SLATECORE_API FStyleDefaults
{
public:
	static float GetFloat() { return 0.f; }
	static FVector2D GetVector() { return FVector2D(0, 0); }
	static const FLinearColor& GetColor();
	static const FSlateColor& GetSlateColor();
	static const FMargin& GetMargin();
	static const FSlateBrush* GetNoBrush();
	static const FSlateFontInfo GetFontInfo(FSlateFontInfo::FSizeType Size = 10);
};
