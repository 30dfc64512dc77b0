// The MessageLog module: owns the editor's message log and, while it is started, feeds it the
// warnings and errors of the global log.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FMessageLogListingModel;

class MESSAGELOG_API FMessageLogModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Null outside StartupModule and ShutdownModule. */
	TSharedPtr<FMessageLogListingModel> GetMessageLog() const { return MessageLog; }

private:
	TSharedPtr<FMessageLogListingModel> MessageLog;
};
