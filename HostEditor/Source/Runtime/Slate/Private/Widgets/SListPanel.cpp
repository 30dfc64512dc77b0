#include "Widgets/Views/SListPanel.h"

SListPanel::SListPanel()
	: Children(this)
	, ItemHeight(16.f)
	, NumListItems(0)
	, LinesInView(0.f)
{
}

SListPanel::FSlot& SListPanel::AddSlot(int32 InsertAtIndex)
{
	FSlot* NewSlot = new FSlot();
	Children.Insert(NewSlot, InsertAtIndex == INDEX_NONE || InsertAtIndex > Children.Num() ? Children.Num() : InsertAtIndex);
	return *NewSlot;
}
