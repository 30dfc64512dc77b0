// Opening details views as the editor does and reading what they show. Header-only: tests that use it
// link PropertyEditor themselves.
#pragma once

#include "CoreMinimal.h"
#include "DetailsViewInspection.h"
#include "IDetailsView.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "Support/HostTestEnvironment.h"

namespace DetailsViewHelpers
{
	/** A details view of the objects, in a window of its own so that it takes input. */
	inline TSharedRef<IDetailsView> OpenDetailsView(FHostTestEnvironment& Environment, const TArray<UObject*>& Objects)
	{
		FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>("PropertyEditor");
		TSharedRef<IDetailsView> DetailsView = PropertyEditor.CreateDetailView(FDetailsViewArgs());
		DetailsView->SetObjects(Objects);
		Environment.AddWindow(DetailsView);
		return DetailsView;
	}

	inline TArray<FString> GetCategoryNames(const IDetailsView& DetailsView)
	{
		TArray<FString> Names;
		for (const FDetailsViewCategoryInfo& Category : DetailsViewInspection::GetCategories(DetailsView))
		{
			Names.Add(Category.Name.ToString());
		}
		return Names;
	}

	/** The rows of the category; none when the view does not have it. */
	inline TArray<FDetailsViewRowInfo> GetRows(const IDetailsView& DetailsView, FName CategoryName)
	{
		const TOptional<FDetailsViewCategoryInfo> Category = DetailsViewInspection::FindCategory(DetailsView, CategoryName);
		return Category.IsSet() ? Category.GetValue().Rows : TArray<FDetailsViewRowInfo>();
	}

	/** The filter texts of the rows, in order. */
	inline TArray<FString> GetFilterTexts(const TArray<FDetailsViewRowInfo>& Rows)
	{
		TArray<FString> Texts;
		for (const FDetailsViewRowInfo& Row : Rows)
		{
			Texts.Add(Row.FilterText.ToString());
		}
		return Texts;
	}
}
