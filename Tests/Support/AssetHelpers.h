// Assets as the editor makes them: an object in a package of its own, announced to the asset registry,
// with a clean package; skeletons built bone by bone; and the content browser's asset picker driven by
// a user. Header-only: tests that use it link CoreUObject, AssetRegistry, Engine and ContentBrowser.
#pragma once

#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Modules/ModuleManager.h"
#include "ReferenceSkeleton.h"
#include "InputDriver.h"
#include "WidgetQueries.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace AssetHelpers
{
	/** A new asset named after the last part of its package name ("/Game/Rigs/Mannequin" makes "Mannequin"). */
	template<class AssetType>
	AssetType* CreateAsset(const FString& PackageName)
	{
		FModuleManager::Get().LoadModuleChecked("AssetRegistry");
		UPackage* Package = CreatePackage(*PackageName);
		int32 LastSlash = INDEX_NONE;
		PackageName.FindLastChar(TEXT('/'), LastSlash);
		AssetType* Asset = NewObject<AssetType>(Package, FName(*PackageName.Mid(LastSlash + 1)), RF_Public | RF_Standalone);
		FAssetRegistryModule::AssetCreated(Asset);
		Package->SetDirtyFlag(false);
		return Asset;
	}

	/** A skeleton asset whose raw bones are BoneNames in order, the first the root and every other its child. */
	inline USkeleton* CreateSkeleton(const FString& PackageName, const TArray<FName>& BoneNames)
	{
		USkeleton* Skeleton = CreateAsset<USkeleton>(PackageName);
		FReferenceSkeletonModifier Modifier(Skeleton);
		for (int32 BoneIndex = 0; BoneIndex < BoneNames.Num(); ++BoneIndex)
		{
			const FName& BoneName = BoneNames[BoneIndex];
			Modifier.Add(FMeshBoneInfo(BoneName, BoneName.ToString(), BoneIndex == 0 ? INDEX_NONE : 0), FTransform::Identity);
		}
		return Skeleton;
	}

	/** Deletes the asset as the editor does: out of the registry, then destroyed with what it owns. */
	inline void DeleteAsset(UObject* Asset)
	{
		FAssetRegistryModule::AssetDeleted(Asset);
		Asset->ClearFlags(RF_Standalone);
#if ENGINE_MAJOR_VERSION >= 5
		Asset->MarkAsGarbage();
#else
		Asset->MarkPendingKill();
#endif
		CollectGarbage();
	}

	/** The asset picker in the open menus; null when none is open. */
	inline TSharedPtr<SWidget> FindOpenAssetPicker()
	{
		return WidgetQueries::FindWidgetOfTypeAnywhere(TEXT("SAssetPicker"));
	}

	/** The entries of the open asset picker as they read: asset names, and "None" for the empty entry. */
	inline TArray<FString> GetAssetPickerEntries()
	{
		TArray<FString> Entries;
		const TSharedPtr<SWidget> Picker = FindOpenAssetPicker();
		if (!Picker.IsValid())
		{
			return Entries;
		}
		for (const TSharedRef<SWidget>& Row : WidgetQueries::FindWidgetsOfType(Picker.ToSharedRef(), TEXT("STableRow")))
		{
			// The first text of a row is the asset's name; a class label may follow it.
			if (const TSharedPtr<SWidget> Label = WidgetQueries::FindWidgetOfType(Row, TEXT("STextBlock")))
			{
				Entries.Add(WidgetQueries::GetWidgetText(*Label).Get(FString()));
			}
		}
		return Entries;
	}

	/** Clicks the entry of the open asset picker that shows Label. False when there is none. */
	inline bool PickAsset(FInputDriver& Input, const FString& Label)
	{
		const TSharedPtr<SWidget> Picker = FindOpenAssetPicker();
		return Picker.IsValid() && Input.ClickListRow(Picker.ToSharedRef(), Label);
	}
}
