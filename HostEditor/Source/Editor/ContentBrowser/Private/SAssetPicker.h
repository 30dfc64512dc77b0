#pragma once

#include "CoreMinimal.h"
#include "IContentBrowserSingleton.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Views/SListView.h"

class ITableRow;
class STableViewBase;

/** The asset picker: the registry's assets that pass a filter, as a list to pick one from. */
class SAssetPicker : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SAssetPicker) {}
	SLATE_ARGUMENT(FAssetPickerConfig, AssetPickerConfig)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

private:
	TSharedRef<ITableRow> OnGenerateRow(TSharedPtr<FAssetData> Item, const TSharedRef<STableViewBase>& OwnerTable);
	void OnSelectionChanged(TSharedPtr<FAssetData> Item, ESelectInfo::Type SelectInfo);

	FOnAssetSelected OnAssetSelected;
	EThumbnailLabel::Type ThumbnailLabel = EThumbnailLabel::ClassName;
	TArray<TSharedPtr<FAssetData>> Items;
	TSet<FName> RepeatedNames;
	TSharedPtr<SListView<TSharedPtr<FAssetData>>> ListView;
};
