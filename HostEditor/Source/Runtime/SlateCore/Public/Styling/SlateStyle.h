#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

#include <memory>

/** A style set filled in code; lookups it cannot answer go to its parent style, if it has one. */
class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	virtual ~FSlateStyleSet();

	virtual const FName& GetStyleSetName() const override;
	virtual void GetResources(TArray<const FSlateBrush*>& OutResources) const override;

	void SetParentStyleName(const FName& InParentStyleName);
	virtual const ISlateStyle* GetParentStyle() const override;

	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const;

	void Set(const FName PropertyName, const float InFloat);
	void Set(const FName PropertyName, const FVector2D InVector);
	void Set(const FName PropertyName, const FLinearColor& InColor);
	void Set(const FName PropertyName, const FSlateColor& InColor);
	void Set(const FName PropertyName, const FMargin& InMargin);
	/** Takes ownership of the brush. */
	template<typename BrushType>
	void Set(const FName PropertyName, BrushType* InBrush)
	{
		SetBrush(PropertyName, InBrush);
	}
	void Set(const FName PropertyName, const FSlateFontInfo& InFontInfo);
	template<typename DefinitionType>
	void Set(const FName PropertyName, const DefinitionType& InStyleDefinition)
	{
		WidgetStyleValues.Emplace(PropertyName, std::make_shared<DefinitionType>(InStyleDefinition));
	}

	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr, float DefaultValue = FStyleDefaults::GetFloat()) const override;
	virtual FVector2D GetVector(const FName PropertyName, const ANSICHAR* Specifier = nullptr, FVector2D DefaultValue = FStyleDefaults::GetVector()) const override;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FLinearColor& DefaultValue = FStyleDefaults::GetColor()) const override;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateColor& DefaultValue = FStyleDefaults::GetSlateColor()) const override;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FMargin& DefaultValue = FStyleDefaults::GetMargin()) const override;
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) const override;
	virtual const FSlateBrush* GetDefaultBrush() const override;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;

protected:
	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName, const FSlateWidgetStyle* DefaultStyle, bool bWarnIfNotFound) const override;

private:
	void SetBrush(const FName PropertyName, FSlateBrush* InBrush);
	const FSlateBrush* FindBrush(const FName StyleName) const;
	void LogMissingResource(const TCHAR* Kind, const FName StyleName) const;

	FName StyleSetName;
	FName ParentStyleName;
	FString ContentRootDir;
	std::unique_ptr<FSlateBrush> DefaultBrush;
	TMap<FName, float> FloatValues;
	TMap<FName, FVector2D> Vector2DValues;
	TMap<FName, FLinearColor> ColorValues;
	TMap<FName, FSlateColor> SlateColorValues;
	TMap<FName, FMargin> MarginValues;
	TMap<FName, std::shared_ptr<FSlateBrush>> BrushResources;
	TMap<FName, FSlateFontInfo> FontInfoResources;
	TMap<FName, std::shared_ptr<FSlateWidgetStyle>> WidgetStyleValues;
};
