#include "Widgets/SBoxPanel.h"

SBoxPanel::FSlot::FSlot()
	: SizeRule(FSizeParam::SizeRule_Stretch)
	, SizeValue(1.f)
	, MaxSize(0.f)
	, HAlignment(HAlign_Fill)
	, VAlignment(VAlign_Fill)
	, SlotPadding(FMargin(0.f))
{
}

SBoxPanel::SBoxPanel(EOrientation InOrientation)
	: Children(this)
	, Orientation(InOrientation)
{
}

int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& SlotWidget)
{
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children[Index].GetWidget() == SlotWidget)
		{
			Children.RemoveAt(Index);
			return Index;
		}
	}
	return INDEX_NONE;
}

void SBoxPanel::InsertSlot(FSlot* InSlot, int32 Index)
{
	Children.Insert(InSlot, Index == INDEX_NONE || Index > Children.Num() ? Children.Num() : Index);
}

SHorizontalBox::SHorizontalBox()
	: SBoxPanel(Orient_Horizontal)
{
}

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		SBoxPanel::InsertSlot(Slot, INDEX_NONE);
	}
}

SHorizontalBox::FSlot& SHorizontalBox::InsertSlot(int32 Index)
{
	FSlot* NewSlot = new FSlot();
	SBoxPanel::InsertSlot(NewSlot, Index);
	return *NewSlot;
}

SVerticalBox::SVerticalBox()
	: SBoxPanel(Orient_Vertical)
{
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (FSlot* Slot : InArgs.Slots)
	{
		SBoxPanel::InsertSlot(Slot, INDEX_NONE);
	}
}

SVerticalBox::FSlot& SVerticalBox::InsertSlot(int32 Index)
{
	FSlot* NewSlot = new FSlot();
	SBoxPanel::InsertSlot(NewSlot, Index);
	return *NewSlot;
}
