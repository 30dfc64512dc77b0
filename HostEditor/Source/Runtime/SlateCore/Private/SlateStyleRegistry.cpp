#include "Styling/SlateStyleRegistry.h"

#include "Styling/ISlateStyle.h"

namespace
{
	TMap<FName, const ISlateStyle*>& GetRegistry()
	{
		// Never destroyed: styles owned by other modules unregister during static destruction.
		static TMap<FName, const ISlateStyle*>* Registry = new TMap<FName, const ISlateStyle*>();
		return *Registry;
	}
}

bool FSlateStyleRegistry::RegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName& Name = InSlateStyle.GetStyleSetName();
	if (Name.IsNone() || GetRegistry().Contains(Name))
	{
		return false;
	}
	GetRegistry().Add(Name, &InSlateStyle);
	return true;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName& Name = InSlateStyle.GetStyleSetName();
	const ISlateStyle* const* Registered = GetRegistry().Find(Name);
	if (Registered == nullptr || *Registered != &InSlateStyle)
	{
		return false;
	}
	GetRegistry().Remove(Name);
	return true;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const FName StyleSetName)
{
	return GetRegistry().Remove(StyleSetName) > 0;
}

const ISlateStyle* FSlateStyleRegistry::FindSlateStyle(const FName& InSlateStyleName)
{
	const ISlateStyle* const* Registered = GetRegistry().Find(InSlateStyleName);
	return Registered ? *Registered : nullptr;
}
