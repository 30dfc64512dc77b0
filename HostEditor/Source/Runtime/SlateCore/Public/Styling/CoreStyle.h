#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/ISlateStyle.h"

/** The style every widget falls back to, registered as "CoreStyle". */
class SLATECORE_API FCoreStyle
{
public:
	static TSharedRef<ISlateStyle> Create(const FName& InStyleSetName = "CoreStyle");
	static const ISlateStyle& Get();
	static const FName& GetStyleSetName();
	static void ResetToDefault();
	static void SetStyle(const TSharedRef<ISlateStyle>& NewStyle);
	static bool IsInitialized();

	/** The engine's default font family in the given typeface ("Regular", "Bold", ...) and size. */
	static FSlateFontInfo GetDefaultFontStyle(const FName InTypefaceFontName, const FSlateFontInfo::FSizeType InSize);
};
