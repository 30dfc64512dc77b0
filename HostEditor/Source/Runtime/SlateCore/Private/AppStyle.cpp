#include "Runtime/Launch/Resources/Version.h"

#if ENGINE_MAJOR_VERSION >= 5

#include "Styling/AppStyle.h"

#include "Styling/CoreStyle.h"
#include "Styling/SlateStyleRegistry.h"

namespace
{
	FName& GetAppStyleName()
	{
		static FName AppStyleName(TEXT("CoreStyle"));
		return AppStyleName;
	}
}

const ISlateStyle& FAppStyle::Get()
{
	if (const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(GetAppStyleName()))
	{
		return *Style;
	}
	return FCoreStyle::Get();
}

const FName FAppStyle::GetAppStyleSetName()
{
	return GetAppStyleName();
}

void FAppStyle::SetAppStyleSetName(const FName& InName)
{
	GetAppStyleName() = InName;
}

void FAppStyle::SetAppStyleSet(const ISlateStyle& InStyle)
{
	GetAppStyleName() = InStyle.GetStyleSetName();
}

#endif
