// How to draw a rectangle: an image, a box, a border, a solid colour, or nothing.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"

namespace ESlateBrushDrawType
{
	enum Type
	{
		NoDrawType,
		Box,
		Border,
		Image,
		RoundedBox,
	};
}

namespace ESlateBrushTileType
{
	enum Type
	{
		NoTile,
		Horizontal,
		Vertical,
		Both,
	};
}

struct SLATECORE_API FSlateBrush
{
	FSlateBrush();
	virtual ~FSlateBrush() = default;

	/** The image the brush draws (a file or texture name), none for brushes without an image. */
	const FName GetResourceName() const { return ResourceName; }
	void SetResourceName(const FName& InResourceName) { ResourceName = InResourceName; }
	ESlateBrushDrawType::Type GetDrawType() const { return DrawAs; }

	bool operator==(const FSlateBrush& Other) const
	{
		return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && DrawAs == Other.DrawAs && Tiling == Other.Tiling && ResourceName == Other.ResourceName;
	}
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }

	FVector2D ImageSize;
	FMargin Margin;
	FSlateColor TintColor;
	ESlateBrushDrawType::Type DrawAs;
	ESlateBrushTileType::Type Tiling;

protected:
	FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin, ESlateBrushTileType::Type InTiling, const FVector2D& InImageSize, const FSlateColor& InTint);

	FName ResourceName;
};

/** Draws nothing; a widget with this brush shows only its content. */
struct SLATECORE_API FSlateNoResource : public FSlateBrush
{
	FSlateNoResource(const FVector2D& InImageSize = FVector2D(0, 0));
};

/** A solid colour. */
struct SLATECORE_API FSlateColorBrush : public FSlateBrush
{
	FSlateColorBrush(const FLinearColor& InColor);
	FSlateColorBrush(const FSlateColor& InColor);
};

/** An image drawn whole. */
struct SLATECORE_API FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint = FSlateColor(FLinearColor(1.f, 1.f, 1.f)), ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile);
	FSlateImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint = FSlateColor(FLinearColor(1.f, 1.f, 1.f)), ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile);
};

/** An image drawn as nine parts: fixed corners, stretched edges and centre. */
struct SLATECORE_API FSlateBoxBrush : public FSlateBrush
{
	FSlateBoxBrush(const FName& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity = FSlateColor(FLinearColor(1.f, 1.f, 1.f)));
	FSlateBoxBrush(const FString& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity = FSlateColor(FLinearColor(1.f, 1.f, 1.f)));
};
