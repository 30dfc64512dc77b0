// Copyright Vexor Live Link developers.

#include "VexorLiveLinkSourceFactory.h"

#include "VexorLiveLinkSource.h"
#include "VexorLiveLinkSourceEditor.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkSourceFactory"

FText UVexorLiveLinkSourceFactory::GetSourceDisplayName() const
{
	return LOCTEXT("SourceDisplayName", "Vexor LiveLink");
}

FText UVexorLiveLinkSourceFactory::GetSourceTooltip() const
{
	return LOCTEXT("SourceTooltip", "Creates a connection to a Vexor UDP Stream");
}

ULiveLinkSourceFactory::EMenuType UVexorLiveLinkSourceFactory::GetMenuType() const
{
	return EMenuType::SubPanel;
}

TSharedPtr<SWidget> UVexorLiveLinkSourceFactory::BuildCreationPanel(FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const
{
	// Bound weakly to this factory: a panel confirmed after the factory is gone creates nothing.
	return SNew(SVexorLiveLinkSourceEditor)
		.OnConnectionSettingsAccepted(FOnConnectionSettingsAccepted::CreateUObject(this, &UVexorLiveLinkSourceFactory::HandleConnectionSettingsAccepted, OnLiveLinkSourceCreated));
}

TSharedPtr<ILiveLinkSource> UVexorLiveLinkSourceFactory::CreateSource(const FString& ConnectionString) const
{
	const FVexorLiveLinkConnectionSettings Settings = FVexorLiveLinkConnectionSettings::FromString(ConnectionString);
	return MakeShared<FVexorLiveLinkSource>(Settings);
}

void UVexorLiveLinkSourceFactory::HandleConnectionSettingsAccepted(FVexorLiveLinkConnectionSettings Settings, FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const
{
	const FString ConnectionString = Settings.ToString();
	TSharedPtr<ILiveLinkSource> Source = MakeShared<FVexorLiveLinkSource>(Settings);
	OnLiveLinkSourceCreated.ExecuteIfBound(Source, ConnectionString);
}

#undef LOCTEXT_NAMESPACE
