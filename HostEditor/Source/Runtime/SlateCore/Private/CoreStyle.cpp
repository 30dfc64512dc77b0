#include "Styling/CoreStyle.h"

#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/SlateTypes.h"

namespace
{
	const FName DefaultFontFamily(TEXT("Roboto"));

	TSharedPtr<ISlateStyle>& GetInstance()
	{
		static TSharedPtr<ISlateStyle> Instance;
		return Instance;
	}
}

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(const FName InTypefaceFontName, const FSlateFontInfo::FSizeType InSize)
{
	return FSlateFontInfo(DefaultFontFamily, InSize, InTypefaceFontName);
}

TSharedRef<ISlateStyle> FCoreStyle::Create(const FName& InStyleSetName)
{
	TSharedRef<FSlateStyleSet> Style = MakeShared<FSlateStyleSet>(InStyleSetName);

	// Nothing is drawn by the host, so a brush's resource name is the style name it is known by.
	Style->Set("NoBorder", new FSlateNoResource());
	Style->Set("WhiteBrush", new FSlateColorBrush(FLinearColor::White));
	Style->Set("GenericWhiteBox", new FSlateImageBrush(FName(TEXT("GenericWhiteBox")), FVector2D(16, 16)));
	Style->Set("Border", new FSlateBoxBrush(FName(TEXT("Border")), FMargin(4.f / 16.f)));
	Style->Set("Menu.Background", new FSlateBoxBrush(FName(TEXT("Menu.Background")), FMargin(8.f / 64.f)));
	Style->Set("Menu.Separator", new FSlateBoxBrush(FName(TEXT("Menu.Separator")), FMargin(8.f / 64.f)));
	Style->Set("ToolPanel.GroupBorder", new FSlateBoxBrush(FName(TEXT("ToolPanel.GroupBorder")), FMargin(4.f / 16.f)));
	Style->Set("ToolPanel.DarkGroupBorder", new FSlateBoxBrush(FName(TEXT("ToolPanel.DarkGroupBorder")), FMargin(4.f / 16.f)));
	Style->Set("Separator", new FSlateColorBrush(FLinearColor::Gray));

	Style->Set("NormalFont", GetDefaultFontStyle(TEXT("Regular"), 10));
	Style->Set("BoldFont", GetDefaultFontStyle(TEXT("Bold"), 10));
	Style->Set("SmallFont", GetDefaultFontStyle(TEXT("Regular"), 8));
	Style->Set("SmallBoldFont", GetDefaultFontStyle(TEXT("Bold"), 8));
	Style->Set("ItalicFont", GetDefaultFontStyle(TEXT("Italic"), 10));

	Style->Set("NormalText", FTextBlockStyle().SetFont(GetDefaultFontStyle(TEXT("Regular"), 10)));
	Style->Set("BoldText", FTextBlockStyle().SetFont(GetDefaultFontStyle(TEXT("Bold"), 10)));
	Style->Set("Button", FButtonStyle().SetNormalPadding(FMargin(2.f, 2.f, 2.f, 2.f)).SetPressedPadding(FMargin(2.f, 3.f, 2.f, 1.f)));
	Style->Set("TableView.Row", FTableRowStyle());
	Style->Set("ComboBox.Row", FTableRowStyle());

	return Style;
}

const ISlateStyle& FCoreStyle::Get()
{
	// The engine creates the core style when the application starts; the host also lets widgets and
	// styles be used without an application, so it creates the style on first use.
	if (!IsInitialized())
	{
		ResetToDefault();
	}
	return *GetInstance();
}

const FName& FCoreStyle::GetStyleSetName()
{
	static const FName StyleSetName(TEXT("CoreStyle"));
	return StyleSetName;
}

void FCoreStyle::ResetToDefault()
{
	SetStyle(Create(GetStyleSetName()));
}

void FCoreStyle::SetStyle(const TSharedRef<ISlateStyle>& NewStyle)
{
	TSharedPtr<ISlateStyle>& Instance = GetInstance();
	if (Instance.IsValid())
	{
		FSlateStyleRegistry::UnRegisterSlateStyle(*Instance);
	}
	Instance = NewStyle;
	FSlateStyleRegistry::RegisterSlateStyle(*Instance);
}

bool FCoreStyle::IsInitialized()
{
	return GetInstance().IsValid();
}
