/*
 * Gives the disabled test factory a localized display name and tooltip under the
 * LiveLinkPanelTestFactories namespace, and makes CreateSource return null for every connection
 * string, so it never produces a source.
 */
#include "LiveLinkPanelTestFactories.h"

#include "ILiveLinkSource.h"

#define LOCTEXT_NAMESPACE "LiveLinkPanelTestFactories"

FText ULiveLinkPanelTestDisabledFactory::GetSourceDisplayName() const
{
	return LOCTEXT("DisabledName", "Disabled Test");
}

FText ULiveLinkPanelTestDisabledFactory::GetSourceTooltip() const
{
	return LOCTEXT("DisabledTooltip", "Cannot create sources now");
}

TSharedPtr<ILiveLinkSource> ULiveLinkPanelTestDisabledFactory::CreateSource(const FString& ConnectionString) const
{
	return nullptr;
}

#undef LOCTEXT_NAMESPACE
