#include "SDetailsView.h"

#include "DetailLayoutBuilderImpl.h"
#include "IDetailCustomization.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "PropertyValueWidget.h"
#include "Styling/CoreStyle.h"
#include "UObject/Class.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "SDetailsView"

void SDetailsView::Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs)
{
	DetailsViewArgs = InDetailsViewArgs;

	TSharedRef<SVerticalBox> Root = SNew(SVerticalBox);
	if (DetailsViewArgs.bAllowSearch)
	{
		// clang-format off
		Root->AddSlot()
		.AutoHeight()
		[
			SAssignNew(SearchBox, SSearchBox)
			.OnTextChanged(this, &SDetailsView::OnSearchTextChanged)
		];
		// clang-format on
	}
	// clang-format off
	Root->AddSlot()
	.FillHeight(1.0f)
	[
		SAssignNew(CategoryBox, SVerticalBox)
	];
	ChildSlot
	[
		Root
	];
	// clang-format on
}

SDetailsView::~SDetailsView()
{
	ReleaseLayout();
}

void SDetailsView::SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh, bool bOverrideLock)
{
	TArray<TWeakObjectPtr<UObject>> WeakObjects;
	for (UObject* Object : InObjects)
	{
		WeakObjects.Add(Object);
	}
	SetObjects(WeakObjects, bForceRefresh, bOverrideLock);
}

void SDetailsView::SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh, bool bOverrideLock)
{
	if (!bForceRefresh && Layout.IsValid() && InObjects == SelectedObjects)
	{
		return;
	}
	SelectedObjects = InObjects;
	RebuildLayout();
}

void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	TArray<TWeakObjectPtr<UObject>> WeakObjects;
	if (InObject)
	{
		WeakObjects.Add(InObject);
	}
	SetObjects(WeakObjects, bForceRefresh);
}

void SDetailsView::ForceRefresh()
{
	RebuildLayout();
}

TArray<FDetailsViewCategoryInfo> SDetailsView::GetLayoutInfo() const
{
	TArray<FDetailsViewCategoryInfo> Result;
	for (const FBuiltCategory& Built : BuiltCategories)
	{
		FDetailsViewCategoryInfo& CategoryInfo = Result.AddDefaulted_GetRef();
		CategoryInfo.Name = Built.Category->GetName();
		CategoryInfo.DisplayName = Built.Category->GetDisplayName();
		CategoryInfo.bShown = IsCategoryShown(*Built.Category);
		CategoryInfo.Widget = Built.Widget;
		const TArray<FDetailLayoutRow>& Rows = Built.Category->GetRows();
		for (int32 RowIndex = 0; RowIndex < Rows.Num(); ++RowIndex)
		{
			FDetailsViewRowInfo& RowInfo = CategoryInfo.Rows.AddDefaulted_GetRef();
			RowInfo.FilterText = Rows[RowIndex].WidgetRow->FilterTextString;
			RowInfo.Property = Rows[RowIndex].Property;
			RowInfo.bIsAdvanced = Rows[RowIndex].bAdvanced;
			RowInfo.bShown = IsRowShown(Rows[RowIndex], *Built.Category);
			RowInfo.Widget = Built.RowWidgets[RowIndex];
		}
	}
	return Result;
}

void SDetailsView::ReleaseLayout()
{
	if (CategoryBox.IsValid())
	{
		CategoryBox->ClearChildren();
	}
	BuiltCategories.Empty();
	if (Layout.IsValid())
	{
		Layout->NotifyPendingDelete();
		Layout.Reset();
	}
}

UClass* SDetailsView::GetBaseClass() const
{
	UClass* BaseClass = nullptr;
	for (const TWeakObjectPtr<UObject>& Object : SelectedObjects)
	{
		UObject* Live = Object.Get();
		if (!Live)
		{
			continue;
		}
		if (!BaseClass)
		{
			BaseClass = Live->GetClass();
		}
		while (BaseClass && !Live->IsA(BaseClass))
		{
			BaseClass = BaseClass->GetSuperClass();
		}
	}
	return BaseClass;
}

