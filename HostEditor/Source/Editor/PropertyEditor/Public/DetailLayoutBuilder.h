#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"
#include "UObject/WeakObjectPtrTemplates.h"

class IPropertyHandle;
class UObject;
class UStruct;

/** What a customization gets to build a details layout with. */
class IDetailLayoutBuilder
{
public:
	virtual ~IDetailLayoutBuilder() {}

	/** The objects the details panel shows. */
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;

	/** The category of that name, made when it does not exist yet; made ones come first, in order. */
	virtual IDetailCategoryBuilder& EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName = FText::GetEmpty(), ECategoryPriority::Type CategoryType = ECategoryPriority::Default) = 0;

	/** The handle of a property of the shown objects; an invalid handle when there is none. */
	virtual TSharedRef<IPropertyHandle> GetProperty(const FName PropertyPath, const UStruct* ClassOutermost = nullptr, FName InstanceName = NAME_None) const = 0;

	virtual void HideProperty(const TSharedPtr<IPropertyHandle>& PropertyHandle) = 0;
	virtual void HideProperty(FName PropertyPath, const UStruct* ClassOutermost = nullptr, FName InstanceName = NAME_None) = 0;

	/** Lays the panel out again, with new customization instances. */
	virtual void ForceRefreshDetails() = 0;
};
