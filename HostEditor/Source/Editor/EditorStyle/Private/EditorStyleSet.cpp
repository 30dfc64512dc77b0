#include "EditorStyleSet.h"

#include "Modules/ModuleManager.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "Styling/AppStyle.h"
#endif

namespace
{
	const FName EditorStyleSetName(TEXT("EditorStyle"));

	/** The editor's own style set; what it does not define comes from the core style. */
	const ISlateStyle& GetEditorStyleSet()
	{
		static const ISlateStyle* Instance = []()
		{
			FSlateStyleSet* Style = new FSlateStyleSet(EditorStyleSetName);
			Style->SetParentStyleName(FCoreStyle::GetStyleSetName());
			FCoreStyle::Get();
			FSlateStyleRegistry::RegisterSlateStyle(*Style);
			return Style;
		}();
		return *Instance;
	}
}

const ISlateStyle& FEditorStyle::GetStyle()
{
#if ENGINE_MAJOR_VERSION >= 5
	return FAppStyle::Get();
#else
	return GetEditorStyleSet();
#endif
}

const ISlateStyle& FEditorStyle::Get()
{
	return GetStyle();
}

const FName& FEditorStyle::GetStyleSetName()
{
	return GetStyle().GetStyleSetName();
}

/** Makes the editor's style the application's, as the editor does when it starts. */
class FEditorStyleModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		GetEditorStyleSet();
#if ENGINE_MAJOR_VERSION >= 5
		FAppStyle::SetAppStyleSetName(EditorStyleSetName);
#endif
	}
};

IMPLEMENT_MODULE(FEditorStyleModule, EditorStyle);
