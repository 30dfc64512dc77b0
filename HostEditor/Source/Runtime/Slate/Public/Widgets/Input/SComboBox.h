#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Views/TableViewTypeTraits.h"
#include "InputCoreTypes.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/CoreStyle.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"
#include "Widgets/Views/STableRow.h"

/** A row of a combo box's list. */
template<typename OptionType>
class SComboRow : public STableRow<OptionType>
{
};

/**
 * A button showing the chosen option that opens a list of all options. OnSelectionChanged runs only
 * when the user chooses an option other than the chosen one (or code sets one); choosing closes the
 * list either way. Moving through the open list with the keyboard chooses nothing until Enter (which
 * 4.27's list does not take). With focus on the closed combo box, Up and Down choose the option before
 * or after the chosen one.
 */
template<typename OptionType>
class SComboBox : public SComboButton
{
public:
	typedef TListTypeTraits<OptionType> ListTypeTraits;
	typedef typename TListTypeTraits<OptionType>::NullableType NullableOptionType;
	typedef typename TSlateDelegates<NullableOptionType>::FOnSelectionChanged FOnSelectionChanged;
	typedef typename TSlateDelegates<OptionType>::FOnGenerateWidget FOnGenerateWidget;
	typedef SListView<OptionType> SComboListType;
	typedef SComboRow<OptionType> SComboRowType;

	SLATE_BEGIN_ARGS(SComboBox)
		: _ItemStyle(nullptr)
		, _ContentPadding(FMargin(4.f, 2.f))
		, _OptionsSource(nullptr)
		, _InitiallySelectedItem(ListTypeTraits::MakeNullPtr())
		, _MaxListHeight(450.f)
		, _HasDownArrow(true)
		, _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
	SLATE_STYLE_ARGUMENT(FTableRowStyle, ItemStyle)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(const TArray<OptionType>*, OptionsSource)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnGenerateWidget, OnGenerateWidget)
	SLATE_EVENT(FOnComboBoxOpening, OnComboBoxOpening)
	/** Chosen from the start; OnSelectionChanged does not learn of it. */
	SLATE_ARGUMENT(NullableOptionType, InitiallySelectedItem)
	SLATE_ARGUMENT(float, MaxListHeight)
	SLATE_ARGUMENT(bool, HasDownArrow)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	SComboBox()
		: OptionsSource(nullptr)
		, ItemStyle(nullptr)
		, SelectedItem(ListTypeTraits::MakeNullPtr())
	{
	}

	void Construct(const FArguments& InArgs)
	{
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnGenerateWidget = InArgs._OnGenerateWidget;
		OnComboBoxOpening = InArgs._OnComboBoxOpening;
		OptionsSource = InArgs._OptionsSource;
		ItemStyle = InArgs._ItemStyle ? InArgs._ItemStyle : &FCoreStyle::Get().GetWidgetStyle<FTableRowStyle>("ComboBox.Row");

		SAssignNew(ComboListView, SComboListType)
			.ListItemsSource(InArgs._OptionsSource)
			.OnGenerateRow(this, &SComboBox::GenerateMenuItemRow)
			.OnSelectionChanged(this, &SComboBox::OnSelectionChanged_Internal)
#if ENGINE_MAJOR_VERSION >= 5
			.OnKeyDownHandler(this, &SComboBox::OnListKeyDown)
#endif
			.SelectionMode(ESelectionMode::Single);

		SComboButton::Construct(SComboButton::FArguments()
									.ButtonStyle(InArgs._ButtonStyle)
									.ContentPadding(InArgs._ContentPadding)
									.ForegroundColor(InArgs._ForegroundColor)
									.HasDownArrow(InArgs._HasDownArrow)
									.IsFocusable(InArgs._IsFocusable)
									.OnMenuOpenChanged(this, &SComboBox::OnMenuOpenChanged)
									.ButtonContent()[InArgs._Content.Widget]
									.MenuContent()[ComboListView.ToSharedRef()]);
		SetMenuContentWidgetToFocus(ComboListView);

		SelectedItem = InArgs._InitiallySelectedItem;
		if (ListTypeTraits::IsPtrValid(SelectedItem))
		{
			ComboListView->Private_SetItemSelection(ListTypeTraits::NullableItemTypeConvertToItemType(SelectedItem), true, true);
		}
	}

	NullableOptionType GetSelectedItem() const
	{
		return SelectedItem;
	}
	/** Chooses the option as if the user had; a null option clears the choice. */
	void SetSelectedItem(NullableOptionType InSelectedItem)
	{
		if (ListTypeTraits::IsPtrValid(InSelectedItem))
		{
			ComboListView->SetSelection(ListTypeTraits::NullableItemTypeConvertToItemType(InSelectedItem));
		}
		else if (ComboListView->GetNumItemsSelected() > 0)
		{
			ComboListView->ClearSelection();
		}
		else
		{
			OnSelectionChanged_Internal(InSelectedItem, ESelectInfo::Direct);
		}
	}
	void ClearSelection()
	{
		SetSelectedItem(ListTypeTraits::MakeNullPtr());
	}
	/** The list follows the options source again. */
	void RefreshOptions()
	{
		ComboListView->RequestListRefresh();
	}
	void SetOptionsSource(const TArray<OptionType>* InOptionsSource)
	{
		OptionsSource = InOptionsSource;
		ComboListView->SetItemsSource(InOptionsSource);
	}
	TSharedPtr<SComboListType> GetComboListView() const
	{
		return ComboListView;
	}

	virtual bool SupportsKeyboardFocus() const override
	{
		return bIsFocusable;
	}

