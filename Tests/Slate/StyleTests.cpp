// The application's style: the named brushes and fonts widgets ask for, and what unknown names give.
#include "CoreMinimal.h"
#include "EditorStyleSet.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/CoreStyle.h"
#include "Styling/ISlateStyle.h"
#include "Support/GTestPrinters.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "Styling/AppStyle.h"
#endif

#include <gtest/gtest.h>

namespace
{
	/** The styles a plug-in may take its looks from on this engine line. */
	TArray<const ISlateStyle*> GetApplicationStyles()
	{
		// FEditorStyle is deprecated from 5.1 on; it must still answer as FAppStyle does.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#endif
		TArray<const ISlateStyle*> Styles = { &FEditorStyle::Get() };
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#if ENGINE_MAJOR_VERSION >= 5
		Styles.Add(&FAppStyle::Get());
#endif
		return Styles;
	}
}

TEST(StyleTests, TheApplicationStyleServesTheNamesThePlugInUses)
{
	for (const ISlateStyle* Style : GetApplicationStyles())
	{
		const FSlateBrush* NoBorder = Style->GetBrush("NoBorder");
		const FSlateBrush* Separator = Style->GetBrush("Menu.Separator");
		ASSERT_NE(NoBorder, nullptr);
		ASSERT_NE(Separator, nullptr);
		EXPECT_EQ(NoBorder->DrawAs, ESlateBrushDrawType::NoDrawType);
		EXPECT_NE(Separator, Style->GetDefaultBrush());
		EXPECT_NE(Separator->DrawAs, ESlateBrushDrawType::NoDrawType);
		EXPECT_EQ(Style->GetFontStyle("BoldFont").TypefaceFontName, FName(TEXT("Bold")));
		EXPECT_EQ(Style->GetBrush("Menu.Separator"), Separator) << "a brush is one object, so widgets can be compared by it";
	}
}

TEST(StyleTests, AnUnknownNameGivesTheDefaultBrushAndFont)
{
	for (const ISlateStyle* Style : GetApplicationStyles())
	{
		const FSlateBrush* Missing = Style->GetBrush("No.Such.Brush");
		ASSERT_NE(Missing, nullptr);
		EXPECT_EQ(Missing, Style->GetDefaultBrush());
		EXPECT_EQ(Missing->GetResourceName(), FName(TEXT("Default")));
		EXPECT_EQ(Style->GetFontStyle("NoSuchFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10));
		EXPECT_EQ(Style->GetOptionalBrush("No.Such.Brush", nullptr, nullptr), nullptr);
	}
}
