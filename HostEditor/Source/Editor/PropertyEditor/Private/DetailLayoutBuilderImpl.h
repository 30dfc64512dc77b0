#pragma once

#include "CoreMinimal.h"
#include "DetailCategoryBuilder.h"
#include "DetailLayoutBuilder.h"
#include "DetailWidgetRow.h"

class FDetailLayoutBuilderImpl;
class FProperty;
class IDetailCustomization;
class SDetailsView;
class UClass;

/** One row as the details view lays it out. */
struct FDetailLayoutRow
{
	TSharedRef<FDetailWidgetRow> WidgetRow;
	/** Set for a default row: the property it edits. */
	FProperty* Property = nullptr;
	bool bAdvanced = false;
};

class FDetailCategoryImpl : public IDetailCategoryBuilder
{
public:
	FDetailCategoryImpl(FDetailLayoutBuilderImpl& InParentLayout, FName InName, const FText& InDisplayName, ECategoryPriority::Type InPriority);

	virtual FDetailWidgetRow& AddCustomRow(const FText& FilterString, bool bForAdvanced = false) override;
	virtual IDetailLayoutBuilder& GetParentLayout() const override;

	FDetailWidgetRow& AddPropertyRow(FProperty* Property);

	FName GetName() const { return Name; }
	const FText& GetDisplayName() const { return DisplayName; }
	void SetDisplayName(const FText& InDisplayName) { DisplayName = InDisplayName; }
	ECategoryPriority::Type GetPriority() const { return Priority; }
	const TArray<FDetailLayoutRow>& GetRows() const { return Rows; }

private:
	FDetailLayoutBuilderImpl& ParentLayout;
	FName Name;
	FText DisplayName;
	ECategoryPriority::Type Priority;
	TArray<FDetailLayoutRow> Rows;
};

/**
 * The layout of one build of a details view: its categories and rows, and the customization
 * instances that made them, which live exactly as long as the layout.
 */
class FDetailLayoutBuilderImpl : public IDetailLayoutBuilder, public TSharedFromThis<FDetailLayoutBuilderImpl>
{
public:
	FDetailLayoutBuilderImpl(const TArray<TWeakObjectPtr<UObject>>& InSelectedObjects, UClass* InBaseClass, const TWeakPtr<SDetailsView>& InDetailsView);
	virtual ~FDetailLayoutBuilderImpl() override;

	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const override { return SelectedObjects; }
	virtual IDetailCategoryBuilder& EditCategory(FName CategoryName, const FText& NewLocalizedDisplayName = FText::GetEmpty(), ECategoryPriority::Type CategoryType = ECategoryPriority::Default) override;
	virtual TSharedRef<IPropertyHandle> GetProperty(const FName PropertyPath, const UStruct* ClassOutermost = nullptr, FName InstanceName = NAME_None) const override;
	virtual void HideProperty(const TSharedPtr<IPropertyHandle>& PropertyHandle) override;
	virtual void HideProperty(FName PropertyPath, const UStruct* ClassOutermost = nullptr, FName InstanceName = NAME_None) override;
	virtual void ForceRefreshDetails() override;

	/** Runs a customization on this layout; the layout keeps the instance. */
	void ApplyCustomization(const TSharedRef<IDetailCustomization>& Customization);
	/** Adds a row for every editable property that nothing hid, in the property's category. */
	void AddDefaultRows();
	void HideProperty(const FProperty* Property);
	TWeakPtr<SDetailsView> GetDetailsView() const { return DetailsView; }

	/** Categories with rows, customized ones first, then by priority. */
	TArray<TSharedRef<FDetailCategoryImpl>> GetCategoriesInDisplayOrder() const;
	/** Called before the layout is dropped, so that customizations can let go of what they hold. */
	void NotifyPendingDelete();

private:
	FProperty* FindProperty(FName PropertyPath, const UStruct* ClassOutermost) const;
	TSharedRef<FDetailCategoryImpl>& FindOrAddCategory(FName CategoryName, ECategoryPriority::Type Priority);

	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
	UClass* BaseClass;
	TWeakPtr<SDetailsView> DetailsView;
	TArray<TSharedRef<FDetailCategoryImpl>> Categories;
	TArray<const FProperty*> HiddenProperties;
	TArray<TSharedRef<IDetailCustomization>> Customizations;
	bool bPendingDeleteNotified = false;
};
