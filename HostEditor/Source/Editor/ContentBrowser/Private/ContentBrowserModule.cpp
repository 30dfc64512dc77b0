#include "ContentBrowserModule.h"

#include "IContentBrowserSingleton.h"
#include "Modules/ModuleManager.h"
#include "SAssetPicker.h"

namespace
{
	class FContentBrowserSingleton : public IContentBrowserSingleton
	{
	public:
		virtual TSharedRef<SWidget> CreateAssetPicker(const FAssetPickerConfig& AssetPickerConfig) override
		{
			return SNew(SAssetPicker).AssetPickerConfig(AssetPickerConfig);
		}
	};
}

FContentBrowserModule::FContentBrowserModule() = default;
FContentBrowserModule::~FContentBrowserModule() = default;

void FContentBrowserModule::StartupModule()
{
	// The picker lists what the registry knows, so the registry comes up with the browser.
	FModuleManager::Get().LoadModuleChecked("AssetRegistry");
	ContentBrowserSingleton.reset(new FContentBrowserSingleton());
}

void FContentBrowserModule::ShutdownModule()
{
	ContentBrowserSingleton.reset();
}

IContentBrowserSingleton& FContentBrowserModule::Get() const
{
	check(ContentBrowserSingleton);
	return *ContentBrowserSingleton;
}

IMPLEMENT_MODULE(FContentBrowserModule, ContentBrowser)
