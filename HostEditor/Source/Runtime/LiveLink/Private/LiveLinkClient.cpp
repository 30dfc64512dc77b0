#include "LiveLinkClient.h"

#include "HAL/PlatformTime.h"
#include "ILiveLinkSource.h"
#include "LiveLinkSourceSettings.h"
#include "Misc/ScopeLock.h"
#include "Roles/LiveLinkAnimationTypes.h"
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

struct FLiveLinkClient::FSubjectEntry
{
	FLiveLinkSubjectKey Key;
	TSubclassOf<ULiveLinkRole> Role;
	FLiveLinkStaticDataStruct StaticData;
	/** Oldest first; at most MaxBufferedFrames. */
	TArray<FLiveLinkFrameDataStruct> Frames;
	/** Arrival times of the latest frames, on this machine's clock, for the frame rate. */
	double ArrivalTimes[32] = {};
	int32 ArrivalCount = 0;
	double LastFrameTime = -1.0;
};

namespace
{
	constexpr int32 ArrivalWindow = 32;
	/** Arrivals older than this do not count towards the frame rate, so it falls to 0 when frames stop. */
	constexpr double RateWindowSeconds = 1.0;

	/** The role's default object, which says what data suits it. */
	const ULiveLinkRole* RoleObject(TSubclassOf<ULiveLinkRole> Role)
	{
		return Role.Get() ? Role->GetDefaultObject<ULiveLinkRole>() : nullptr;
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
			ForgetSourceSubjects(Entry.Guid);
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
	{
		// Role objects are made here, on the main thread, before any source's thread asks for one.
		TArray<UClass*> RoleClasses;
		GetDerivedClasses(ULiveLinkRole::StaticClass(), RoleClasses);
		for (UClass* RoleClass : RoleClasses)
		{
			RoleClass->GetDefaultObject();
		}
		FScopeLock Lock(&SubjectsLock);
		AcceptingSources.Add(Entry.Guid);
	}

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
	{
		FScopeLock Lock(&SubjectsLock);
		AcceptingSources.Remove(Entry.Guid);
	}
	const bool bShutDown = Entry.Source->RequestSourceShutdown();
	// Its subjects go with it, whether or not its shutdown has finished.
	ForgetSourceSubjects(Entry.Guid);
	if (bShutDown)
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
	if (bSubjectsChanged.exchange(false))
	{
		SubjectsChanged.Broadcast();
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

void FLiveLinkClient::ForgetSourceSubjects(const FGuid& SourceGuid)
{
	FScopeLock Lock(&SubjectsLock);
	AcceptingSources.Remove(SourceGuid);
	const int32 Removed = Subjects.RemoveAll([&SourceGuid](const TSharedPtr<FSubjectEntry>& Subject)
		{ return Subject->Key.Source == SourceGuid; });
	if (Removed > 0)
	{
		bSubjectsChanged = true;
	}
}

FLiveLinkClient::FSubjectEntry* FLiveLinkClient::FindSubject_Locked(const FLiveLinkSubjectKey& Key) const
{
	for (const TSharedPtr<FSubjectEntry>& Subject : Subjects)
	{
		if (Subject->Key == Key)
		{
			return Subject.Get();
		}
	}
	return nullptr;
}

void FLiveLinkClient::PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData)
{
	const ULiveLinkRole* RoleDefaults = RoleObject(Role);
	if (!RoleDefaults || !StaticData.IsValid() || SubjectKey.SubjectName.IsNone())
	{
		return;
	}
	const UScriptStruct* Expected = RoleDefaults->GetStaticDataStruct();
	bool bShouldLogWarning = false;
	if (!Expected || !StaticData.GetStruct()->IsChildOf(Expected) || !RoleDefaults->IsStaticDataValid(StaticData, bShouldLogWarning))
	{
		return;
	}

	FScopeLock Lock(&SubjectsLock);
	if (!AcceptingSources.Contains(SubjectKey.Source))
	{
		return;
	}
	FSubjectEntry* Subject = FindSubject_Locked(SubjectKey);
	if (!Subject)
	{
		TSharedPtr<FSubjectEntry> Added = MakeShared<FSubjectEntry>();
		Added->Key = SubjectKey;
		Subjects.Add(Added);
		Subject = Added.Get();
		bSubjectsChanged = true;
	}
	// Frames made for the old static data may not fit the new one.
	Subject->Role = Role;
	Subject->StaticData = MoveTemp(StaticData);
	Subject->Frames.Reset();
}

void FLiveLinkClient::PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData)
{
	if (!FrameData.IsValid())
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();

	FScopeLock Lock(&SubjectsLock);
	FSubjectEntry* Subject = FindSubject_Locked(SubjectKey);
	if (!Subject || !Subject->StaticData.IsValid())
	{
		return;
	}
	const ULiveLinkRole* RoleDefaults = RoleObject(Subject->Role);
	const UScriptStruct* Expected = RoleDefaults ? RoleDefaults->GetFrameDataStruct() : nullptr;
	bool bShouldLogWarning = false;
	if (!Expected || !FrameData.GetStruct()->IsChildOf(Expected) || !RoleDefaults->IsFrameDataValid(Subject->StaticData, FrameData, bShouldLogWarning))
	{
		return;
	}

	FLiveLinkBaseFrameData* Base = FrameData.GetBaseData();
	Base->ArrivalTime = FLiveLinkTime(Now, Base->MetaData.SceneTime);
	Base->FrameId = NextFrameId++;
	if (Subject->Frames.Num() >= MaxBufferedFrames)
	{
		Subject->Frames.RemoveAt(0);
	}
	Subject->Frames.Add(MoveTemp(FrameData));
	Subject->ArrivalTimes[Subject->ArrivalCount % ArrivalWindow] = Now;
	++Subject->ArrivalCount;
	Subject->LastFrameTime = Now;
}

void FLiveLinkClient::RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectKey)
{
	FScopeLock Lock(&SubjectsLock);
	if (Subjects.RemoveAll([&SubjectKey](const TSharedPtr<FSubjectEntry>& Subject)
			{ return Subject->Key == SubjectKey; }) > 0)
	{
		bSubjectsChanged = true;
	}
}

