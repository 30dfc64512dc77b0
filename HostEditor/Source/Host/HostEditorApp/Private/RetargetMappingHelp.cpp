/*
 * Works out which capture bones a Live Link remap asset leaves unmapped or maps to bones a picked
 * skeleton lacks, and posts the findings to the Message Log. FindMappingRowBones reads capture
 * bone labels out of the Details view's mapping rows, and Describe turns the asset, those bones
 * and an optional skeleton into severity-tagged lines. The reporter binds to asset-picker events
 * in its constructor and unbinds in its destructor. A skeleton picked while one remap asset is
 * shown is recorded per asset, and the row bones per asset class, before reporting. ReportSaved
 * reuses those records after a save.
 */
#include "RetargetMappingHelp.h"

#include "Animation/Skeleton.h"
#include "AssetPickerObservation.h"
#include "DetailsViewInspection.h"
#include "IDetailsView.h"
#include "LiveLinkRemapAsset.h"
#include "MessageLogListingModel.h"
#include "ReferenceSkeleton.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "WidgetQueries.h"

#define LOCTEXT_NAMESPACE "RetargetMappingHelp"

namespace
{
	/** The names of the asset's FName-to-FName map properties. */
	TArray<FString> NameMapProperties(const UObject& Asset)
	{
		TArray<FString> Names;
		// TFieldIterator walks the class's own and inherited properties, so maps declared on a
		// base class count too.
		for (TFieldIterator<FProperty> It(Asset.GetClass()); It; ++It)
		{
			const FMapProperty* Map = CastField<FMapProperty>(*It);
			// Only maps whose key and value are both FName qualify; the names returned are matched
			// against row filter text.
			if (Map && Map->KeyProp->IsA<FNameProperty>() && Map->ValueProp->IsA<FNameProperty>())
			{
				Names.Add(Map->GetName());
			}
		}
		return Names;
	}

	/** Up to a dozen names, then how many more: a Message Log line stays readable. */
	FText JoinSome(const TArray<FString>& Items)
	{
		constexpr int32 MaxShown = 12;
		// Copies the first min(Num, 12) items: for 15 bones, 12 are joined and " and 3 more" is
		// appended.
		TArray<FString> Shown(Items.GetData(), FMath::Min(Items.Num(), MaxShown));
		FString Text = FString::Join(Shown, TEXT(", "));
		if (Items.Num() > MaxShown)
		{
			Text += FString::Printf(TEXT(" and %d more"), Items.Num() - MaxShown);
		}
		return FText::FromString(Text);
	}
}

TArray<FName> RetargetMappingHelp::FindMappingRowBones(const IDetailsView& DetailsView, const UObject& Asset)
{
	TArray<FName> Bones;
	const TArray<FString> MapNames = NameMapProperties(Asset);
	for (const FDetailsViewCategoryInfo& Category : DetailsViewInspection::GetCategories(DetailsView))
	{
		for (const FDetailsViewRowInfo& Row : Category.Rows)
		{
			// Only rows without a Property, with a live widget, and whose filter text equals one
			// of the map property names are read as mapping rows.
			if (Row.Property || !Row.Widget.IsValid() || !MapNames.Contains(Row.FilterText.ToString()))
			{
				continue;
			}
			bool bAfterCheckBox = false;
			// The first STextBlock met after a check box in the descendant walk is taken as the
			// bone label. The walk then breaks even if that text is unset or empty, so each row
			// gives at most one bone.
			for (const TSharedRef<SWidget>& Widget : WidgetQueries::GetDescendants(Row.Widget.ToSharedRef()))
			{
				if (WidgetQueries::IsOfType(*Widget, TEXT("SCheckBox")))
				{
					bAfterCheckBox = true;
				}
				else if (bAfterCheckBox && WidgetQueries::IsOfType(*Widget, TEXT("STextBlock")))
				{
					const TOptional<FString> Label = WidgetQueries::GetWidgetText(*Widget);
					if (Label.IsSet() && !Label.GetValue().IsEmpty())
					{
						// AddUnique keeps a bone that shows in several rows or categories once.
						Bones.AddUnique(FName(*Label.GetValue()));
					}
					break;
				}
			}
		}
	}
	return Bones;
}

