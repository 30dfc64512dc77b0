#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "PropertyEditorDelegates.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SCompoundWidget.h"

class UObject;

/** A details panel: the categories and rows of the objects it is given. */
class IDetailsView : public SCompoundWidget
{
public:
	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) = 0;
	virtual void SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) = 0;
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	/** Lays the panel out again for the same objects. */
	virtual void ForceRefresh() = 0;
	virtual bool HasActiveSearch() const = 0;
	virtual FOnFinishedChangingProperties& OnFinishedChangingProperties() const = 0;
};
