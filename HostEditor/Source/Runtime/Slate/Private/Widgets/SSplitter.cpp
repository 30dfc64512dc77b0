#include "Widgets/Layout/SSplitter.h"

SSplitter::FSlot::FSlot()
	: SizeValue(1.f)
	, SizingRule(FractionOfParent)
	, MinSizeValue(0.f)
{
}

SSplitter::SSplitter()
	: Children(this)
	, Orientation(Orient_Horizontal)
	, ResizeMode(FixedPosition)
	, PhysicalSplitterHandleSize(5.f)
{
}

void SSplitter::Construct(const FArguments& InArgs)
{
	Orientation = InArgs._Orientation;
	ResizeMode = InArgs._ResizeMode;
	PhysicalSplitterHandleSize = InArgs._PhysicalSplitterHandleSize;
	OnSplitterFinishedResizing = InArgs._OnSplitterFinishedResizing;
	for (FSlot* Slot : InArgs.Slots)
	{
		Children.Add(Slot);
	}
}

SSplitter::FSlot& SSplitter::AddSlot(int32 AtIndex)
{
	FSlot* NewSlot = new FSlot();
	Children.Insert(NewSlot, AtIndex == INDEX_NONE || AtIndex > Children.Num() ? Children.Num() : AtIndex);
	return *NewSlot;
}
