#pragma once

#include "CoreMinimal.h"
#include "DetailsViewInspection.h"
#include "IDetailsView.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

class FDetailCategoryImpl;
class FDetailLayoutBuilderImpl;
class FDetailWidgetRow;
struct FDetailLayoutRow;
class SSearchBox;
class SVerticalBox;

/** The details view: a search box over the categories of the current layout. */
class SDetailsView : public IDetailsView
{
public:
	SLATE_BEGIN_ARGS(SDetailsView) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs);
	virtual ~SDetailsView() override;

	virtual void SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) override;
	virtual void SetObjects(const TArray<TWeakObjectPtr<UObject>>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) override;
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) override;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return SelectedObjects; }
	virtual void ForceRefresh() override;
	virtual bool HasActiveSearch() const override { return SearchTokens.Num() > 0; }
	virtual FOnFinishedChangingProperties& OnFinishedChangingProperties() const override { return FinishedChangingProperties; }

	TArray<FDetailsViewCategoryInfo> GetLayoutInfo() const;
	TSharedPtr<SSearchBox> GetSearchBox() const { return SearchBox; }

private:
	/** A category of the current layout with the widgets the view made for it and its rows. */
	struct FBuiltCategory
	{
		TSharedRef<FDetailCategoryImpl> Category;
		TSharedRef<SWidget> Widget;
		TArray<TSharedRef<SWidget>> RowWidgets;
	};

	void RebuildLayout();
	void ReleaseLayout();
	UClass* GetBaseClass() const;
	FBuiltCategory MakeCategoryWidget(const TSharedRef<FDetailCategoryImpl>& Category);
	TSharedRef<SWidget> MakeRowWidget(const TSharedRef<FDetailCategoryImpl>& Category, const TSharedRef<FDetailWidgetRow>& Row);
	void OnSearchTextChanged(const FText& InSearchText);
	/** Whether the search shows the row: by its filter text, its category's name, a default row's value, or the text its widgets show. */
	bool IsRowShown(const FDetailLayoutRow& Row, const FDetailCategoryImpl& Category) const;
	bool PassesSearch(const FString& Text) const;
	bool IsCategoryShown(const FDetailCategoryImpl& Category) const;
	EVisibility GetRowVisibility(TWeakPtr<FDetailCategoryImpl> WeakCategory, TWeakPtr<FDetailWidgetRow> WeakRow) const;
	EVisibility GetCategoryVisibility(TWeakPtr<FDetailCategoryImpl> WeakCategory) const;

	FDetailsViewArgs DetailsViewArgs;
	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
	TSharedPtr<FDetailLayoutBuilderImpl> Layout;
	TArray<FBuiltCategory> BuiltCategories;
	TSharedPtr<SVerticalBox> CategoryBox;
	TSharedPtr<SSearchBox> SearchBox;
	TArray<FString> SearchTokens;
	bool bIsBuildingLayout = false;
	/** Mutable as the engine's: listeners subscribe through a const view. */
	mutable FOnFinishedChangingProperties FinishedChangingProperties;
};
