#pragma once

#include "CoreMinimal.h"
#include "DetailsViewArgs.h"
#include "Modules/ModuleInterface.h"
#include "PropertyEditorDelegates.h"
// The engine's header brings the class types with it (its struct views take UStruct data), and code
// that registers layouts by class relies on that.
#include "UObject/Class.h"

class IDetailsView;
class SDetailsView;

class PROPERTYEDITOR_API FPropertyEditorModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Customizes the details of a class, and of its subclasses that have none of their own. A second
	 * registration for the same class replaces the first. */
	virtual void RegisterCustomClassLayout(FName ClassName, FOnGetDetailCustomizationInstance DetailLayoutDelegate);
	virtual void UnregisterCustomClassLayout(FName ClassName);
	/** Lays every open details view out again, so that changed registrations show at once. */
	virtual void NotifyCustomizationModuleChanged();

	virtual TSharedRef<IDetailsView> CreateDetailView(const FDetailsViewArgs& DetailsViewArgs);

private:
	friend class SDetailsView;

	/** The customization of the class or of its nearest base class that has one; unbound when none. */
	FOnGetDetailCustomizationInstance FindCustomClassLayout(const UClass* Class) const;

	TMap<FName, FOnGetDetailCustomizationInstance> ClassNameToDetailLayoutMap;
	TArray<TWeakPtr<SDetailsView>> AllDetailViews;
};
