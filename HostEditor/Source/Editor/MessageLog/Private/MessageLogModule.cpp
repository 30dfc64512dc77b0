#include "MessageLogModule.h"

#include "HostMessageLog.h"
#include "Modules/ModuleManager.h"

void FMessageLogModule::StartupModule()
{
	MessageLog = MakeShared<FHostMessageLog>();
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
