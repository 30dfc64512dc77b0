#include "LiveLinkPreset.h"

void ULiveLinkPreset::BuildFromClient(const TArray<FLiveLinkSourcePresetEntry>& ClientSources)
{
	Modify();
	Sources.Reset();
	for (const FLiveLinkSourcePresetEntry& Entry : ClientSources)
	{
		FLiveLinkSourcePreset& Preset = Sources.AddDefaulted_GetRef();
		Preset.FactoryClass = Entry.FactoryClassPath;
		Preset.ConnectionString = Entry.ConnectionString;
	}
}

TArray<FLiveLinkSourcePresetEntry> ULiveLinkPreset::GetSourceEntries() const
{
	TArray<FLiveLinkSourcePresetEntry> Entries;
	for (const FLiveLinkSourcePreset& Preset : Sources)
	{
		FLiveLinkSourcePresetEntry& Entry = Entries.AddDefaulted_GetRef();
		Entry.FactoryClassPath = Preset.FactoryClass;
		Entry.ConnectionString = Preset.ConnectionString;
	}
	return Entries;
}
