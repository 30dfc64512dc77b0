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

	// Assets of one name in several folders are told apart by their paths.
	TMap<FName, int32> NameCounts;
	for (const FAssetData& Asset : Assets)
	{
		++NameCounts.FindOrAdd(Asset.AssetName);
	}
	for (const TPair<FName, int32>& Count : NameCounts)
	{
		if (Count.Value > 1)
		{
			RepeatedNames.Add(Count.Key);
		}
	}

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
	if (!bIsNullEntry && RepeatedNames.Contains(Item->AssetName))
	{
		Content->AddSlot()
		.AutoWidth()
		.Padding(FMargin(6.f, 0.f))
		[
			SNew(STextBlock)
			.Text(FText::FromName(Item->PackagePath))
		];
	}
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
	.ToolTipText(bIsNullEntry ? FText::GetEmpty() : FText::FromString(Item->GetObjectPathString()))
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
