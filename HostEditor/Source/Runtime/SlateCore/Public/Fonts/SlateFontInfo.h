#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"

/** A font: family, typeface within it (Regular, Bold, ...) and size. */
struct SLATECORE_API FSlateFontInfo
{
	// The engine made font sizes fractional with line 5.
#if ENGINE_MAJOR_VERSION >= 5
	typedef float FSizeType;
#else
	typedef int32 FSizeType;
#endif

	FSlateFontInfo();
	FSlateFontInfo(const FName& InFontName, FSizeType InSize, const FName& InTypefaceFontName = NAME_None);
	FSlateFontInfo(const ANSICHAR* InFontName, FSizeType InSize, const FName& InTypefaceFontName = NAME_None);

	bool IsIdenticalTo(const FSlateFontInfo& Other) const
	{
		return FontName == Other.FontName && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size;
	}
	bool operator==(const FSlateFontInfo& Other) const
	{
		return IsIdenticalTo(Other);
	}
	bool operator!=(const FSlateFontInfo& Other) const
	{
		return !IsIdenticalTo(Other);
	}
	bool HasValidFont() const
	{
		return !FontName.IsNone();
	}

	/** The family (the engine keeps a composite font or font object here). */
	FName FontName;
	FName TypefaceFontName;
	FSizeType Size;
};
