#include "PropertyHandleImpl.h"

#include "DetailLayoutBuilderImpl.h"
#include "UObject/UnrealType.h"

FPropertyHandleImpl::FPropertyHandleImpl(const TWeakPtr<FDetailLayoutBuilderImpl>& InLayout, FProperty* InProperty)
	: Layout(InLayout)
	, Property(InProperty)
{
}

FText FPropertyHandleImpl::GetPropertyDisplayName() const
{
	return Property ? Property->GetDisplayNameText() : FText::GetEmpty();
}

void FPropertyHandleImpl::MarkHiddenByCustomization()
{
	TSharedPtr<FDetailLayoutBuilderImpl> PinnedLayout = Layout.Pin();
	if (Property && PinnedLayout.IsValid())
	{
		PinnedLayout->HideProperty(Property);
	}
}