protected:
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		if (!IsEnabled())
		{
			return SWidget::OnKeyDown(MyGeometry, InKeyEvent);
		}
		const EUINavigation Direction = FSlateApplication::Get().GetNavigationDirectionFromKey(InKeyEvent);
		if ((Direction == EUINavigation::Up || Direction == EUINavigation::Down) && OptionsSource != nullptr)
		{
			if (ListTypeTraits::IsPtrValid(SelectedItem))
			{
				const int32 Index = OptionsSource->Find(ListTypeTraits::NullableItemTypeConvertToItemType(SelectedItem));
				const int32 Target = Index + (Direction == EUINavigation::Up ? -1 : 1);
				if (Index != INDEX_NONE && OptionsSource->IsValidIndex(Target))
				{
					SetSelectedItem((*OptionsSource)[Target]);
				}
			}
			return FReply::Handled();
		}
		return SComboButton::OnKeyDown(MyGeometry, InKeyEvent);
	}

	virtual FReply OnButtonClicked() override
	{
		if (this->IsOpen())
		{
			// Closing by a click chooses what keyboard navigation left selected, as Enter would.
			const TArray<OptionType> Selected = ComboListView->GetSelectedItems();
			if (Selected.Num() == 1)
			{
				OnSelectionChanged_Internal(Selected[0], ESelectInfo::Direct);
			}
			this->SetIsOpen(false);
			return FReply::Handled();
		}
		OnComboBoxOpening.ExecuteIfBound();
		return SComboButton::OnButtonClicked();
	}

private:
	TSharedRef<ITableRow> GenerateMenuItemRow(OptionType InItem, const TSharedRef<STableViewBase>& OwnerTable)
	{
		TSharedRef<SWidget> Content = OnGenerateWidget.IsBound() ? OnGenerateWidget.Execute(InItem)
																 : StaticCastSharedRef<SWidget>(SNew(STextBlock).Text(NSLOCTEXT("SlateCore", "ComboBoxMissingOnGenerateWidgetMethod", "Please provide a .OnGenerateWidget() handler.")));
		return SNew(SComboRowType, OwnerTable).Style(ItemStyle)[Content];
	}

	void OnSelectionChanged_Internal(NullableOptionType ProposedSelection, ESelectInfo::Type SelectInfo)
	{
		if (SelectInfo == ESelectInfo::OnNavigation)
		{
			return;
		}
		if (ProposedSelection != SelectedItem)
		{
			SelectedItem = ProposedSelection;
			OnSelectionChanged.ExecuteIfBound(ProposedSelection, SelectInfo);
		}
		// The list closes even when the chosen option was chosen already.
		this->SetIsOpen(false);
	}

	FReply OnListKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
	{
		if (InKeyEvent.GetKey() == EKeys::Enter)
		{
			const TArray<OptionType> Selected = ComboListView->GetSelectedItems();
			if (Selected.Num() > 0)
			{
				OnSelectionChanged_Internal(Selected[0], ESelectInfo::OnKeyPress);
				return FReply::Handled();
			}
		}
		return FReply::Unhandled();
	}

	void OnMenuOpenChanged(bool bOpen)
	{
		// What navigation selected without choosing is forgotten; the list shows the chosen option again.
		if (!bOpen && ListTypeTraits::IsPtrValid(SelectedItem))
		{
			ComboListView->SetSelection(ListTypeTraits::NullableItemTypeConvertToItemType(SelectedItem), ESelectInfo::OnNavigation);
		}
	}

	TSharedPtr<SComboListType> ComboListView;
	const TArray<OptionType>* OptionsSource;
	const FTableRowStyle* ItemStyle;
	NullableOptionType SelectedItem;
	FOnSelectionChanged OnSelectionChanged;
	FOnGenerateWidget OnGenerateWidget;
	FOnComboBoxOpening OnComboBoxOpening;
};
