// Widget styles and small types shared by the standard widgets.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined
};

namespace ESlateCheckBoxType
{
	enum Type
	{
		CheckBox,
		ToggleButton,
	};
}

struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	FTextBlockStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	static const FTextBlockStyle& GetDefault();

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont)
	{
		Font = InFont;
		return *this;
	}
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColorAndOpacity)
	{
		ColorAndOpacity = InColorAndOpacity;
		return *this;
	}

	FSlateFontInfo Font;
	FSlateColor ColorAndOpacity;
};

struct SLATECORE_API FButtonStyle : public FSlateWidgetStyle
{
	FButtonStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FButtonStyle& GetDefault();

	FButtonStyle& SetNormal(const FSlateBrush& InNormal)
	{
		Normal = InNormal;
		return *this;
	}
	FButtonStyle& SetPressed(const FSlateBrush& InPressed)
	{
		Pressed = InPressed;
		return *this;
	}
	FButtonStyle& SetDisabled(const FSlateBrush& InDisabled)
	{
		Disabled = InDisabled;
		return *this;
	}
	FButtonStyle& SetNormalPadding(const FMargin& InNormalPadding)
	{
		NormalPadding = InNormalPadding;
		return *this;
	}
	FButtonStyle& SetPressedPadding(const FMargin& InPressedPadding)
	{
		PressedPadding = InPressedPadding;
		return *this;
	}

	FSlateBrush Normal;
	FSlateBrush Pressed;
	FSlateBrush Disabled;
	FMargin NormalPadding;
	FMargin PressedPadding;
};

struct SLATECORE_API FTableRowStyle : public FSlateWidgetStyle
{
	FTableRowStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FTableRowStyle& GetDefault();

	FTableRowStyle& SetActiveBrush(const FSlateBrush& InActiveBrush)
	{
		ActiveBrush = InActiveBrush;
		return *this;
	}
	FTableRowStyle& SetInactiveBrush(const FSlateBrush& InInactiveBrush)
	{
		InactiveBrush = InInactiveBrush;
		return *this;
	}
	FTableRowStyle& SetEvenRowBackgroundBrush(const FSlateBrush& InEvenRowBackgroundBrush)
	{
		EvenRowBackgroundBrush = InEvenRowBackgroundBrush;
		return *this;
	}
	FTableRowStyle& SetOddRowBackgroundBrush(const FSlateBrush& InOddRowBackgroundBrush)
	{
		OddRowBackgroundBrush = InOddRowBackgroundBrush;
		return *this;
	}
	FTableRowStyle& SetTextColor(const FSlateColor& InTextColor)
	{
		TextColor = InTextColor;
		return *this;
	}
	FTableRowStyle& SetSelectedTextColor(const FSlateColor& InSelectedTextColor)
	{
		SelectedTextColor = InSelectedTextColor;
		return *this;
	}

	/** Drawn behind a selected row of a focused list. */
	FSlateBrush ActiveBrush;
	/** Drawn behind a selected row of an unfocused list. */
	FSlateBrush InactiveBrush;
	FSlateBrush EvenRowBackgroundBrush;
	FSlateBrush OddRowBackgroundBrush;
	FSlateColor TextColor;
	FSlateColor SelectedTextColor;
};
