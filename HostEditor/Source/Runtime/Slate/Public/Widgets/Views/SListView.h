#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Views/ITypedTableView.h"
#include "Framework/Views/TableViewTypeTraits.h"
#include "InputCoreTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/SListPanel.h"
#include "Widgets/Views/STableViewBase.h"

/**
 * A list of the items of ListItemsSource, with a row made by OnGenerateRow for each item in view (and a
 * margin, see STableViewBase). The list does not watch its items: RequestListRefresh makes the rows
 * follow them. Items that leave the source leave the selection too, and OnSelectionChanged learns of it
 * (ESelectInfo::Direct).
 *
 * While it has keyboard focus, Up and Down (as navigation) select the item before or after the one the
 * user last selected, Home, End, Page Up and Page Down the first, the last or one a view's length away,
 * through the whole list, each scrolling it into view and telling OnSelectionChanged with
 * ESelectInfo::OnNavigation. Up from the first item and Down from the last leave the list: focus moves
 * on to the widget above or below it.
 */
template<typename ItemType>
class SListView : public STableViewBase, public ITypedTableView<ItemType>
{
public:
	typedef typename TListTypeTraits<ItemType>::NullableType NullableItemType;
	typedef typename TSlateDelegates<ItemType>::FOnGenerateRow FOnGenerateRow;
	typedef typename TSlateDelegates<NullableItemType>::FOnSelectionChanged FOnSelectionChanged;
	typedef typename TSlateDelegates<ItemType>::FOnMouseButtonClick FOnMouseButtonClick;
	typedef typename TSlateDelegates<ItemType>::FOnMouseButtonDoubleClick FOnMouseButtonDoubleClick;

