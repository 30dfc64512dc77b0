#pragma once

#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION < 5
#error "FAppStyle (Styling/AppStyle.h) first came with engine line 5; on 4.27 use FEditorStyle (EditorStyleSet.h)"
#endif

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

/** The application's style: the style set registered under the application style name, else the core style. */
class SLATECORE_API FAppStyle
{
public:
	static const ISlateStyle& Get();
	static const FName GetAppStyleSetName();
	static void SetAppStyleSetName(const FName& InName);
	static void SetAppStyleSet(const ISlateStyle& InStyle);

	template<class T>
	static const T& GetWidgetStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return Get().template GetWidgetStyle<T>(PropertyName, Specifier);
	}
	static float GetFloat(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFloat(PropertyName, Specifier); }
	static FVector2D GetVector(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetVector(PropertyName, Specifier); }
	static const FLinearColor& GetColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetColor(PropertyName, Specifier); }
	static const FSlateColor GetSlateColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetSlateColor(PropertyName, Specifier); }
	static const FMargin& GetMargin(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetMargin(PropertyName, Specifier); }
	static const FSlateBrush* GetBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetBrush(PropertyName, Specifier); }
	static const FSlateBrush* GetOptionalBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) { return Get().GetOptionalBrush(PropertyName, Specifier, DefaultBrush); }
	static FSlateFontInfo GetFontStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return Get().GetFontStyle(PropertyName, Specifier); }
	static const FSlateBrush* GetDefaultBrush() { return Get().GetDefaultBrush(); }
	static const FSlateBrush* GetNoBrush() { return FStyleDefaults::GetNoBrush(); }
};
