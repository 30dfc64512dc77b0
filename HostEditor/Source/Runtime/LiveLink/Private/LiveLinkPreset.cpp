#include "LiveLinkPreset.h"

void ULiveLinkPreset::BuildFromClient(const TArray<FLiveLinkSourcePreset>& ClientSources)
{
	Modify();
	Sources = ClientSources;
}
