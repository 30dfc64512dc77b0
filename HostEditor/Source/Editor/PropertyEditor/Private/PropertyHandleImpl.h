#pragma once

#include "CoreMinimal.h"
#include "PropertyHandle.h"

class FDetailLayoutBuilderImpl;

/** A property of the layout's objects; it outlives its layout harmlessly, as a handle a customization kept. */
class FPropertyHandleImpl : public IPropertyHandle
{
public:
	FPropertyHandleImpl(const TWeakPtr<FDetailLayoutBuilderImpl>& InLayout, FProperty* InProperty);

	virtual bool IsValidHandle() const override { return Property != nullptr; }
	virtual FProperty* GetProperty() const override { return Property; }
	virtual FText GetPropertyDisplayName() const override;
	virtual void MarkHiddenByCustomization() override;

private:
	TWeakPtr<FDetailLayoutBuilderImpl> Layout;
	FProperty* Property;
};
