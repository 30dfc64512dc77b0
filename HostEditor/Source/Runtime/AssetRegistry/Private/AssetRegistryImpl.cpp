#include "AssetRegistryImpl.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
#if ENGINE_MAJOR_VERSION >= 5
	typedef FTopLevelAssetPath FClassKey;

	FClassKey ClassKeyOf(const FAssetData& Asset)
	{
		return Asset.AssetClassPath;
	}

	FClassKey ClassKeyOf(const UClass* Class)
	{
		return Class->GetClassPathName();
	}

	TArray<FClassKey> FilterClasses(const FARFilter& Filter)
	{
		TArray<FClassKey> Classes = Filter.ClassPaths;
		PRAGMA_DISABLE_DEPRECATION_WARNINGS
		for (const FName& ClassName : Filter.ClassNames)
		{
			// Short names still work as on the engine, where they are looked up among the loaded classes.
			if (const UClass* Class = FindFirstObject<UClass>(*ClassName.ToString()))
			{
				Classes.AddUnique(ClassKeyOf(Class));
			}
			else
			{
				UE_LOG(LogTemp, Warning, TEXT("Asset filter names the class '%s', which is not loaded; it matches nothing."), *ClassName.ToString());
			}
		}
		PRAGMA_ENABLE_DEPRECATION_WARNINGS
		return Classes;
	}
#else
	typedef FName FClassKey;

	FClassKey ClassKeyOf(const FAssetData& Asset)
	{
		return Asset.AssetClass;
	}

	FClassKey ClassKeyOf(const UClass* Class)
	{
		return Class->GetFName();
	}

	TArray<FClassKey> FilterClasses(const FARFilter& Filter)
	{
		return Filter.ClassNames;
	}
#endif

	bool PassesClassFilter(const FAssetData& Asset, const TArray<FClassKey>& Classes, bool bRecursiveClasses)
	{
		if (Classes.Contains(ClassKeyOf(Asset)))
		{
			return true;
		}
		if (!bRecursiveClasses)
		{
			return false;
		}
		for (const UClass* Super = Asset.GetClass(); Super; Super = Super->GetSuperClass())
		{
			if (Classes.Contains(ClassKeyOf(Super)))
			{
				return true;
			}
		}
		return false;
	}
}

bool FAssetRegistryImpl::GetAssets(const FARFilter& Filter, TArray<FAssetData>& OutAssetData) const
{
	if (Filter.IsEmpty())
	{
		return GetAllAssets(OutAssetData);
	}
	const TArray<FClassKey> Classes = FilterClasses(Filter);
	for (const FAssetData& Asset : Assets)
	{
		if (PassesClassFilter(Asset, Classes, Filter.bRecursiveClasses))
		{
			OutAssetData.Add(Asset);
		}
	}
	return true;
}

bool FAssetRegistryImpl::GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets) const
{
	OutAssetData.Append(Assets);
	return true;
}

void FAssetRegistryImpl::AssetCreated(UObject* NewAsset)
{
	if (!NewAsset)
	{
		return;
	}
	const FAssetData NewData(NewAsset);
	if (FAssetData* Existing = Assets.FindByKey(NewData))
	{
		*Existing = NewData;
		return;
	}
	Assets.Add(NewData);
}

void FAssetRegistryImpl::AssetDeleted(UObject* DeletedAsset)
{
	if (DeletedAsset)
	{
		Assets.Remove(FAssetData(DeletedAsset));
	}
}
