#include "Styling/SlateStyle.h"

#include "Styling/CoreStyle.h"
#include "Styling/SlateStyleRegistry.h"

DEFINE_LOG_CATEGORY_STATIC(LogSlateStyle, Log, All);

const FLinearColor& FStyleDefaults::GetColor()
{
	static const FLinearColor Color(1.f, 1.f, 1.f);
	return Color;
}

const FSlateColor& FStyleDefaults::GetSlateColor()
{
	static const FSlateColor* Color = new FSlateColor(FLinearColor(1.f, 1.f, 1.f));
	return *Color;
}

const FMargin& FStyleDefaults::GetMargin()
{
	static const FMargin Margin;
	return Margin;
}

const FSlateBrush* FStyleDefaults::GetNoBrush()
{
	static const FSlateNoResource* NoBrush = new FSlateNoResource();
	return NoBrush;
}

const FSlateFontInfo FStyleDefaults::GetFontInfo(FSlateFontInfo::FSizeType Size)
{
	return FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), Size);
}

FName ISlateStyle::Join(FName A, const ANSICHAR* B)
{
	if (B == nullptr)
	{
		return A;
	}
	return FName(*(A.ToString() + FString(B)));
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName)
	: StyleSetName(InStyleSetName)
	// Shown where a brush of an unknown name was asked for, as the engine's checkerboard is.
	, DefaultBrush(new FSlateImageBrush(FName(TEXT("Default")), FVector2D(16, 16), FSlateColor(FLinearColor::White), ESlateBrushTileType::Both))
{
}

FSlateStyleSet::~FSlateStyleSet() = default;

const FName& FSlateStyleSet::GetStyleSetName() const
{
	return StyleSetName;
}

void FSlateStyleSet::GetResources(TArray<const FSlateBrush*>& OutResources) const
{
	for (const auto& Pair : BrushResources)
	{
		OutResources.Add(Pair.Value.get());
	}
	for (const auto& Pair : WidgetStyleValues)
	{
		Pair.Value->GetResources(OutResources);
	}
}

void FSlateStyleSet::SetParentStyleName(const FName& InParentStyleName)
{
	ParentStyleName = InParentStyleName;
}

const ISlateStyle* FSlateStyleSet::GetParentStyle() const
{
	if (ParentStyleName.IsNone() || ParentStyleName == StyleSetName)
	{
		return nullptr;
	}
	return FSlateStyleRegistry::FindSlateStyle(ParentStyleName);
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return ContentRootDir / RelativePath + Extension;
}

void FSlateStyleSet::Set(const FName PropertyName, const float InFloat)
{
	FloatValues.Add(PropertyName, InFloat);
}

void FSlateStyleSet::Set(const FName PropertyName, const FVector2D InVector)
{
	Vector2DValues.Add(PropertyName, InVector);
}

void FSlateStyleSet::Set(const FName PropertyName, const FLinearColor& InColor)
{
	ColorValues.Add(PropertyName, InColor);
}

void FSlateStyleSet::Set(const FName PropertyName, const FSlateColor& InColor)
{
	SlateColorValues.Add(PropertyName, InColor);
}

void FSlateStyleSet::Set(const FName PropertyName, const FMargin& InMargin)
{
	MarginValues.Add(PropertyName, InMargin);
}

void FSlateStyleSet::SetBrush(const FName PropertyName, FSlateBrush* InBrush)
{
	BrushResources.Add(PropertyName, std::shared_ptr<FSlateBrush>(InBrush));
}

void FSlateStyleSet::Set(const FName PropertyName, const FSlateFontInfo& InFontInfo)
{
	FontInfoResources.Add(PropertyName, InFontInfo);
}

float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier, float DefaultValue) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const float* Result = FloatValues.Find(StyleName))
	{
		return *Result;
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetFloat(StyleName, nullptr, DefaultValue) : DefaultValue;
}

FVector2D FSlateStyleSet::GetVector(const FName PropertyName, const ANSICHAR* Specifier, FVector2D DefaultValue) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FVector2D* Result = Vector2DValues.Find(StyleName))
	{
		return *Result;
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetVector(StyleName, nullptr, DefaultValue) : DefaultValue;
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier, const FLinearColor& DefaultValue) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FLinearColor* Result = ColorValues.Find(StyleName))
	{
		return *Result;
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetColor(StyleName, nullptr, DefaultValue) : DefaultValue;
}

const FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier, const FSlateColor& DefaultValue) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FSlateColor* Result = SlateColorValues.Find(StyleName))
	{
		return *Result;
	}
	if (const FLinearColor* Linear = ColorValues.Find(StyleName))
	{
		return FSlateColor(*Linear);
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetSlateColor(StyleName, nullptr, DefaultValue) : DefaultValue;
}

const FMargin& FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier, const FMargin& DefaultValue) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FMargin* Result = MarginValues.Find(StyleName))
	{
		return *Result;
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetMargin(StyleName, nullptr, DefaultValue) : DefaultValue;
}

const FSlateBrush* FSlateStyleSet::FindBrush(const FName StyleName) const
{
	if (const std::shared_ptr<FSlateBrush>* Result = BrushResources.Find(StyleName))
	{
		return Result->get();
	}
	const ISlateStyle* Parent = GetParentStyle();
	return Parent ? Parent->GetOptionalBrush(StyleName, nullptr, nullptr) : nullptr;
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FSlateBrush* Result = FindBrush(StyleName))
	{
		return Result;
	}
	LogMissingResource(TEXT("brush"), StyleName);
	return GetDefaultBrush();
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const InDefaultBrush) const
{
	const FSlateBrush* Result = FindBrush(Join(PropertyName, Specifier));
	return Result ? Result : InDefaultBrush;
}

const FSlateBrush* FSlateStyleSet::GetDefaultBrush() const
{
	return DefaultBrush.get();
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName StyleName = Join(PropertyName, Specifier);
	if (const FSlateFontInfo* Result = FontInfoResources.Find(StyleName))
	{
		return *Result;
	}
	if (const ISlateStyle* Parent = GetParentStyle())
	{
		return Parent->GetFontStyle(StyleName);
	}
	LogMissingResource(TEXT("font style"), StyleName);
	return FStyleDefaults::GetFontInfo();
}

const FSlateWidgetStyle* FSlateStyleSet::GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const
{
	if (const std::shared_ptr<FSlateWidgetStyle>* Result = WidgetStyleValues.Find(StyleName))
	{
		if ((*Result)->GetTypeName() == DesiredTypeName)
		{
			return Result->get();
		}
		if (bWarnIfNotFound)
		{
			UE_LOG(LogSlateStyle, Warning, TEXT("The widget style '%s' of style set '%s' is a %s, not a %s."), *StyleName.ToString(), *StyleSetName.ToString(), *(*Result)->GetTypeName().ToString(), *DesiredTypeName.ToString());
		}
		return DefaultStyle;
	}
	if (const ISlateStyle* Parent = GetParentStyle())
	{
		return Parent->GetWidgetStyleInternal(DesiredTypeName, StyleName, DefaultStyle, bWarnIfNotFound);
	}
	if (bWarnIfNotFound)
	{
		LogMissingResource(TEXT("widget style"), StyleName);
	}
	return DefaultStyle;
}

void FSlateStyleSet::LogMissingResource(const TCHAR* Kind, const FName StyleName) const
{
	UE_LOG(LogSlateStyle, Warning, TEXT("Unable to find %s '%s' in style set '%s'."), Kind, *StyleName.ToString(), *StyleSetName.ToString());
}
