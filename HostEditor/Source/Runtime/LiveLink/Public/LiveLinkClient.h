// The host editor's Live Link client: the sources the user added, their settings, the factory menu
// and source presets.
#pragma once

#include "CoreMinimal.h"
#include "ILiveLinkClient.h"
#include "LiveLinkClientTypes.h"
#include "LiveLinkPresetTypes.h"
#include "HAL/CriticalSection.h"
#include "LiveLinkSourceFactory.h"
#include "Templates/SubclassOf.h"

#include <atomic>

class ILiveLinkSource;
class ULiveLinkSourceSettings;
struct FPropertyChangedEvent;

/**
 * Made with MakeShared: the callbacks it hands to factories hold it weakly. Sources and settings belong
 * to the main thread; subjects may be pushed, removed and evaluated from any thread.
 */
class LIVELINK_API FLiveLinkClient : public ILiveLinkClient, public TSharedFromThis<FLiveLinkClient>
{
public:
	FLiveLinkClient();
	/** Shuts every source down and releases it, whether or not it has finished. */
	virtual ~FLiveLinkClient();

	/** A source already added keeps its key; an empty pointer is not added and gets an invalid key. */
	virtual FGuid AddSource(TSharedPtr<ILiveLinkSource> Source) override;
	virtual void RemoveSource(TSharedPtr<ILiveLinkSource> Source) override;
	/** Asks the source to shut down; one that cannot yet is kept, pending, until a later Tick finds it done. */
	virtual void RemoveSource(FGuid InEntryGuid) override;
	virtual bool HasSourceBeenAdded(TSharedPtr<ILiveLinkSource> Source) const override;
	/** In the order they were added. */
	virtual TArray<FGuid> GetSources(bool bEvenIfPendingKill = false) const override;
	/** Empty texts for a key the client does not know. */
	virtual FText GetSourceType(FGuid EntryGuid) const override;
	virtual FText GetSourceMachineName(FGuid EntryGuid) const override;
	virtual FText GetSourceStatus(FGuid EntryGuid) const override;
	virtual ULiveLinkSourceSettings* GetSourceSettings(const FGuid& SourceGuid) const override;
	virtual FSimpleMulticastDelegate& OnLiveLinkSourcesChanged() override { return SourcesChanged; }

	virtual void PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData) override;
	virtual void PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData) override;
	virtual void RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectKey) override;
#if ENGINE_MAJOR_VERSION >= 5
	virtual TSubclassOf<ULiveLinkRole> GetSubjectRole_AnyThread(const FLiveLinkSubjectKey& SubjectKey) const override;
#else
	virtual TSubclassOf<ULiveLinkRole> GetSubjectRole(const FLiveLinkSubjectKey& SubjectKey) const override;
#endif
	/** Every subject: the host has neither disabled nor virtual subjects. */
	virtual TArray<FLiveLinkSubjectKey> GetSubjects(bool bIncludeDisabledSubject, bool bIncludeVirtualSubject) const override;
	/** With several sources giving the name, the subject whose latest frame is newest. */
	virtual bool EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame) override;
	/** Broadcast on the main thread, from Tick, after subjects were added or removed. */
	virtual FSimpleMulticastDelegate& OnLiveLinkSubjectsChanged() override
	{
		return SubjectsChanged;
	}

	/** Every subject, in the order they arrived, with what the panel shows of it. */
	TArray<FLiveLinkSubjectSummary> GetSubjectSummaries() const;

	/** Frames a subject keeps; older ones are dropped as new ones arrive. */
	static constexpr int32 MaxBufferedFrames = 10;

	void RemoveAllSources();
	/** Updates every source and releases those that have finished shutting down. */
	void Tick();
	/** Hands an edit of a source's settings in the details panel to the source. */
	void OnPropertyChanged(FGuid EntryGuid, const FPropertyChangedEvent& PropertyChangedEvent);

	/** One entry per concrete source factory class now loaded, by display name; one factory object per class. */
	TArray<FLiveLinkSourceMenuEntry> GetSourceFactoryMenu();

	/**
	 * The callback to give a factory's BuildCreationPanel: the source it reports is added with its
	 * connection string and the factory's class. It does nothing once this client is gone.
	 */
	ULiveLinkSourceFactory::FOnLiveLinkSourceCreated MakeSourceCreatedCallback(TSubclassOf<ULiveLinkSourceFactory> FactoryClass);

	/**
	 * The current sources, in order, as a preset keeps them. A source that no factory made is left out
	 * (a preset holding it could never be applied); OutLeftOut, when given, receives the keys of those.
	 */
	TArray<FLiveLinkSourcePreset> CaptureSourcePreset(TArray<FGuid>* OutLeftOut = nullptr) const;

	/**
	 * Replaces the sources with those of the preset, each created by its factory's CreateSource from
	 * its connection string. Factories are looked up among the classes loaded, never loaded on the
	 * preset's word. When any entry cannot be created, nothing changes and OutErrors says which.
	 */
	bool ApplySourcePreset(const TArray<FLiveLinkSourcePreset>& Preset, TArray<FText>& OutErrors);

private:
	struct FSourceEntry
	{
		FGuid Guid;
		TSharedPtr<ILiveLinkSource> Source;
		ULiveLinkSourceSettings* Settings = nullptr;
	};

	struct FSubjectEntry;

	void HandleSourceCreated(TSharedPtr<ILiveLinkSource> Source, FString ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass);
	FGuid AddSourceFromFactory(TSharedPtr<ILiveLinkSource> Source, const FString& ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass);
	const FSourceEntry* FindEntry(const FGuid& Guid) const;
	static void Release(FSourceEntry& Entry);
	/** Removes the source's subjects and stops taking its pushes. */
	void ForgetSourceSubjects(const FGuid& SourceGuid);
	FSubjectEntry* FindSubject_Locked(const FLiveLinkSubjectKey& Key) const;

	TArray<FSourceEntry> Sources;
	TArray<FSourceEntry> SourcesPendingShutdown;
	TArray<TWeakObjectPtr<ULiveLinkSourceFactory>> Factories;
	FSimpleMulticastDelegate SourcesChanged;
	FSimpleMulticastDelegate SubjectsChanged;

	/** Guards everything below. */
	mutable FCriticalSection SubjectsLock;
	TArray<TSharedPtr<FSubjectEntry>> Subjects;
	/** The sources whose pushes are taken: those added and not yet removed. */
	TArray<FGuid> AcceptingSources;
	int32 NextFrameId = 0;
	std::atomic<bool> bSubjectsChanged{ false };
};
