#include "LiveLinkModule.h"
#include "LiveLinkClient.h"
#include "Modules/ModuleManager.h"

void FLiveLinkModule::StartupModule()
{
	Client = MakeShared<FLiveLinkClient>();
}

void FLiveLinkModule::ShutdownModule()
{
	Client.Reset();
}

FLiveLinkModule& FLiveLinkModule::Get()
{
	return FModuleManager::LoadModuleChecked<FLiveLinkModule>(TEXT("LiveLink"));
}

IMPLEMENT_MODULE(FLiveLinkModule, LiveLink);
