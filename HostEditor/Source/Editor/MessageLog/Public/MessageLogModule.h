// The MessageLog module: owns the editor's message log and, while it is started, feeds it the
// warnings and errors of the global log.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FHostMessageLog;

class MESSAGELOG_API FMessageLogModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Null outside StartupModule and ShutdownModule. */
	TSharedPtr<FHostMessageLog> GetMessageLog() const { return MessageLog; }

private:
	TSharedPtr<FHostMessageLog> MessageLog;
};