void SDetailsView::RebuildLayout()
{
	// A customization that asks for a refresh while it builds gets the layout it is building.
	if (bIsBuildingLayout)
	{
		return;
	}
	TGuardValue<bool> BuildingGuard(bIsBuildingLayout, true);

	// The old layout and its customizations go first: its rows must not outlive it.
	ReleaseLayout();

	UClass* BaseClass = GetBaseClass();
	TSharedRef<FDetailLayoutBuilderImpl> NewLayout = MakeShared<FDetailLayoutBuilderImpl>(SelectedObjects, BaseClass, StaticCastSharedRef<SDetailsView>(AsShared()));
	Layout = NewLayout;
	if (BaseClass)
	{
		FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>("PropertyEditor");
		const FOnGetDetailCustomizationInstance MakeCustomization = PropertyEditor ? PropertyEditor->FindCustomClassLayout(BaseClass) : FOnGetDetailCustomizationInstance();
		if (MakeCustomization.IsBound())
		{
			NewLayout->ApplyCustomization(MakeCustomization.Execute());
		}
		NewLayout->AddDefaultRows();
	}

	for (const TSharedRef<FDetailCategoryImpl>& Category : NewLayout->GetCategoriesInDisplayOrder())
	{
		FBuiltCategory& Built = BuiltCategories.Add_GetRef(MakeCategoryWidget(Category));
		// clang-format off
		CategoryBox->AddSlot()
		.AutoHeight()
		[
			Built.Widget
		];
		// clang-format on
	}
}

SDetailsView::FBuiltCategory SDetailsView::MakeCategoryWidget(const TSharedRef<FDetailCategoryImpl>& Category)
{
	// clang-format off
	TSharedRef<SVerticalBox> CategoryWidget = SNew(SVerticalBox)
		.Visibility(this, &SDetailsView::GetCategoryVisibility, TWeakPtr<FDetailCategoryImpl>(Category))
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(STextBlock)
			.Font(FCoreStyle::GetDefaultFontStyle("Bold", 10))
			.Text(Category->GetDisplayName())
		];
	// clang-format on

	FBuiltCategory Built{ Category, CategoryWidget, {} };
	for (const FDetailLayoutRow& Row : Category->GetRows())
	{
		TSharedRef<SWidget> RowWidget = MakeRowWidget(Category, Row.WidgetRow);
		Built.RowWidgets.Add(RowWidget);
		// clang-format off
		CategoryWidget->AddSlot()
		.AutoHeight()
		[
			RowWidget
		];
		// clang-format on
	}
	return Built;
}

TSharedRef<SWidget> SDetailsView::MakeRowWidget(const TSharedRef<FDetailCategoryImpl>& Category, const TSharedRef<FDetailWidgetRow>& Row)
{
	TSharedRef<SWidget> Content = Row->WholeRowWidget.Widget;
	if (Content == SNullWidget::NullWidget)
	{
		// clang-format off
		Content = SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(0.4f)
			.HAlign(Row->NameWidget.HorizontalAlignment)
			.VAlign(Row->NameWidget.VerticalAlignment)
			[
				Row->NameWidget.Widget
			]
			+ SHorizontalBox::Slot()
			.FillWidth(0.6f)
			.HAlign(Row->ValueWidget.HorizontalAlignment)
			.VAlign(Row->ValueWidget.VerticalAlignment)
			[
				Row->ValueWidget.Widget
			];
		// clang-format on
	}
	// clang-format off
	return SNew(SBox)
		.Visibility(this, &SDetailsView::GetRowVisibility, TWeakPtr<FDetailCategoryImpl>(Category), TWeakPtr<FDetailWidgetRow>(Row))
		.IsEnabled(Row->IsEnabledAttr)
		[
			Content
		];
	// clang-format on
}

