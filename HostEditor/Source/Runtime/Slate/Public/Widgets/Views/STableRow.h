#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "InputCoreTypes.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

template<typename ItemType>
class SListView;

/**
 * A row of a list showing one item. Pressing the left mouse button on it selects its item as the
 * list's selection mode says, tells the list's OnSelectionChanged (ESelectInfo::OnMouseClick) even when
 * the item was selected already, and gives the list keyboard focus.
 */
template<typename ItemType>
class STableRow : public ITableRow, public SBorder
{
public:
	SLATE_BEGIN_ARGS(STableRow<ItemType>)
		: _Style(nullptr)
		, _Padding(FMargin(0.f))
		, _ShowSelection(true)
	{
	}
	SLATE_STYLE_ARGUMENT(FTableRowStyle, Style)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ARGUMENT(bool, ShowSelection)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	STableRow()
		: IndexInList(INDEX_NONE)
		, Style(nullptr)
		, bShowSelection(true)
	{
	}

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		ConstructInternal(InArgs, InOwnerTableView);
		SetContent(InArgs._Content.Widget);
	}

	virtual void InitializeRow() override {}
	virtual void ResetRow() override {}
	virtual void SetIndexInList(int32 InIndexInList) override { IndexInList = InIndexInList; }
	virtual int32 GetIndexInList() override { return IndexInList; }
	virtual bool IsItemSelected() const override { return IsSelected(); }
	virtual TSharedRef<SWidget> AsWidget() override { return AsShared(); }
	virtual TSharedPtr<SWidget> GetContent() override { return SBorder::GetContent(); }

	bool IsSelected() const
	{
		TSharedPtr<ITypedTableView<ItemType>> OwnerTable = OwnerTablePtr.Pin();
		const ItemType* MyItem = OwnerTable.IsValid() ? OwnerTable->Private_ItemFromWidget(this) : nullptr;
		return MyItem != nullptr && OwnerTable->Private_IsItemSelected(*MyItem);
	}
	bool IsSelectedExclusively() const
	{
		TSharedPtr<ITypedTableView<ItemType>> OwnerTable = OwnerTablePtr.Pin();
		return IsSelected() && OwnerTable->Private_GetNumSelectedItems() == 1;
	}
	const FTableRowStyle* GetStyle() const { return Style; }

	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		TSharedPtr<ITypedTableView<ItemType>> OwnerTable = OwnerTablePtr.Pin();
		const ItemType* MyItem = OwnerTable.IsValid() ? OwnerTable->Private_ItemFromWidget(this) : nullptr;
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || MyItem == nullptr)
		{
			return FReply::Unhandled();
		}
		// The item is copied: telling the list may make its rows again.
		const ItemType Item = *MyItem;
		const ESelectionMode::Type Mode = OwnerTable->Private_GetSelectionMode();
		if (Mode != ESelectionMode::None)
		{
			const bool bWasSelected = OwnerTable->Private_IsItemSelected(Item);
			if (Mode == ESelectionMode::Multi && MouseEvent.IsControlDown())
			{
				OwnerTable->Private_SetItemSelection(Item, !bWasSelected, true);
			}
			else
			{
				OwnerTable->Private_ClearSelection();
				if (Mode != ESelectionMode::SingleToggle || !bWasSelected)
				{
					OwnerTable->Private_SetItemSelection(Item, true, true);
				}
			}
			OwnerTable->Private_SignalSelectionChanged(ESelectInfo::OnMouseClick);
		}
		TSharedPtr<STableViewBase> OwnerWidget = OwnerWidgetPtr.Pin();
		return OwnerWidget.IsValid() ? FReply::Handled().SetUserFocus(OwnerWidget.ToSharedRef(), EFocusCause::Mouse) : FReply::Handled();
	}

	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override
	{
		TSharedPtr<ITypedTableView<ItemType>> OwnerTable = OwnerTablePtr.Pin();
		const ItemType* MyItem = OwnerTable.IsValid() ? OwnerTable->Private_ItemFromWidget(this) : nullptr;
		if (MouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || MyItem == nullptr)
		{
			return FReply::Unhandled();
		}
		const ItemType Item = *MyItem;
		OwnerTable->Private_OnItemClicked(Item);
		return FReply::Handled();
	}

	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) override
	{
		TSharedPtr<ITypedTableView<ItemType>> OwnerTable = OwnerTablePtr.Pin();
		const ItemType* MyItem = OwnerTable.IsValid() ? OwnerTable->Private_ItemFromWidget(this) : nullptr;
		if (InMouseEvent.GetEffectingButton() != EKeys::LeftMouseButton || MyItem == nullptr)
		{
			return FReply::Unhandled();
		}
		const ItemType Item = *MyItem;
		OwnerTable->Private_OnItemDoubleClicked(Item);
		return FReply::Handled();
	}

protected:
	void ConstructInternal(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		Style = InArgs._Style ? InArgs._Style : &FCoreStyle::Get().GetWidgetStyle<FTableRowStyle>("TableView.Row");
		bShowSelection = InArgs._ShowSelection;
		// Rows of this type belong to lists of the same item type.
		OwnerTablePtr = StaticCastSharedRef<SListView<ItemType>>(InOwnerTableView);
		OwnerWidgetPtr = InOwnerTableView;
		SBorder::Construct(SBorder::FArguments().BorderImage(&Style->EvenRowBackgroundBrush).Padding(InArgs._Padding));
	}

	TWeakPtr<ITypedTableView<ItemType>> OwnerTablePtr;
	TWeakPtr<STableViewBase> OwnerWidgetPtr;
	int32 IndexInList;
	const FTableRowStyle* Style;
	bool bShowSelection;
};

#include "Widgets/Views/SListView.h"