TArray<TPair<EMessageSeverity::Type, FText>> RetargetMappingHelp::Describe(const ULiveLinkRemapAsset& Asset, const TArray<FName>& CaptureBones, const USkeleton* Skeleton)
{
	TArray<TPair<EMessageSeverity::Type, FText>> Lines;
	const FText AssetName = FText::FromString(Asset.GetPathName());
	TArray<FString> Unmapped;
	TArray<FString> Missing;
	// A bone whose remapped name is None is unmapped. A mapped bone is only checked against the
	// skeleton when one is given.
	for (const FName& Bone : CaptureBones)
	{
		const FName Target = Asset.GetRemappedBoneName(Bone);
		if (Target.IsNone())
		{
			Unmapped.Add(Bone.ToString());
		}
		else if (Skeleton && Skeleton->GetReferenceSkeleton().FindBoneIndex(Target) == INDEX_NONE)
		{
			// A renamed target is shown as "source → target", for example "hand_l → Hand_L"; an
			// identity mapping shows the bone name alone.
			Missing.Add(Target == Bone ? Bone.ToString() : FString::Printf(TEXT("%s \u2192 %s"), *Bone.ToString(), *Target.ToString()));
		}
	}
	if (Skeleton)
	{
		const FText SkeletonName = FText::FromString(Skeleton->GetPathName());
		// The missing-bones warning takes the place of the all-found line. That line needs at
		// least one mapped bone: with three capture bones all unmapped, 3 < 3 fails and only the
		// unmapped warning follows. With no capture bones, no line is produced at all.
		if (Missing.Num() > 0)
		{
			Lines.Emplace(EMessageSeverity::Warning, FText::Format(LOCTEXT("Missing", "{0}: {1} capture bone(s) map to bones that {2} does not have, and drive nothing on it: {3}."), AssetName, Missing.Num(), SkeletonName, JoinSome(Missing)));
		}
		else if (Unmapped.Num() < CaptureBones.Num())
		{
			Lines.Emplace(EMessageSeverity::Info, FText::Format(LOCTEXT("AllFound", "{0}: every mapped capture bone drives a bone of {1}."), AssetName, SkeletonName));
		}
	}
	// Listed with or without a skeleton, after any skeleton line.
	if (Unmapped.Num() > 0)
	{
		Lines.Emplace(EMessageSeverity::Warning, FText::Format(LOCTEXT("Unmapped", "{0}: {1} capture bone(s) are not mapped and drive nothing: {2}."), AssetName, Unmapped.Num(), JoinSome(Unmapped)));
	}
	return Lines;
}

FRetargetMappingHelpReporter::FRetargetMappingHelpReporter(TSharedPtr<IDetailsView> InDetailsView)
	: DetailsView(InDetailsView)
{
	// AddRaw binds the raw this pointer, so the Remove in the destructor is what stops the
	// delegate from calling into a destroyed reporter.
	PickedHandle = AssetPickerObservation::OnAssetPicked().AddRaw(this, &FRetargetMappingHelpReporter::HandleAssetPicked);
}

FRetargetMappingHelpReporter::~FRetargetMappingHelpReporter()
{
	AssetPickerObservation::OnAssetPicked().Remove(PickedHandle);
}

void FRetargetMappingHelpReporter::HandleAssetPicked(const FAssetData& AssetData)
{
	const TSharedPtr<IDetailsView> View = DetailsView.Pin();
	USkeleton* Skeleton = Cast<USkeleton>(AssetData.GetAsset());
	// Reacts only to a picked skeleton, while the view is alive and exactly one object is selected
	// in it.
	if (!View.IsValid() || !Skeleton || View->GetSelectedObjects().Num() != 1)
	{
		return;
	}
	ULiveLinkRemapAsset* Asset = Cast<ULiveLinkRemapAsset>(View->GetSelectedObjects()[0].Get());
	if (!Asset)
	{
		return;
	}
	// Drops this asset's earlier entry and any entry whose asset is gone, so each live asset keeps
	// only its latest skeleton.
	PickedSkeletons.RemoveAll([Asset](const TPair<TWeakObjectPtr<ULiveLinkRemapAsset>, TWeakObjectPtr<USkeleton>>& Entry)
		{ return !Entry.Key.IsValid() || Entry.Key.Get() == Asset; });
	PickedSkeletons.Emplace(Asset, Skeleton);
	const TArray<FName> RowBones = RetargetMappingHelp::FindMappingRowBones(*View, *Asset);
	// The class's cached bones are replaced only when rows were found, so a view that currently
	// shows no mapping rows keeps the last list seen.
	if (RowBones.Num() > 0)
	{
		RowBonesByClass.RemoveAll([Asset](const TPair<TWeakObjectPtr<UClass>, TArray<FName>>& Entry)
			{ return !Entry.Key.IsValid() || Entry.Key.Get() == Asset->GetClass(); });
		RowBonesByClass.Emplace(Asset->GetClass(), RowBones);
	}
	Report(*Asset, Skeleton);
}

