// A named set of looks (brushes, fonts, colours, widget styles) that widgets ask for by name.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"
#include "Styling/StyleDefaults.h"

class SLATECORE_API ISlateStyle
{
public:
	ISlateStyle() = default;
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;
	virtual void GetResources(TArray<const FSlateBrush*>& OutResources) const = 0;

	/** The named style of a widget type; the type's default style (and a warning) when none is registered. */
	template<typename WidgetStyleType>
	const WidgetStyleType& GetWidgetStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const
	{
		const FSlateWidgetStyle* Style = GetWidgetStyleInternal(WidgetStyleType::TypeName, Join(PropertyName, Specifier), &WidgetStyleType::GetDefault(), true);
		return *static_cast<const WidgetStyleType*>(Style);
	}
	template<typename WidgetStyleType>
	bool HasWidgetStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr) const
	{
		return GetWidgetStyleInternal(WidgetStyleType::TypeName, Join(PropertyName, Specifier), nullptr, false) != nullptr;
	}

	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr, float DefaultValue = FStyleDefaults::GetFloat()) const = 0;
	virtual FVector2D GetVector(const FName PropertyName, const ANSICHAR* Specifier = nullptr, FVector2D DefaultValue = FStyleDefaults::GetVector()) const = 0;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FLinearColor& DefaultValue = FStyleDefaults::GetColor()) const = 0;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateColor& DefaultValue = FStyleDefaults::GetSlateColor()) const = 0;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FMargin& DefaultValue = FStyleDefaults::GetMargin()) const = 0;

	/** The named brush; the style's default brush when there is none of that name. */
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	/** The named brush, or DefaultBrush without a warning. */
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) const = 0;
	virtual const FSlateBrush* GetDefaultBrush() const = 0;
	/** The named font; the default font when there is none of that name. */
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;

	virtual const ISlateStyle* GetParentStyle() const { return nullptr; }

protected:
	// Style sets ask their parent style through this lookup.
	friend class FSlateStyleSet;

	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const = 0;

	static FName Join(FName A, const ANSICHAR* B);
};
