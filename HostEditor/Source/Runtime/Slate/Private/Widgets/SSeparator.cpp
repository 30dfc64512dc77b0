#include "Widgets/Layout/SSeparator.h"

#include "Styling/CoreStyle.h"

SSeparator::SSeparator()
	: Orientation(Orient_Horizontal)
	, Thickness(3.f)
{
}

void SSeparator::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	Thickness = InArgs._Thickness;
	SBorder::Construct(SBorder::FArguments()
						   .BorderImage(InArgs._SeparatorImage ? InArgs._SeparatorImage : FCoreStyle::Get().GetBrush("Separator"))
						   .BorderBackgroundColor(InArgs._ColorAndOpacity.IsSet() ? InArgs._ColorAndOpacity : TAttribute<FSlateColor>(FSlateColor::UseSubduedForeground()))
						   .Padding(0.f));
}
