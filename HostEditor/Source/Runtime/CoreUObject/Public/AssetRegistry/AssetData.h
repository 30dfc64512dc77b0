// What the asset registry knows of an asset without loading it: its names, package and class.
// Both engine lines keep it in CoreUObject; the AssetRegistry module's "AssetData.h" forwards here.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "UObject/Object.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "UObject/TopLevelAssetPath.h"
#endif

class UClass;

struct COREUOBJECT_API FAssetData
{
	/** "/Package/Path.AssetName" */
	FName ObjectPath;
	/** "/Package/Path" */
	FName PackageName;
	/** The folder that holds the package: "/Package" */
	FName PackagePath;
	FName AssetName;
#if ENGINE_MAJOR_VERSION >= 5
	/** "/Script/Module.ClassName" */
	FTopLevelAssetPath AssetClassPath;
#else
	/** The class's name without its prefix. */
	FName AssetClass;
#endif

	FAssetData() = default;
	/** Describes an object in memory; an invalid entry for null. */
	FAssetData(const UObject* InAsset);

	/** False for the empty entry, which stands for "no asset". */
	bool IsValid() const
	{
		return !ObjectPath.IsNone();
	}
	/** The class followed by the object path, as "Skeleton /Game/Mannequin.Mannequin". */
	FString GetFullName() const;
	FString GetObjectPathString() const
	{
		return ObjectPath.ToString();
	}
	/** The asset, loaded when it is not in memory; null when it cannot be found or loaded. */
	UObject* GetAsset() const;
	bool IsAssetLoaded() const;
	/** The asset's class when that class is in memory. */
	UClass* GetClass() const;

	bool operator==(const FAssetData& Other) const
	{
		return ObjectPath == Other.ObjectPath;
	}
	bool operator!=(const FAssetData& Other) const
	{
		return !(*this == Other);
	}
};
