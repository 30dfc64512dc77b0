#include "LiveLinkClient.h"

#include "ILiveLinkSource.h"
#include "LiveLinkSourceSettings.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UnrealType.h"

namespace
{
	bool IsCreatableFactoryClass(const UClass* Class)
	{
		return Class && Class->IsChildOf(ULiveLinkSourceFactory::StaticClass()) && !Class->HasAnyClassFlags(CLASS_Abstract | CLASS_Deprecated | CLASS_NewerVersionExists);
	}

	void MarkForDestruction(UObject* Object)
	{
#if ENGINE_MAJOR_VERSION >= 5
		Object->MarkAsGarbage();
#else
		Object->MarkPendingKill();
#endif
	}
}

FLiveLinkClient::FLiveLinkClient() = default;

FLiveLinkClient::~FLiveLinkClient()
{
	for (TArray<FSourceEntry>* List : { &Sources, &SourcesPendingShutdown })
	{
		for (FSourceEntry& Entry : *List)
		{
			Entry.Source->RequestSourceShutdown();
			Release(Entry);
		}
	}
	for (const TWeakObjectPtr<ULiveLinkSourceFactory>& Factory : Factories)
	{
		if (ULiveLinkSourceFactory* Object = Factory.Get())
		{
			MarkForDestruction(Object);
		}
	}
}

FGuid FLiveLinkClient::AddSource(TSharedPtr<ILiveLinkSource> Source)
{
	if (!Source.IsValid())
	{
		return FGuid();
	}
	for (const FSourceEntry& Entry : Sources)
	{
		if (Entry.Source == Source)
		{
			return Entry.Guid;
		}
	}

	FSourceEntry Entry;
	Entry.Guid = FGuid::NewGuid();
	Entry.Source = Source;
	UClass* SettingsClass = Source->GetSettingsClass().Get();
	Entry.Settings = NewObject<ULiveLinkSourceSettings>(GetTransientPackage(), SettingsClass ? SettingsClass : ULiveLinkSourceSettings::StaticClass());
	Sources.Add(Entry);

	Source->ReceiveClient(this, Entry.Guid);
	Source->InitializeSettings(Entry.Settings);
	SourcesChanged.Broadcast();
	return Entry.Guid;
}

void FLiveLinkClient::RemoveSource(TSharedPtr<ILiveLinkSource> Source)
{
	for (const FSourceEntry& Entry : Sources)
	{
		if (Entry.Source == Source)
		{
			RemoveSource(Entry.Guid);
			return;
		}
	}
}

void FLiveLinkClient::RemoveSource(FGuid InEntryGuid)
{
	const int32 Index = Sources.IndexOfByPredicate([&InEntryGuid](const FSourceEntry& Entry)
		{ return Entry.Guid == InEntryGuid; });
	if (Index == INDEX_NONE)
	{
		return;
	}
	FSourceEntry Entry = Sources[Index];
	Sources.RemoveAt(Index);
	if (Entry.Source->RequestSourceShutdown())
	{
		Release(Entry);
	}
	else
	{
		SourcesPendingShutdown.Add(Entry);
	}
	SourcesChanged.Broadcast();
}

void FLiveLinkClient::RemoveAllSources()
{
	while (Sources.Num() > 0)
	{
		RemoveSource(Sources.Last().Guid);
	}
}

bool FLiveLinkClient::HasSourceBeenAdded(TSharedPtr<ILiveLinkSource> Source) const
{
	return Source.IsValid() && Sources.ContainsByPredicate([&Source](const FSourceEntry& Entry)
								   { return Entry.Source == Source; });
}

TArray<FGuid> FLiveLinkClient::GetSources(bool bEvenIfPendingKill) const
{
	TArray<FGuid> Guids;
	for (const FSourceEntry& Entry : Sources)
	{
		Guids.Add(Entry.Guid);
	}
	if (bEvenIfPendingKill)
	{
		for (const FSourceEntry& Entry : SourcesPendingShutdown)
		{
			Guids.Add(Entry.Guid);
		}
	}
	return Guids;
}

