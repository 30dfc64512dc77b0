#include "Layout/Children.h"

#include "Widgets/SNullWidget.h"
#include "Widgets/SWidget.h"

FNoChildren FNoChildren::NoChildrenInstance;

TSharedRef<SWidget> FNoChildren::GetChildAt(int32 Index)
{
	checkNoEntry();
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32 Index) const
{
	checkNoEntry();
}

FSlotBase::FSlotBase()
	: Owner(nullptr)
	, Widget(SNullWidget::NullWidget)
{
}

FSlotBase::FSlotBase(const TSharedRef<SWidget>& InWidget)
	: Owner(nullptr)
	, Widget(InWidget)
{
}

FSlotBase::~FSlotBase()
{
	ReleaseParent();
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	ReleaseParent();
	Widget = InWidget;
	AssignParent();
}

const TSharedPtr<SWidget> FSlotBase::DetachWidget()
{
	if (Widget == SNullWidget::NullWidget)
	{
		return nullptr;
	}
	ReleaseParent();
	TSharedPtr<SWidget> Detached = Widget;
	Widget = SNullWidget::NullWidget;
	return Detached;
}

void FSlotBase::SetOwnerWidget(SWidget* InOwner)
{
	ReleaseParent();
	Owner = InOwner;
	AssignParent();
}

void FSlotBase::AssignParent()
{
	if (Owner != nullptr)
	{
		Widget->AssignParentFromSlot(Owner);
	}
}

void FSlotBase::ReleaseParent()
{
	// A widget moved into another slot since (a list view shown in a new menu) keeps its new parent.
	if (Owner != nullptr)
	{
		Widget->ConditionallyDetatchParentWidget(Owner);
	}
}

FSingleWidgetChildrenWithBasicLayoutSlot::FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner)
	: FChildren(InOwner)
{
	SetOwnerWidget(InOwner);
}

TSharedRef<SWidget> FSingleWidgetChildrenWithBasicLayoutSlot::GetChildAt(int32 ChildIndex)
{
	check(ChildIndex == 0);
	return GetWidget();
}

TSharedRef<const SWidget> FSingleWidgetChildrenWithBasicLayoutSlot::GetChildAt(int32 ChildIndex) const
{
	check(ChildIndex == 0);
	return GetWidget();
}