	SLATE_BEGIN_ARGS(SListView<ItemType>)
		: _ListItemsSource(nullptr)
		, _ItemHeight(16.f)
		, _SelectionMode(ESelectionMode::Multi)
		, _ClearSelectionOnClick(true)
	{
	}
	SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnMouseButtonClick, OnMouseButtonClick)
	SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
	/** Hears every key first; a key it handles the list does not see. */
	SLATE_EVENT(FOnKeyDown, OnKeyDownHandler)
	SLATE_ARGUMENT(const TArray<ItemType>*, ListItemsSource)
	SLATE_ATTRIBUTE(float, ItemHeight)
	SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
	SLATE_ARGUMENT(bool, ClearSelectionOnClick)
	SLATE_END_ARGS()

	SListView()
		: ItemsSource(nullptr)
		, SelectorItem(TListTypeTraits<ItemType>::MakeNullPtr())
		, ItemToScrollIntoView(TListTypeTraits<ItemType>::MakeNullPtr())
		, bNavigateOnScrollIntoView(false)
		, bClearSelectionOnClick(true)
	{
	}

	void Construct(const FArguments& InArgs)
	{
		OnGenerateRow = InArgs._OnGenerateRow;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnClick = InArgs._OnMouseButtonClick;
		OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		OnKeyDownHandler = InArgs._OnKeyDownHandler;
		ItemsSource = InArgs._ListItemsSource;
		SelectionMode = InArgs._SelectionMode;
		bClearSelectionOnClick = InArgs._ClearSelectionOnClick;
		ConstructChildren(InArgs._ItemHeight);
		RequestListRefresh();
	}

	void SetItemsSource(const TArray<ItemType>* InListItemsSource)
	{
		ItemsSource = InListItemsSource;
		RequestListRefresh();
	}
	const TArray<ItemType>* GetItemsSource() const { return ItemsSource; }
	void SetSelectionMode(const TAttribute<ESelectionMode::Type>& InSelectionMode) { SelectionMode = InSelectionMode; }

	int32 GetNumItemsSelected() const { return SelectedItems.Num(); }
	TArray<ItemType> GetSelectedItems() const { return SelectedItems; }
	int32 GetSelectedItems(TArray<ItemType>& OutSelectedItems) const
	{
		OutSelectedItems = SelectedItems;
		return SelectedItems.Num();
	}
	bool IsItemSelected(const ItemType& InItem) const { return Private_IsItemSelected(InItem); }

	/** Makes the item the only selected one and tells OnSelectionChanged, changed or not. */
	void SetSelection(ItemType SoleSelectedItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		Private_ClearSelection();
		Private_SetItemSelection(SoleSelectedItem, true, true);
		Private_SignalSelectionChanged(SelectInfo);
	}
	void SetItemSelection(const ItemType& TheItem, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (Private_IsItemSelected(TheItem) == bSelected)
		{
			return;
		}
		Private_SetItemSelection(TheItem, bSelected, true);
		Private_SignalSelectionChanged(SelectInfo);
	}
	/** Empties the selection; OnSelectionChanged learns of it unless it was empty already. */
	void ClearSelection()
	{
		if (SelectedItems.Num() == 0)
		{
			return;
		}
		Private_ClearSelection();
		Private_SignalSelectionChanged(ESelectInfo::Direct);
	}

	/** The row showing the item; null unless the item is in view (or its margin) and its row made. */
	TSharedPtr<ITableRow> WidgetFromItem(const ItemType& InItem) const
	{
		for (const FGeneratedRow& Generated : GeneratedRows)
		{
			if (Generated.Item == InItem)
			{
				return Generated.Row;
			}
		}
		return nullptr;
	}
	bool IsItemVisible(ItemType Item) const { return WidgetFromItem(Item).IsValid(); }
	/** Scrolls the item into view at the next tick, unless it is in view then; an item not in the list is ignored. */
	void RequestScrollIntoView(ItemType ItemToView, const uint32 UserIndex = 0)
	{
		ItemToScrollIntoView = ItemToView;
		bNavigateOnScrollIntoView = false;
		RequestLayoutRefresh();
	}
	/** Selects the item as keyboard navigation would, and scrolls it into view. */
	void RequestNavigateToItem(ItemType Item, const uint32 UserIndex = 0) { NavigateTo(Item); }

	virtual void Private_SetItemSelection(ItemType TheItem, bool bShouldBeSelected, bool bWasUserDirected = false) override
	{
		const ESelectionMode::Type Mode = SelectionMode.Get();
		if (Mode == ESelectionMode::None)
		{
			return;
		}
		if (bShouldBeSelected)
		{
			SelectedItems.AddUnique(TheItem);
		}
		else
		{
			SelectedItems.Remove(TheItem);
		}
		// Keyboard navigation goes on from here.
		if (bWasUserDirected || Mode == ESelectionMode::Single || Mode == ESelectionMode::SingleToggle)
		{
			SelectorItem = TheItem;
		}
	}
	virtual void Private_ClearSelection() override { SelectedItems.Empty(); }
	virtual void Private_SignalSelectionChanged(ESelectInfo::Type SelectInfo) override
	{
		const NullableItemType Selected = SelectedItems.Num() > 0 ? NullableItemType(SelectedItems[0]) : TListTypeTraits<ItemType>::MakeNullPtr();
		OnSelectionChanged.ExecuteIfBound(Selected, SelectInfo);
	}
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const override
	{
		for (const FGeneratedRow& Generated : GeneratedRows)
		{
			if (&Generated.Row.Get() == TheWidget)
			{
				return &Generated.Item;
			}
		}
		return nullptr;
	}
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const override { return SelectedItems.Contains(TheItem); }
	virtual ESelectionMode::Type Private_GetSelectionMode() const override { return SelectionMode.Get(); }
	virtual void Private_OnItemClicked(ItemType TheItem) override { OnClick.ExecuteIfBound(TheItem); }
	virtual void Private_OnItemDoubleClicked(ItemType TheItem) override { OnDoubleClick.ExecuteIfBound(TheItem); }
	virtual int32 Private_GetNumSelectedItems() const override { return SelectedItems.Num(); }

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		if (OnKeyDownHandler.IsBound())
		{
			const FReply Reply = OnKeyDownHandler.Execute(MyGeometry, InKeyEvent);
			if (Reply.IsEventHandled())
			{
				return Reply;
			}
		}
		if (ItemsSource != nullptr && ItemsSource->Num() > 0 && !InKeyEvent.IsAltDown())
		{
			const TArray<ItemType>& Items = *ItemsSource;
			const FKey Key = InKeyEvent.GetKey();
			int32 Target = INDEX_NONE;
			if (Key == EKeys::Home)
			{
				Target = 0;
			}
			else if (Key == EKeys::End)
			{
				Target = Items.Num() - 1;
			}
			else if (Key == EKeys::PageUp || Key == EKeys::PageDown)
			{
				const int32 Current = FMath::Max(FindSelectorIndex(), 0);
				// A page is the lines the view shows, not the rows made: those include a margin.
				const int32 RowsInAPage = FMath::Max(FMath::FloorToInt(GetNumLiveWidgets()), 1);
				if (Key == EKeys::PageUp)
				{
					Target = Current >= RowsInAPage ? Current - RowsInAPage : 0;
				}
				else
				{
					Target = Current < Items.Num() - RowsInAPage ? Current + RowsInAPage : Items.Num() - 1;
				}
			}
			if (Target != INDEX_NONE)
			{
				NavigateTo(Items[Target]);
				return FReply::Handled();
			}
			if (Key == EKeys::A && InKeyEvent.IsControlDown() && !InKeyEvent.IsShiftDown() && SelectionMode.Get() == ESelectionMode::Multi)
			{
				Private_ClearSelection();
				for (const ItemType& Item : Items)
				{
					Private_SetItemSelection(Item, true);
				}
				Private_SignalSelectionChanged(ESelectInfo::OnKeyPress);
				return FReply::Handled();
			}
		}
		return STableViewBase::OnKeyDown(MyGeometry, InKeyEvent);
	}

	virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent) override
	{
		const EUINavigation Type = InNavigationEvent.GetNavigationType();
		if (ItemsSource != nullptr && (Type == EUINavigation::Up || Type == EUINavigation::Down))
		{
			const int32 Target = FindSelectorIndex() + (Type == EUINavigation::Up ? -1 : 1);
			if (ItemsSource->IsValidIndex(Target))
			{
				NavigateTo((*ItemsSource)[Target]);
				return FNavigationReply::Explicit(nullptr);
			}
		}
		return STableViewBase::OnNavigation(MyGeometry, InNavigationEvent);
	}

	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton)
		{
			return FReply::Unhandled();
		}
		// Rows take the clicks on items; a click that gets here is on empty space.
		if (bClearSelectionOnClick && SelectionMode.Get() != ESelectionMode::None)
		{
			ClearSelection();
		}
		return FReply::Handled().SetUserFocus(AsShared(), EFocusCause::Mouse);
	}

