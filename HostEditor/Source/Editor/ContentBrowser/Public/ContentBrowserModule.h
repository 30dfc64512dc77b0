#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

#include <memory>

class IContentBrowserSingleton;

class CONTENTBROWSER_API FContentBrowserModule : public IModuleInterface
{
public:
	FContentBrowserModule();
	virtual ~FContentBrowserModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	virtual IContentBrowserSingleton& Get() const;

private:
	std::unique_ptr<IContentBrowserSingleton> ContentBrowserSingleton;
};
