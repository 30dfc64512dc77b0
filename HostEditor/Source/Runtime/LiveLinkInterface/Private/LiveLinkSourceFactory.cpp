#include "LiveLinkSourceFactory.h"

TSharedPtr<SWidget> ULiveLinkSourceFactory::CreateSourceCreationPanel()
{
	return TSharedPtr<SWidget>();
}

TSharedPtr<ILiveLinkSource> ULiveLinkSourceFactory::OnSourceCreationPanelClosed(bool bMakeSource)
{
	return TSharedPtr<ILiveLinkSource>();
}

TSharedPtr<SWidget> ULiveLinkSourceFactory::BuildCreationPanel(FOnLiveLinkSourceCreated OnLiveLinkSourceCreated) const
{
	return TSharedPtr<SWidget>();
}
