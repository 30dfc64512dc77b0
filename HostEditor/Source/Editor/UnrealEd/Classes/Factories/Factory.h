// What makes new assets and imports them: the Content Browser's "New" menu lists every factory class
// that can create new, by its display name and menu categories.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Factory.generated.h"

class FFeedbackContext;

UCLASS(Abstract)
class UNREALED_API UFactory : public UObject
{
	GENERATED_UCLASS_BODY()

public:
	/** True when the factory can make a new object from nothing. */
	virtual bool CanCreateNew() const
	{
		return bCreateNew;
	}

	/** With the calling context; forwards to the form without it. */
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn, FName CallingContext)
	{
		return FactoryCreateNew(InClass, InParent, InName, Flags, Context, Warn);
	}

	/** Makes a new object of InClass named InName in InParent; null when it cannot. */
	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
	{
		return nullptr;
	}

	/** Whether the "New" menu lists the factory: when it can create new. */
	virtual bool ShouldShowInNewMenu() const;

	/** The name in the "New" menu: the supported class's, unless overridden. */
	virtual FText GetDisplayName() const;

	/** EAssetTypeCategories bits of the "New" menu sections; Misc unless overridden. */
	virtual uint32 GetMenuCategories() const;

	virtual FText GetToolTip() const;

	UClass* GetSupportedClass() const;

	/** Asked before the new object is made; false cancels. */
	virtual bool ConfigureProperties()
	{
		return true;
	}

	/** "New" and the supported class's name. */
	virtual FString GetDefaultNewAssetName() const;

protected:
	// The engine reflects this bit and the three below (BlueprintReadWrite); the host's reflection has
	// no bitfield properties, and nothing reads them through reflection.
	uint32 bCreateNew : 1;

public:
	UPROPERTY(BlueprintReadWrite, Category = Misc)
	TSubclassOf<UObject> SupportedClass;

	UPROPERTY(BlueprintReadWrite, Category = Misc)
	TSubclassOf<UObject> ContextClass;

	UPROPERTY(BlueprintReadWrite, Category = Misc)
	TArray<FString> Formats;

	uint32 bEditAfterNew : 1;
	uint32 bEditorImport : 1;
	uint32 bText : 1;
};
