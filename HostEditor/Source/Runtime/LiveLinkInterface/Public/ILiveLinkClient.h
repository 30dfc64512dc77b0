// The Live Link client: owns the sources and what the editor shows of them.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkRole.h"
#include "LiveLinkTypes.h"
#include "Misc/Guid.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Templates/SubclassOf.h"

class ILiveLinkSource;
class ULiveLinkSourceSettings;

class LIVELINKINTERFACE_API ILiveLinkClient
{
public:
	virtual ~ILiveLinkClient() {}

	/** Takes ownership of the source; returns the key it is known by from then on. */
	virtual FGuid AddSource(TSharedPtr<ILiveLinkSource> Source) = 0;
	virtual void RemoveSource(TSharedPtr<ILiveLinkSource> Source) = 0;
	virtual void RemoveSource(FGuid InEntryGuid) = 0;
	virtual bool HasSourceBeenAdded(TSharedPtr<ILiveLinkSource> Source) const = 0;
	virtual TArray<FGuid> GetSources(bool bEvenIfPendingKill = false) const = 0;
	virtual FText GetSourceType(FGuid EntryGuid) const = 0;
	virtual FText GetSourceMachineName(FGuid EntryGuid) const = 0;
	virtual FText GetSourceStatus(FGuid EntryGuid) const = 0;
	virtual ULiveLinkSourceSettings* GetSourceSettings(const FGuid& SourceGuid) const = 0;
	virtual FSimpleMulticastDelegate& OnLiveLinkSourcesChanged() = 0;

	/**
	 * Sets a subject's role and static data, adding the subject when it is new. Data that does not
	 * suit the role is refused; new static data replaces the old and drops the frames buffered for it.
	 */
	virtual void PushSubjectStaticData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, TSubclassOf<ULiveLinkRole> Role, FLiveLinkStaticDataStruct&& StaticData) = 0;
	/** Adds a frame to a subject; dropped when the subject has no static data yet or the frame does not fit it. */
	virtual void PushSubjectFrameData_AnyThread(const FLiveLinkSubjectKey& SubjectKey, FLiveLinkFrameDataStruct&& FrameData) = 0;
	virtual void RemoveSubject_AnyThread(const FLiveLinkSubjectKey& SubjectName) = 0;
#if ENGINE_MAJOR_VERSION >= 5
	virtual TSubclassOf<ULiveLinkRole> GetSubjectRole_AnyThread(const FLiveLinkSubjectKey& SubjectKey) const = 0;
#else
	virtual TSubclassOf<ULiveLinkRole> GetSubjectRole(const FLiveLinkSubjectKey& SubjectKey) const = 0;
#endif
	virtual TArray<FLiveLinkSubjectKey> GetSubjects(bool bIncludeDisabledSubject, bool bIncludeVirtualSubject) const = 0;
	/** The subject's static data and its latest frame, when it has both and its role is or derives from Role. */
	virtual bool EvaluateFrame_AnyThread(FLiveLinkSubjectName SubjectName, TSubclassOf<ULiveLinkRole> Role, FLiveLinkSubjectFrameData& OutFrame) = 0;
	virtual FSimpleMulticastDelegate& OnLiveLinkSubjectsChanged() = 0;
};
