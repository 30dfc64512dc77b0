// The host editor's Live Link client: the sources the user added, their settings, the factory menu
// and source presets.
#pragma once

#include "CoreMinimal.h"
#include "ILiveLinkClient.h"
#include "LiveLinkClientTypes.h"
#include "LiveLinkPresetTypes.h"
#include "LiveLinkSourceFactory.h"
#include "Templates/SubclassOf.h"

class ILiveLinkSource;
class ULiveLinkSourceSettings;
struct FPropertyChangedEvent;

/** Made with MakeShared: the callbacks it hands to factories hold it weakly. */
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

	void HandleSourceCreated(TSharedPtr<ILiveLinkSource> Source, FString ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass);
	FGuid AddSourceFromFactory(TSharedPtr<ILiveLinkSource> Source, const FString& ConnectionString, TSubclassOf<ULiveLinkSourceFactory> FactoryClass);
	const FSourceEntry* FindEntry(const FGuid& Guid) const;
	static void Release(FSourceEntry& Entry);

	TArray<FSourceEntry> Sources;
	TArray<FSourceEntry> SourcesPendingShutdown;
	TArray<TWeakObjectPtr<ULiveLinkSourceFactory>> Factories;
	FSimpleMulticastDelegate SourcesChanged;
};
