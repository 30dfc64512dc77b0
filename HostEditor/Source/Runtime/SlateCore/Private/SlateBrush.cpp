#include "Styling/SlateBrush.h"

FSlateBrush::FSlateBrush()
	: FSlateBrush(ESlateBrushDrawType::Image, NAME_None, FMargin(0.f), ESlateBrushTileType::NoTile, FVector2D(32, 32), FSlateColor(FLinearColor::White))
{
}

FSlateBrush::FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin, ESlateBrushTileType::Type InTiling, const FVector2D& InImageSize, const FSlateColor& InTint)
	: ImageSize(InImageSize)
	, Margin(InMargin)
	, TintColor(InTint)
	, DrawAs(InDrawType)
	, Tiling(InTiling)
	, ResourceName(InResourceName)
{
}

FSlateNoResource::FSlateNoResource(const FVector2D& InImageSize)
	: FSlateBrush(ESlateBrushDrawType::NoDrawType, NAME_None, FMargin(0.f), ESlateBrushTileType::NoTile, InImageSize, FSlateColor(FLinearColor::White))
{
}

FSlateColorBrush::FSlateColorBrush(const FLinearColor& InColor)
	: FSlateColorBrush(FSlateColor(InColor))
{
}

FSlateColorBrush::FSlateColorBrush(const FSlateColor& InColor)
	: FSlateBrush(ESlateBrushDrawType::Image, NAME_None, FMargin(0.f), ESlateBrushTileType::NoTile, FVector2D(0, 0), InColor)
{
}

FSlateImageBrush::FSlateImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint, ESlateBrushTileType::Type InTiling)
	: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0.f), InTiling, InImageSize, InTint)
{
}

FSlateImageBrush::FSlateImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint, ESlateBrushTileType::Type InTiling)
	: FSlateImageBrush(FName(*InImageName), InImageSize, InTint, InTiling)
{
}

FSlateBoxBrush::FSlateBoxBrush(const FName& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity)
	: FSlateBrush(ESlateBrushDrawType::Box, InImageName, InMargin, ESlateBrushTileType::NoTile, FVector2D(32, 32), InColorAndOpacity)
{
}

FSlateBoxBrush::FSlateBoxBrush(const FString& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity)
	: FSlateBoxBrush(FName(*InImageName), InMargin, InColorAndOpacity)
{
}