FText FLiveLinkClient::GetSourceType(FGuid EntryGuid) const
{
	const FSourceEntry* Entry = FindEntry(EntryGuid);
	return Entry ? Entry->Source->GetSourceType() : FText();
}

FText FLiveLinkClient::GetSourceMachineName(FGuid EntryGuid) const
{
	const FSourceEntry* Entry = FindEntry(EntryGuid);
	return Entry ? Entry->Source->GetSourceMachineName() : FText();
}

FText FLiveLinkClient::GetSourceStatus(FGuid EntryGuid) const
{
	const FSourceEntry* Entry = FindEntry(EntryGuid);
	return Entry ? Entry->Source->GetSourceStatus() : FText();
}

ULiveLinkSourceSettings* FLiveLinkClient::GetSourceSettings(const FGuid& SourceGuid) const
{
	const FSourceEntry* Entry = FindEntry(SourceGuid);
	return Entry ? Entry->Settings : nullptr;
}

void FLiveLinkClient::Tick()
{
	// A source may remove itself or others while it updates.
	const TArray<FSourceEntry> Current = Sources;
	for (const FSourceEntry& Entry : Current)
	{
		Entry.Source->Update();
	}
	int32 Released = 0;
	for (int32 Index = SourcesPendingShutdown.Num() - 1; Index >= 0; --Index)
	{
		if (SourcesPendingShutdown[Index].Source->RequestSourceShutdown())
		{
			Release(SourcesPendingShutdown[Index]);
			SourcesPendingShutdown.RemoveAt(Index);
			++Released;
		}
	}
	if (Released > 0)
	{
		SourcesChanged.Broadcast();
	}
}

void FLiveLinkClient::OnPropertyChanged(FGuid EntryGuid, const FPropertyChangedEvent& PropertyChangedEvent)
{
	for (const FSourceEntry& Entry : Sources)
	{
		if (Entry.Guid == EntryGuid)
		{
			Entry.Source->OnSettingsChanged(Entry.Settings, PropertyChangedEvent);
			return;
		}
	}
}

TArray<FLiveLinkSourceMenuEntry> FLiveLinkClient::GetSourceFactoryMenu()
{
	Factories.RemoveAll([](const TWeakObjectPtr<ULiveLinkSourceFactory>& Factory)
		{ return !Factory.IsValid(); });

	TArray<UClass*> Classes;
	GetDerivedClasses(ULiveLinkSourceFactory::StaticClass(), Classes);
	TArray<FLiveLinkSourceMenuEntry> Menu;
	for (UClass* Class : Classes)
	{
		if (!IsCreatableFactoryClass(Class))
		{
			continue;
		}
		const TWeakObjectPtr<ULiveLinkSourceFactory>* Existing = Factories.FindByPredicate([Class](const TWeakObjectPtr<ULiveLinkSourceFactory>& Factory)
			{ return Factory->GetClass() == Class; });
		ULiveLinkSourceFactory* Factory = Existing ? Existing->Get() : NewObject<ULiveLinkSourceFactory>(GetTransientPackage(), Class);
		if (!Factory)
		{
			continue;
		}
		if (!Existing)
		{
			Factories.Add(Factory);
		}
		FLiveLinkSourceMenuEntry& Entry = Menu.AddDefaulted_GetRef();
		Entry.FactoryClass = Class;
		Entry.Factory = Factory;
		Entry.DisplayName = Factory->GetSourceDisplayName();
		Entry.Tooltip = Factory->GetSourceTooltip();
		Entry.MenuType = Factory->GetMenuType();
	}
	Menu.StableSort([](const FLiveLinkSourceMenuEntry& A, const FLiveLinkSourceMenuEntry& B)
		{ return A.DisplayName.CompareTo(B.DisplayName) < 0; });
	return Menu;
}