void SDetailsView::OnSearchTextChanged(const FText& InSearchText)
{
	SearchTokens.Empty();
	InSearchText.ToString().ParseIntoArray(SearchTokens, TEXT(" "), true);
}

namespace
{
	/** What a row's widgets show: the texts of its text blocks and text boxes, in tree order. */
	void GatherShownText(const TSharedRef<SWidget>& Widget, FString& OutText)
	{
		if (const STextBlock* TextBlock = dynamic_cast<const STextBlock*>(&Widget.Get()))
		{
			OutText += TextBlock->GetText().ToString() + TEXT(" ");
		}
		else if (const SEditableTextBox* TextBox = dynamic_cast<const SEditableTextBox*>(&Widget.Get()))
		{
			OutText += TextBox->GetText().ToString() + TEXT(" ");
		}
		if (FChildren* Children = Widget->GetChildren())
		{
			for (int32 Index = 0; Index < Children->Num(); ++Index)
			{
				GatherShownText(Children->GetChildAt(Index), OutText);
			}
		}
	}
}

bool SDetailsView::PassesSearch(const FString& Text) const
{
	if (Text.IsEmpty())
	{
		return false;
	}
	for (const FString& Token : SearchTokens)
	{
		if (!Text.Contains(Token, ESearchCase::IgnoreCase))
		{
			return false;
		}
	}
	return true;
}

bool SDetailsView::IsRowShown(const FDetailLayoutRow& Row, const FDetailCategoryImpl& Category) const
{
	if (!Row.WidgetRow->VisibilityAttr.Get().IsVisible())
	{
		return false;
	}
	if (SearchTokens.Num() == 0)
	{
		return true;
	}
	// As the engine's details filter: the row's filter text (a default row's is the property's name), its
	// category's name, a default row's value.
	if (PassesSearch(Row.WidgetRow->FilterTextString.ToString()) || PassesSearch(Category.GetDisplayName().ToString()))
	{
		return true;
	}
	if (Row.Property != nullptr && PassesSearch(PropertyValueWidget::GetSearchableValue(SelectedObjects, Row.Property)))
	{
		return true;
	}
	// Beyond the engine, what a custom row shows: a search for the bone a mapping row edits finds it.
	FString Shown;
	for (const FDetailWidgetDecl* Decl : { &Row.WidgetRow->WholeRowWidget, &Row.WidgetRow->NameWidget, &Row.WidgetRow->ValueWidget })
	{
		GatherShownText(Decl->Widget, Shown);
	}
	return PassesSearch(Shown);
}

bool SDetailsView::IsCategoryShown(const FDetailCategoryImpl& Category) const
{
	return Category.GetRows().ContainsByPredicate([this, &Category](const FDetailLayoutRow& Row)
		{ return IsRowShown(Row, Category); });
}

EVisibility SDetailsView::GetRowVisibility(TWeakPtr<FDetailCategoryImpl> WeakCategory, TWeakPtr<FDetailWidgetRow> WeakRow) const
{
	TSharedPtr<FDetailCategoryImpl> Category = WeakCategory.Pin();
	TSharedPtr<FDetailWidgetRow> Row = WeakRow.Pin();
	if (!Category.IsValid() || !Row.IsValid())
	{
		return EVisibility::Collapsed;
	}
	const FDetailLayoutRow* LayoutRow = Category->GetRows().FindByPredicate([&Row](const FDetailLayoutRow& Candidate)
		{ return Candidate.WidgetRow == Row; });
	return LayoutRow && IsRowShown(*LayoutRow, *Category) ? EVisibility::Visible : EVisibility::Collapsed;
}

EVisibility SDetailsView::GetCategoryVisibility(TWeakPtr<FDetailCategoryImpl> WeakCategory) const
{
	TSharedPtr<FDetailCategoryImpl> Category = WeakCategory.Pin();
	return Category.IsValid() && IsCategoryShown(*Category) ? EVisibility::Visible : EVisibility::Collapsed;
}

#undef LOCTEXT_NAMESPACE
