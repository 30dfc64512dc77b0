#pragma once

#include "CoreMinimal.h"

class FProperty;

/** One property of the objects a details layout shows. */
class IPropertyHandle : public TSharedFromThis<IPropertyHandle>
{
public:
	virtual ~IPropertyHandle() {}

	/** False for a handle to a property the objects do not have. */
	virtual bool IsValidHandle() const = 0;
	/** Null for an invalid handle. */
	virtual FProperty* GetProperty() const = 0;
	virtual FText GetPropertyDisplayName() const = 0;
	/** Keeps the property's default row out of the layout; the customization shows it its own way. */
	virtual void MarkHiddenByCustomization() = 0;
};
