#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

class ITableRow;

namespace ESelectionMode
{
	enum Type
	{
		/** Nothing can be selected. */
		None,
		/** One item; clicking it again keeps it selected. */
		Single,
		/** One item; clicking it again deselects it. */
		SingleToggle,
		/** Any number of items. */
		Multi
	};
}

/** What the rows of a list ask of the list that owns them. */
template<typename ItemType>
class ITypedTableView
{
public:
	virtual ~ITypedTableView() = default;

	virtual void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) = 0;
	virtual void Private_ClearSelection() = 0;
	virtual void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) = 0;
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const = 0;
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const = 0;
	virtual ESelectionMode::Type Private_GetSelectionMode() const = 0;
	virtual void Private_OnItemClicked(ItemType TheItem) = 0;
	virtual void Private_OnItemDoubleClicked(ItemType TheItem) = 0;
	virtual int32 Private_GetNumSelectedItems() const = 0;
};
