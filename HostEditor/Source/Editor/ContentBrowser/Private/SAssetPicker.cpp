#include "SAssetPicker.h"

#include "AssetPickerObservation.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Modules/ModuleManager.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

#define LOCTEXT_NAMESPACE "AssetPicker"

namespace
{
	FText GetClassLabel(const FAssetData& Asset)
	{
#if ENGINE_MAJOR_VERSION >= 5
		return FText::FromName(Asset.AssetClassPath.GetAssetName());
#else
		return FText::FromName(Asset.AssetClass);
#endif
	}
}

void SAssetPicker::Construct(const FArguments& InArgs)
{
	const FAssetPickerConfig& Config = InArgs._AssetPickerConfig;
	OnAssetSelected = Config.OnAssetSelected;
	ThumbnailLabel = Config.ThumbnailLabel;

	TArray<FAssetData> Assets;
	FAssetRegistryModule& AssetRegistryModule = FModuleManager::LoadModuleChecked<FAssetRegistryModule>("AssetRegistry");
	AssetRegistryModule.Get().GetAssets(Config.Filter, Assets);
	Assets.StableSort([](const FAssetData& A, const FAssetData& B)
		{ return A.AssetName.LexicalLess(B.AssetName); });

	if (Config.bAllowNullSelection)
	{
		Items.Add(MakeShared<FAssetData>());
	}
	for (const FAssetData& Asset : Assets)
	{
		Items.Add(MakeShared<FAssetData>(Asset));
	}

	// clang-format off
	ChildSlot
	[
		SAssignNew(ListView, SListView<TSharedPtr<FAssetData>>)
		.ListItemsSource(&Items)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow(this, &SAssetPicker::OnGenerateRow)
		.OnSelectionChanged(this, &SAssetPicker::OnSelectionChanged)
	];
	// clang-format on
}

TSharedRef<ITableRow> SAssetPicker::OnGenerateRow(TSharedPtr<FAssetData> Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	const bool bIsNullEntry = !Item->IsValid();
	const FText NameText = bIsNullEntry ? LOCTEXT("NoneEntry", "None") : FText::FromName(Item->AssetName);
	const bool bShowClass = !bIsNullEntry && ThumbnailLabel == EThumbnailLabel::ClassName;

	TSharedRef<SHorizontalBox> Content = SNew(SHorizontalBox);
	// clang-format off
	Content->AddSlot()
	.FillWidth(1.0f)
	[
		SNew(STextBlock)
		.Text(NameText)
	];
	if (bShowClass)
	{
		Content->AddSlot()
		.AutoWidth()
		[
			SNew(STextBlock)
			.Text(GetClassLabel(*Item))
		];
	}
	return SNew(STableRow<TSharedPtr<FAssetData>>, OwnerTable)
	[
		Content
	];
	// clang-format on
}

void SAssetPicker::OnSelectionChanged(TSharedPtr<FAssetData> Item, ESelectInfo::Type SelectInfo)
{
	// A cleared selection picks nothing; the empty entry is an item of its own.
	if (Item.IsValid())
	{
		// The handler may close the menu and with it this picker; what was picked is kept here.
		const FAssetData Picked = *Item;
		OnAssetSelected.ExecuteIfBound(Picked);
		AssetPickerObservation::OnAssetPicked().Broadcast(Picked);
	}
}

FOnAssetPickedInPicker& AssetPickerObservation::OnAssetPicked()
{
	static FOnAssetPickedInPicker Delegate;
	return Delegate;
}

#undef LOCTEXT_NAMESPACE