TArray<TWeakObjectPtr<ULiveLinkRemapAsset>> FRetargetMappingHelpReporter::FindUnsavedRetargetAssets(const TArray<UObject*>& Assets) const
{
	TArray<TWeakObjectPtr<ULiveLinkRemapAsset>> Unsaved;
	for (UObject* Object : Assets)
	{
		ULiveLinkRemapAsset* Asset = Cast<ULiveLinkRemapAsset>(Object);
		// A dirty outermost package marks an asset that the coming save will write.
		if (Asset && Asset->GetOutermost()->IsDirty())
		{
			Unsaved.Add(Asset);
		}
	}
	return Unsaved;
}

void FRetargetMappingHelpReporter::ReportSaved(const TArray<TWeakObjectPtr<ULiveLinkRemapAsset>>& Assets)
{
	for (const TWeakObjectPtr<ULiveLinkRemapAsset>& Weak : Assets)
	{
		const ULiveLinkRemapAsset* Asset = Weak.Get();
		// Skips assets that are gone, and those still dirty, which the save did not write.
		if (!Asset || Asset->GetOutermost()->IsDirty())
		{
			continue;
		}
		const USkeleton* Skeleton = nullptr;
		for (const TPair<TWeakObjectPtr<ULiveLinkRemapAsset>, TWeakObjectPtr<USkeleton>>& Entry : PickedSkeletons)
		{
			if (Entry.Key.Get() == Asset)
			{
				Skeleton = Entry.Value.Get();
			}
		}
		// Skeleton stays null when none was picked for the asset, and Describe then lists only
		// unmapped bones.
		Report(*Asset, Skeleton);
	}
}

void FRetargetMappingHelpReporter::Report(const ULiveLinkRemapAsset& Asset, const USkeleton* Skeleton)
{
	TArray<FName> CaptureBones;
	for (const TPair<TWeakObjectPtr<UClass>, TArray<FName>>& Entry : RowBonesByClass)
	{
		if (Entry.Key.Get() == Asset.GetClass())
		{
			CaptureBones = Entry.Value;
		}
	}
	// Without rows seen, the bones the asset's own mapping names are the capture bones known.
	if (CaptureBones.Num() == 0)
	{
		// Every key of every FName-to-FName map property is taken as a capture bone.
		for (TFieldIterator<FProperty> It(Asset.GetClass()); It; ++It)
		{
			const FMapProperty* Map = CastField<FMapProperty>(*It);
			if (Map && Map->KeyProp->IsA<FNameProperty>() && Map->ValueProp->IsA<FNameProperty>())
			{
				// ContainerPtrToValuePtr locates the map's storage inside Asset for the helper to
				// read.
				FScriptMapHelper Helper(Map, Map->ContainerPtrToValuePtr<void>(&Asset));
				for (int32 Index = 0; Index < Helper.Num(); ++Index)
				{
					CaptureBones.AddUnique(*reinterpret_cast<const FName*>(Helper.GetKeyPtr(Index)));
				}
			}
		}
	}
	const TSharedRef<FMessageLogListingModel> Log = FMessageLogListingModel::Get();
	// Lines go to the log in the order Describe built them.
	for (const TPair<EMessageSeverity::Type, FText>& Line : RetargetMappingHelp::Describe(Asset, CaptureBones, Skeleton))
	{
		Log->AddMessage(Line.Key, Line.Value);
	}
}

#undef LOCTEXT_NAMESPACE
