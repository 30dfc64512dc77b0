#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

/** A line between widgets, drawn with a brush. */
class SLATE_API SSeparator : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SSeparator)
		: _SeparatorImage(nullptr)
		, _Orientation(Orient_Horizontal)
		, _Thickness(3.f)
	{
	}
	SLATE_ARGUMENT(const FSlateBrush*, SeparatorImage)
	SLATE_ARGUMENT(EOrientation, Orientation)
	SLATE_ARGUMENT(float, Thickness)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_END_ARGS()

	SSeparator();
	void Construct(const FArguments& InArgs);

	const FSlateBrush* GetSeparatorImage() const { return GetBorderImage(); }
	EOrientation GetOrientation() const { return Orientation; }
	float GetThickness() const { return Thickness; }

private:
	EOrientation Orientation;
	float Thickness;
};
