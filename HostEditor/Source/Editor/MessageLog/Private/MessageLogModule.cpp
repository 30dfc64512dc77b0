#include "MessageLogModule.h"

#include "MessageLogListingModel.h"
#include "Modules/ModuleManager.h"

void FMessageLogModule::StartupModule()
{
	MessageLog = MakeShared<FMessageLogListingModel>();
	MessageLog->CaptureGlobalLog(true);
}

void FMessageLogModule::ShutdownModule()
{
	// Open listings may still hold the log; it only stops taking new lines.
	if (MessageLog.IsValid())
	{
		MessageLog->CaptureGlobalLog(false);
		MessageLog.Reset();
	}
}

IMPLEMENT_MODULE(FMessageLogModule, MessageLog);
