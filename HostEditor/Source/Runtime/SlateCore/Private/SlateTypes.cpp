#include "Styling/SlateTypes.h"

#include "Styling/StyleDefaults.h"

FSlateFontInfo::FSlateFontInfo()
	: Size(24)
{
}

FSlateFontInfo::FSlateFontInfo(const FName& InFontName, FSizeType InSize, const FName& InTypefaceFontName)
	: FontName(InFontName)
	, TypefaceFontName(InTypefaceFontName)
	, Size(InSize)
{
}

FSlateFontInfo::FSlateFontInfo(const ANSICHAR* InFontName, FSizeType InSize, const FName& InTypefaceFontName)
	: FSlateFontInfo(FName(InFontName), InSize, InTypefaceFontName)
{
}

const FName FTextBlockStyle::TypeName(TEXT("FTextBlockStyle"));
const FName FButtonStyle::TypeName(TEXT("FButtonStyle"));
const FName FTableRowStyle::TypeName(TEXT("FTableRowStyle"));

FTextBlockStyle::FTextBlockStyle()
	: Font(FStyleDefaults::GetFontInfo())
	, ColorAndOpacity(FSlateColor::UseForeground())
{
}

const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	static const FTextBlockStyle* Default = new FTextBlockStyle();
	return *Default;
}

FButtonStyle::FButtonStyle() = default;

void FButtonStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Add(&Normal);
	OutBrushes.Add(&Pressed);
	OutBrushes.Add(&Disabled);
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	static const FButtonStyle* Default = new FButtonStyle();
	return *Default;
}

FTableRowStyle::FTableRowStyle()
	: TextColor(FSlateColor::UseForeground())
	, SelectedTextColor(FSlateColor::UseForeground())
{
}

void FTableRowStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Add(&ActiveBrush);
	OutBrushes.Add(&InactiveBrush);
	OutBrushes.Add(&EvenRowBackgroundBrush);
	OutBrushes.Add(&OddRowBackgroundBrush);
}

const FTableRowStyle& FTableRowStyle::GetDefault()
{
	static const FTableRowStyle* Default = new FTableRowStyle();
	return *Default;
}