ULiveLinkSourceFactory::FOnLiveLinkSourceCreated FLiveLinkClient::MakeSourceCreatedCallback(TSubclassOf<ULiveLinkSourceFactory> FactoryClass)
{
	return ULiveLinkSourceFactory::FOnLiveLinkSourceCreated::CreateSP(AsShared(), &FLiveLinkClient::HandleSourceCreated, FactoryClass);
}

void FLiveLinkClient::HandleSourceCreated(TSharedPtr<ILiveLinkSource> Source, FString ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass)
{
	AddSourceFromFactory(Source, ConnectionString, FactoryClass);
}

FGuid FLiveLinkClient::AddSourceFromFactory(TSharedPtr<ILiveLinkSource> Source, const FString& ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass)
{
	const FGuid Guid = AddSource(Source);
	if (ULiveLinkSourceSettings* Settings = GetSourceSettings(Guid))
	{
		Settings->ConnectionString = ConnectionString;
		Settings->Factory = FactoryClass;
	}
	return Guid;
}

TArray<FLiveLinkSourcePreset> FLiveLinkClient::CaptureSourcePreset(TArray<FGuid>* OutLeftOut) const
{
	TArray<FLiveLinkSourcePreset> Preset;
	for (const FSourceEntry& Entry : Sources)
	{
		if (!Entry.Settings->Factory)
		{
			if (OutLeftOut)
			{
				OutLeftOut->Add(Entry.Guid);
			}
			continue;
		}
		FLiveLinkSourcePreset& Saved = Preset.AddDefaulted_GetRef();
		Saved.FactoryClass = Entry.Settings->Factory->GetPathName();
		Saved.ConnectionString = Entry.Settings->ConnectionString;
	}
	return Preset;
}

bool FLiveLinkClient::ApplySourcePreset(const TArray<FLiveLinkSourcePreset>& Preset, TArray<FText>& OutErrors)
{
	struct FCreated
	{
		TSharedPtr<ILiveLinkSource> Source;
		UClass* FactoryClass;
		FString ConnectionString;
	};
	TArray<FCreated> Created;
	OutErrors.Reset();
	for (int32 Index = 0; Index < Preset.Num(); ++Index)
	{
		const FLiveLinkSourcePreset& Entry = Preset[Index];
		// Only a class already loaded is taken: a preset is data and must not make the editor load code.
		UClass* Class = Entry.FactoryClass.IsEmpty() ? nullptr : FindObject<UClass>(nullptr, *Entry.FactoryClass);
		if (!IsCreatableFactoryClass(Class))
		{
			OutErrors.Add(FText::FromString(FString::Printf(TEXT("Source %d of the preset: no Live Link source factory \"%s\" is loaded."), Index + 1, *Entry.FactoryClass)));
			continue;
		}
		TSharedPtr<ILiveLinkSource> Source = Class->GetDefaultObject<ULiveLinkSourceFactory>()->CreateSource(Entry.ConnectionString);
		if (!Source.IsValid())
		{
			OutErrors.Add(FText::FromString(FString::Printf(TEXT("Source %d of the preset: \"%s\" created no source from its connection string."), Index + 1, *Entry.FactoryClass)));
			continue;
		}
		Created.Add(FCreated{ Source, Class, Entry.ConnectionString });
	}
	if (OutErrors.Num() > 0)
	{
		return false;
	}

	RemoveAllSources();
	for (const FCreated& Source : Created)
	{
		AddSourceFromFactory(Source.Source, Source.ConnectionString, Source.FactoryClass);
	}
	return true;
}

const FLiveLinkClient::FSourceEntry* FLiveLinkClient::FindEntry(const FGuid& Guid) const
{
	for (const TArray<FSourceEntry>* List : { &Sources, &SourcesPendingShutdown })
	{
		for (const FSourceEntry& Entry : *List)
		{
			if (Entry.Guid == Guid)
			{
				return &Entry;
			}
		}
	}
	return nullptr;
}

void FLiveLinkClient::Release(FSourceEntry& Entry)
{
	if (Entry.Settings)
	{
		MarkForDestruction(Entry.Settings);
		Entry.Settings = nullptr;
	}
	Entry.Source.Reset();
}