protected:
	struct FGeneratedRow
	{
		ItemType Item;
		TSharedRef<ITableRow> Row;
	};

	virtual int32 GetNumItemsBeingObserved() const override { return ItemsSource ? ItemsSource->Num() : 0; }

	virtual void ScrollRequestedItemIntoView() override
	{
		if (!TListTypeTraits<ItemType>::IsPtrValid(ItemToScrollIntoView))
		{
			return;
		}
		const ItemType Item = TListTypeTraits<ItemType>::NullableItemTypeConvertToItemType(ItemToScrollIntoView);
		ItemToScrollIntoView = TListTypeTraits<ItemType>::MakeNullPtr();
		const int32 Index = ItemsSource != nullptr ? ItemsSource->Find(Item) : INDEX_NONE;
		if (Index != INDEX_NONE)
		{
			ScrollIndexIntoView(Index, bNavigateOnScrollIntoView);
		}
	}

	virtual void ReGenerateItems(int32 FirstIndex, int32 LastIndex) override
	{
		TArray<FGeneratedRow> OldRows = MoveTemp(GeneratedRows);
		GeneratedRows.Reset();

		int32 RemovedFromSelection = 0;
		if (ItemsSource != nullptr)
		{
			const TArray<ItemType>& Items = *ItemsSource;
			if (SelectedItems.Num() > 0)
			{
				RemovedFromSelection = SelectedItems.RemoveAll([&Items](const ItemType& Item)
					{ return !Items.Contains(Item); });
			}
			for (int32 Index = FirstIndex; Index <= LastIndex; ++Index)
			{
				const ItemType& Item = Items[Index];
				TSharedPtr<ITableRow> Row;
				const int32 OldIndex = OldRows.IndexOfByPredicate([&Item](const FGeneratedRow& Old)
					{ return Old.Item == Item; });
				if (OldIndex != INDEX_NONE)
				{
					Row = OldRows[OldIndex].Row;
					OldRows.RemoveAtSwap(OldIndex);
				}
				else if (OnGenerateRow.IsBound())
				{
					Row = OnGenerateRow.Execute(Item, SharedThis(this));
					Row->InitializeRow();
				}
				if (Row.IsValid())
				{
					Row->SetIndexInList(Index);
					GeneratedRows.Add(FGeneratedRow{ Item, Row.ToSharedRef() });
				}
			}
			if (TListTypeTraits<ItemType>::IsPtrValid(SelectorItem) && !Items.ContainsByPredicate([this](const ItemType& Item)
																		   { return NullableItemType(Item) == SelectorItem; }))
			{
				SelectorItem = TListTypeTraits<ItemType>::MakeNullPtr();
			}
		}
		else
		{
			RemovedFromSelection = SelectedItems.Num();
			SelectedItems.Empty();
			SelectorItem = TListTypeTraits<ItemType>::MakeNullPtr();
		}
		for (const FGeneratedRow& Old : OldRows)
		{
			Old.Row->ResetRow();
		}

		ItemsPanel->ClearItems();
		for (const FGeneratedRow& Generated : GeneratedRows)
		{
			ItemsPanel->AddSlot()[Generated.Row->AsWidget()];
		}
		if (RemovedFromSelection > 0)
		{
			Private_SignalSelectionChanged(ESelectInfo::Direct);
		}
	}

	virtual void DiscardAllRows() override
	{
		GeneratedRows.Reset();
		if (ItemsPanel.IsValid())
		{
			ItemsPanel->ClearItems();
		}
	}

	/** Where keyboard navigation starts: the item the user last selected, INDEX_NONE before any. */
	int32 FindSelectorIndex() const
	{
		if (ItemsSource == nullptr || !TListTypeTraits<ItemType>::IsPtrValid(SelectorItem))
		{
			return INDEX_NONE;
		}
		return ItemsSource->IndexOfByPredicate([this](const ItemType& Item)
			{ return NullableItemType(Item) == SelectorItem; });
	}

	void NavigateTo(const ItemType& Item)
	{
		if (SelectionMode.Get() == ESelectionMode::None)
		{
			return;
		}
		Private_ClearSelection();
		Private_SetItemSelection(Item, true, true);
		ItemToScrollIntoView = Item;
		bNavigateOnScrollIntoView = true;
		RequestLayoutRefresh();
		Private_SignalSelectionChanged(ESelectInfo::OnNavigation);
	}

	const TArray<ItemType>* ItemsSource;
	FOnGenerateRow OnGenerateRow;
	FOnSelectionChanged OnSelectionChanged;
	FOnMouseButtonClick OnClick;
	FOnMouseButtonDoubleClick OnDoubleClick;
	FOnKeyDown OnKeyDownHandler;
	TArray<ItemType> SelectedItems;
	/** The item keyboard navigation moves from: the one last selected by the user. */
	NullableItemType SelectorItem;
	TArray<FGeneratedRow> GeneratedRows;
	/** The item to bring into view before the rows are next made. */
	NullableItemType ItemToScrollIntoView;
	bool bNavigateOnScrollIntoView;
	bool bClearSelectionOnClick;
};
