#include "Widgets/Views/SListPanel.h"

SListPanel::SListPanel()
	: Children(this)
{
}

SListPanel::FSlot& SListPanel::AddSlot(int32 InsertAtIndex)
{
	FSlot* NewSlot = new FSlot();
	Children.Insert(NewSlot, InsertAtIndex == INDEX_NONE || InsertAtIndex > Children.Num() ? Children.Num() : InsertAtIndex);
	return *NewSlot;
}
