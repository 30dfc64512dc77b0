// The editor's style. From engine line 5.1 on it is the application style (FAppStyle), and every
// function here is deprecated in favour of FAppStyle's.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/ISlateStyle.h"

#if ENGINE_MAJOR_VERSION >= 5
#define HOST_EDITORSTYLE_DEPRECATED UE_DEPRECATED(5.1, "FEditorStyle has been deprecated, use FAppStyle instead.")
#else
#define HOST_EDITORSTYLE_DEPRECATED
#endif

class EDITORSTYLE_API FEditorStyle
{
public:
	HOST_EDITORSTYLE_DEPRECATED static const ISlateStyle& Get();
	HOST_EDITORSTYLE_DEPRECATED static const FName& GetStyleSetName();

	template<class T>
	HOST_EDITORSTYLE_DEPRECATED static const T& GetWidgetStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr)
	{
		return GetStyle().template GetWidgetStyle<T>(PropertyName, Specifier);
	}
	HOST_EDITORSTYLE_DEPRECATED static float GetFloat(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetFloat(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static FVector2D GetVector(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetVector(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FLinearColor& GetColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetColor(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FSlateColor GetSlateColor(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetSlateColor(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FMargin& GetMargin(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetMargin(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FSlateBrush* GetBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetBrush(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FSlateBrush* GetOptionalBrush(FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = FStyleDefaults::GetNoBrush()) { return GetStyle().GetOptionalBrush(PropertyName, Specifier, DefaultBrush); }
	HOST_EDITORSTYLE_DEPRECATED static FSlateFontInfo GetFontStyle(FName PropertyName, const ANSICHAR* Specifier = nullptr) { return GetStyle().GetFontStyle(PropertyName, Specifier); }
	HOST_EDITORSTYLE_DEPRECATED static const FSlateBrush* GetDefaultBrush() { return GetStyle().GetDefaultBrush(); }
	HOST_EDITORSTYLE_DEPRECATED static const FSlateBrush* GetNoBrush() { return FStyleDefaults::GetNoBrush(); }

private:
	/** Get() without the deprecation, for the functions above. */
	static const ISlateStyle& GetStyle();
};

#undef HOST_EDITORSTYLE_DEPRECATED
