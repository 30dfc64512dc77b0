#include "PropertyEditorModule.h"

#include "DetailsViewInspection.h"
#include "Modules/ModuleManager.h"
#include "SDetailsView.h"
#include "UObject/Class.h"

void FPropertyEditorModule::StartupModule()
{
}

void FPropertyEditorModule::ShutdownModule()
{
	// Open views fall back to their default layouts; nothing may call into modules unloaded after this one.
	ClassNameToDetailLayoutMap.Empty();
	NotifyCustomizationModuleChanged();
	AllDetailViews.Empty();
}

void FPropertyEditorModule::RegisterCustomClassLayout(FName ClassName, FOnGetDetailCustomizationInstance DetailLayoutDelegate)
{
	if (ClassName.IsNone() || !DetailLayoutDelegate.IsBound())
	{
		return;
	}
	ClassNameToDetailLayoutMap.Add(ClassName, DetailLayoutDelegate);
}

void FPropertyEditorModule::UnregisterCustomClassLayout(FName ClassName)
{
	ClassNameToDetailLayoutMap.Remove(ClassName);
}

void FPropertyEditorModule::NotifyCustomizationModuleChanged()
{
	AllDetailViews.RemoveAll([](const TWeakPtr<SDetailsView>& View)
		{ return !View.IsValid(); });
	// A view may be released by another view's new layout, so each is pinned as it comes.
	const TArray<TWeakPtr<SDetailsView>> Views = AllDetailViews;
	for (const TWeakPtr<SDetailsView>& WeakView : Views)
	{
		if (TSharedPtr<SDetailsView> View = WeakView.Pin())
		{
			View->ForceRefresh();
		}
	}
}

TSharedRef<IDetailsView> FPropertyEditorModule::CreateDetailView(const FDetailsViewArgs& DetailsViewArgs)
{
	TSharedRef<SDetailsView> View = SNew(SDetailsView, DetailsViewArgs);
	AllDetailViews.RemoveAll([](const TWeakPtr<SDetailsView>& Existing)
		{ return !Existing.IsValid(); });
	AllDetailViews.Add(View);
	return View;
}

FOnGetDetailCustomizationInstance FPropertyEditorModule::FindCustomClassLayout(const UClass* Class) const
{
	for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
	{
		if (const FOnGetDetailCustomizationInstance* Found = ClassNameToDetailLayoutMap.Find(Current->GetFName()))
		{
			return *Found;
		}
	}
	return FOnGetDetailCustomizationInstance();
}

TArray<FDetailsViewCategoryInfo> DetailsViewInspection::GetCategories(const IDetailsView& DetailsView)
{
	// Every details view is made by CreateDetailView.
	return static_cast<const SDetailsView&>(DetailsView).GetLayoutInfo();
}

TOptional<FDetailsViewCategoryInfo> DetailsViewInspection::FindCategory(const IDetailsView& DetailsView, FName CategoryName)
{
	for (FDetailsViewCategoryInfo& Category : GetCategories(DetailsView))
	{
		if (Category.Name == CategoryName)
		{
			return Category;
		}
	}
	return TOptional<FDetailsViewCategoryInfo>();
}

TSharedPtr<SSearchBox> DetailsViewInspection::GetSearchBox(const IDetailsView& DetailsView)
{
	return static_cast<const SDetailsView&>(DetailsView).GetSearchBox();
}

IMPLEMENT_MODULE(FPropertyEditorModule, PropertyEditor)
