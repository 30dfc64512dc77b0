// The host's window into a details view: the categories and rows it shows, for tests and for the
// host application. Plug-in code has the engine's interfaces only and never includes this.
#pragma once

#include "CoreMinimal.h"

class FProperty;
class IDetailsView;
class SSearchBox;
class SWidget;

struct FDetailsViewRowInfo
{
	/** What the search matches: the custom row's filter text, or the property's display name. */
	FText FilterText;
	/** The property of a default row; null for a customization's row. */
	const FProperty* Property = nullptr;
	bool bIsAdvanced = false;
	/** False while the search hides the row. */
	bool bShown = true;
	/** The row in the view's widget tree. */
	TSharedPtr<SWidget> Widget;
};

struct FDetailsViewCategoryInfo
{
	FName Name;
	FText DisplayName;
	bool bShown = true;
	TArray<FDetailsViewRowInfo> Rows;
	TSharedPtr<SWidget> Widget;
};

namespace DetailsViewInspection
{
	/** The categories of the view's current layout in the order shown, each with its rows. */
	PROPERTYEDITOR_API TArray<FDetailsViewCategoryInfo> GetCategories(const IDetailsView& DetailsView);
	/** The category of that name, or null. */
	PROPERTYEDITOR_API TOptional<FDetailsViewCategoryInfo> FindCategory(const IDetailsView& DetailsView, FName CategoryName);
	/** The view's search box; null when the view was made without one. */
	PROPERTYEDITOR_API TSharedPtr<SSearchBox> GetSearchBox(const IDetailsView& DetailsView);
}
