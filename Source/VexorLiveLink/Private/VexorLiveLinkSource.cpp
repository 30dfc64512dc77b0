#include "VexorLiveLinkSource.h"

#include "LiveLinkSourceSettings.h"
#include "UObject/UnrealType.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkSource"

DEFINE_LOG_CATEGORY_STATIC(LogVexorLiveLink, Log, All);

FVexorLiveLinkSource::FVexorLiveLinkSource(const FVexorLiveLinkConnectionSettings& InConnectionSettings)
	: ConnectionSettings(InConnectionSettings)
{
}

FVexorLiveLinkSource::~FVexorLiveLinkSource() = default;

void FVexorLiveLinkSource::ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid)
{
	Client = InClient;
	SourceGuid = InSourceGuid;
}

void FVexorLiveLinkSource::InitializeSettings(ULiveLinkSourceSettings* Settings)
{
	// The settings object is what the client saves in presets, so it must carry this source's address.
	if (Settings)
	{
		Settings->ConnectionString = ConnectionSettings.ToString();
	}
}

bool FVexorLiveLinkSource::IsSourceStillValid() const
{
	return !bIsShutdown;
}

bool FVexorLiveLinkSource::RequestSourceShutdown()
{
	bIsShutdown = true;
	Client = nullptr;
	return true;
}

FText FVexorLiveLinkSource::GetSourceType() const
{
	return LOCTEXT("SourceType", "Vexor");
}

FText FVexorLiveLinkSource::GetSourceMachineName() const
{
	return FText::FromString(ConnectionSettings.ServerAddress);
}

FText FVexorLiveLinkSource::GetSourceStatus() const
{
	return bIsShutdown ? LOCTEXT("SourceStatusStopped", "Stopped") : LOCTEXT("SourceStatusNotReceiving", "Not receiving");
}

TSubclassOf<ULiveLinkSourceSettings> FVexorLiveLinkSource::GetSettingsClass() const
{
	return ULiveLinkSourceSettings::StaticClass();
}

void FVexorLiveLinkSource::OnSettingsChanged(ULiveLinkSourceSettings* Settings, const FPropertyChangedEvent& PropertyChangedEvent)
{
	// A connection string edited in the source's details takes effect on the source it describes.
	if (!Settings || PropertyChangedEvent.GetPropertyName() != GET_MEMBER_NAME_CHECKED(ULiveLinkSourceSettings, ConnectionString))
	{
		return;
	}
	// Fields the edit leaves out keep the source's values, and text that cannot be read changes nothing:
	// a typing slip must not move the source to the default server.
	if (!ConnectionSettings.InitFromString(Settings->ConnectionString))
	{
		UE_LOG(LogVexorLiveLink, Warning, TEXT("\"%s\" is not a Vexor connection string, such as %s; the source keeps its connection."), *Settings->ConnectionString, *ConnectionSettings.ToString());
	}
	// The details and the presets saved from them show what the source now uses.
	Settings->ConnectionString = ConnectionSettings.ToString();
}

#undef LOCTEXT_NAMESPACE
