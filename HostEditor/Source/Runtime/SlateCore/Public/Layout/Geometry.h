// Where a widget sits. The host lays nothing out, so events carry the widget's allotted size only
// when one is known; no behaviour of the host's widgets depends on it.
#pragma once

#include "CoreMinimal.h"

struct FGeometry
{
	FGeometry() = default;
	FGeometry(const FVector2D& InLocalSize, const FVector2D& InAbsolutePosition)
		: Size(InLocalSize)
		, AbsolutePosition(InAbsolutePosition)
	{
	}

	const FVector2D& GetLocalSize() const { return Size; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsoluteSize() const { return Size; }
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
	{
		return AbsoluteCoordinate.X >= AbsolutePosition.X && AbsoluteCoordinate.Y >= AbsolutePosition.Y && AbsoluteCoordinate.X < AbsolutePosition.X + Size.X && AbsoluteCoordinate.Y < AbsolutePosition.Y + Size.Y;
	}

	FVector2D Size;
	FVector2D AbsolutePosition;
};