#if ENGINE_MAJOR_VERSION >= 5
TSubclassOf<ULiveLinkRole> FLiveLinkClient::GetSubjectRole_AnyThread(const FLiveLinkSubjectKey& SubjectKey) const
#else
TSubclassOf<ULiveLinkRole> FLiveLinkClient::GetSubjectRole(const FLiveLinkSubjectKey& SubjectKey) const
#endif
{
	FScopeLock Lock(&SubjectsLock);
	const FSubjectEntry* Subject = FindSubject_Locked(SubjectKey);
	return Subject ? Subject->Role : TSubclassOf<ULiveLinkRole>();
}

TArray<FLiveLinkSubjectKey> FLiveLinkClient::GetSubjects(bool bIncludeDisabledSubject, bool bIncludeVirtualSubject) const
{
	FScopeLock Lock(&SubjectsLock);
	TArray<FLiveLinkSubjectKey> Keys;
	for (const TSharedPtr<FSubjectEntry>& Subject : Subjects)
	{
		Keys.Add(Subject->Key);
	}
	return Keys;
}

bool FLiveLinkClient::EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame)
{
	FScopeLock Lock(&SubjectsLock);
	const FSubjectEntry* Best = nullptr;
	for (const TSharedPtr<FSubjectEntry>& Subject : Subjects)
	{
		if (Subject->Key.SubjectName == SubjectName && Subject->Frames.Num() > 0 && (!Best || Subject->LastFrameTime > Best->LastFrameTime))
		{
			Best = Subject.Get();
		}
	}
	if (!Best || !Role.Get() || !Best->Role.Get() || !Best->Role->IsChildOf(Role.Get()))
	{
		return false;
	}
	OutFrame.StaticData.InitializeWith(Best->StaticData);
	OutFrame.FrameData.InitializeWith(Best->Frames.Last());
	return true;
}

TArray<FLiveLinkSubjectSummary> FLiveLinkClient::GetSubjectSummaries() const
{
	const double Now = FPlatformTime::Seconds();
	FScopeLock Lock(&SubjectsLock);
	TArray<FLiveLinkSubjectSummary> Summaries;
	for (const TSharedPtr<FSubjectEntry>& Subject : Subjects)
	{
		FLiveLinkSubjectSummary& Summary = Summaries.AddDefaulted_GetRef();
		Summary.Key = Subject->Key;
		Summary.Role = Subject->Role;
		if (const FLiveLinkSkeletonStaticData* Skeleton = Subject->StaticData.Cast<FLiveLinkSkeletonStaticData>())
		{
			Summary.BoneCount = Skeleton->BoneNames.Num();
		}
		Summary.SecondsSinceLastFrame = Subject->LastFrameTime >= 0.0 ? Now - Subject->LastFrameTime : -1.0;

		// Frames per second over the arrivals of the last moment, oldest to newest.
		const int32 Kept = Subject->ArrivalCount < ArrivalWindow ? Subject->ArrivalCount : ArrivalWindow;
		int32 Recent = 0;
		double Oldest = Now;
		for (int32 Back = 0; Back < Kept; ++Back)
		{
			const double Arrival = Subject->ArrivalTimes[(Subject->ArrivalCount - 1 - Back) % ArrivalWindow];
			if (Now - Arrival > RateWindowSeconds)
			{
				break;
			}
			Oldest = Arrival;
			++Recent;
		}
		if (Recent >= 2 && Subject->LastFrameTime > Oldest)
		{
			Summary.FramesPerSecond = double(Recent - 1) / (Subject->LastFrameTime - Oldest);
		}
	}
	return Summaries;
}
