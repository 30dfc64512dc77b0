#include "DetailLayoutBuilderImpl.h"

#include "IDetailCustomization.h"
#include "PropertyHandleImpl.h"
#include "PropertyValueWidget.h"
#include "SDetailsView.h"
#include "UObject/UnrealType.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	/** Properties without a category go where the engine puts them. */
	const TCHAR* const DefaultCategoryName = TEXT("Default");
}

FDetailCategoryImpl::FDetailCategoryImpl(FDetailLayoutBuilderImpl& InParentLayout, FName InName, const FText& InDisplayName, ECategoryPriority::Type InPriority)
	: ParentLayout(InParentLayout)
	, Name(InName)
	, DisplayName(InDisplayName)
	, Priority(InPriority)
{
}

FDetailWidgetRow& FDetailCategoryImpl::AddCustomRow(const FText& FilterString, bool bForAdvanced)
{
	FDetailLayoutRow& Row = Rows.Add_GetRef(FDetailLayoutRow{ MakeShared<FDetailWidgetRow>(), nullptr, bForAdvanced });
	Row.WidgetRow->FilterString(FilterString);
	return *Row.WidgetRow;
}

IDetailLayoutBuilder& FDetailCategoryImpl::GetParentLayout() const
{
	return ParentLayout;
}

FDetailWidgetRow& FDetailCategoryImpl::AddPropertyRow(FProperty* Property)
{
	const FText DisplayNameText = Property->GetDisplayNameText();
	const bool bAdvanced = Property->HasAnyPropertyFlags(CPF_AdvancedDisplay);
	FDetailLayoutRow& Row = Rows.Add_GetRef(FDetailLayoutRow{ MakeShared<FDetailWidgetRow>(), Property, bAdvanced });
	// clang-format off
	Row.WidgetRow->FilterString(DisplayNameText)
	.NameContent()
	[
		SNew(STextBlock)
		.Text(DisplayNameText)
	]
	.ValueContent()
	[
		PropertyValueWidget::Make(ParentLayout.GetSelectedObjects(), Property, ParentLayout.GetDetailsView())
	];
	// clang-format on
	return *Row.WidgetRow;
}

FDetailLayoutBuilderImpl::FDetailLayoutBuilderImpl(const TArray<TWeakObjectPtr<UObject>>& InSelectedObjects, UClass* InBaseClass, const TWeakPtr<SDetailsView>& InDetailsView)
	: SelectedObjects(InSelectedObjects)
	, BaseClass(InBaseClass)
	, DetailsView(InDetailsView)
{
}

FDetailLayoutBuilderImpl::~FDetailLayoutBuilderImpl()
{
	NotifyPendingDelete();
	// Rows hold widgets the customizations made; they go before the customizations' code may be unloaded.
	Categories.Empty();
}

IDetailCategoryBuilder& FDetailLayoutBuilderImpl::EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName, ECategoryPriority::Type CategoryType)
{
	TSharedRef<FDetailCategoryImpl>& Category = FindOrAddCategory(CategoryName, CategoryType);
	if (!NewLocalizedDisplayName.IsEmpty())
	{
		Category->SetDisplayName(NewLocalizedDisplayName);
	}
	return *Category;
}

TSharedRef<IPropertyHandle> FDetailLayoutBuilderImpl::GetProperty(const FName PropertyPath, const UStruct* ClassOutermost, FName InstanceName) const
{
	// Looking a property up changes nothing; the handle may later hide it, which is an edit of this layout.
	return MakeShared<FPropertyHandleImpl>(ConstCastSharedRef<FDetailLayoutBuilderImpl>(AsShared()), FindProperty(PropertyPath, ClassOutermost));
}

void FDetailLayoutBuilderImpl::HideProperty(const TSharedPtr<IPropertyHandle>& PropertyHandle)
{
	if (PropertyHandle.IsValid() && PropertyHandle->IsValidHandle())
	{
		HideProperty(PropertyHandle->GetProperty());
	}
}

void FDetailLayoutBuilderImpl::HideProperty(FName PropertyPath, const UStruct* ClassOutermost, FName InstanceName)
{
	if (const FProperty* Property = FindProperty(PropertyPath, ClassOutermost))
	{
		HideProperty(Property);
	}
}

void FDetailLayoutBuilderImpl::HideProperty(const FProperty* Property)
{
	HiddenProperties.AddUnique(Property);
}

void FDetailLayoutBuilderImpl::ForceRefreshDetails()
{
	if (TSharedPtr<SDetailsView> View = DetailsView.Pin())
	{
		View->ForceRefresh();
	}
}

void FDetailLayoutBuilderImpl::ApplyCustomization(const TSharedRef<IDetailCustomization>& Customization)
{
	Customizations.Add(Customization);
	const TSharedPtr<IDetailLayoutBuilder> Builder = AsShared();
	Customization->CustomizeDetails(Builder);
}

void FDetailLayoutBuilderImpl::AddDefaultRows()
{
	for (TFieldIterator<FProperty> It(BaseClass); It; ++It)
	{
		FProperty* Property = *It;
		if (!Property->HasAnyPropertyFlags(CPF_Edit) || HiddenProperties.Contains(Property))
		{
			continue;
		}
		const FString* Category = Property->FindMetaData(TEXT("Category"));
		const FName CategoryName(Category && !Category->IsEmpty() ? **Category : DefaultCategoryName);
		FindOrAddCategory(CategoryName, ECategoryPriority::Default)->AddPropertyRow(Property);
	}
}

TArray<TSharedRef<FDetailCategoryImpl>> FDetailLayoutBuilderImpl::GetCategoriesInDisplayOrder() const
{
	TArray<TSharedRef<FDetailCategoryImpl>> Result = Categories.FilterByPredicate([](const TSharedRef<FDetailCategoryImpl>& Category)
		{ return Category->GetRows().Num() > 0; });
	Result.StableSort([](const TSharedRef<FDetailCategoryImpl>& A, const TSharedRef<FDetailCategoryImpl>& B)
		{ return A->GetPriority() < B->GetPriority(); });
	return Result;
}

void FDetailLayoutBuilderImpl::NotifyPendingDelete()
{
	if (bPendingDeleteNotified)
	{
		return;
	}
	bPendingDeleteNotified = true;
	for (const TSharedRef<IDetailCustomization>& Customization : Customizations)
	{
		Customization->PendingDelete();
	}
}

FProperty* FDetailLayoutBuilderImpl::FindProperty(FName PropertyPath, const UStruct* ClassOutermost) const
{
	const UStruct* Owner = ClassOutermost ? ClassOutermost : BaseClass;
	return Owner ? Owner->FindPropertyByName(PropertyPath) : nullptr;
}

TSharedRef<FDetailCategoryImpl>& FDetailLayoutBuilderImpl::FindOrAddCategory(FName CategoryName, ECategoryPriority::Type Priority)
{
	for (TSharedRef<FDetailCategoryImpl>& Category : Categories)
	{
		if (Category->GetName() == CategoryName)
		{
			return Category;
		}
	}
	return Categories.Add_GetRef(MakeShared<FDetailCategoryImpl>(*this, CategoryName, FText::FromName(CategoryName), Priority));
}
