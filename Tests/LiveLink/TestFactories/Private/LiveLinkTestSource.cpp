#include "LiveLinkTestSource.h"

FLiveLinkTestSource::FLiveLinkTestSource(const FString& InConnectionString)
	: ConnectionString(InConnectionString)
{
}

void FLiveLinkTestSource::ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid)
{
	Client = InClient;
	SourceGuid = InSourceGuid;
}

void FLiveLinkTestSource::InitializeSettings(ULiveLinkSourceSettings* Settings)
{
	InitializedSettings = Settings;
}

bool FLiveLinkTestSource::RequestSourceShutdown()
{
	++ShutdownRequests;
	return bCanShutDown;
}
