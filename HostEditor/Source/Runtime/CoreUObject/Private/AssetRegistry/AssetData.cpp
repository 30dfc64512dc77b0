#include "Runtime/Launch/Resources/Version.h"
#include "AssetRegistry/AssetData.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset)
	{
		return;
	}
	const UPackage* Package = InAsset->GetOutermost();
	PackageName = Package->GetFName();
	const FString PackageString = PackageName.ToString();
	int32 LastSlash = INDEX_NONE;
	PackagePath = PackageString.FindLastChar(TEXT('/'), LastSlash) && LastSlash > 0 ? FName(*PackageString.Left(LastSlash)) : FName(*PackageString);
	AssetName = InAsset->GetFName();
	ObjectPath = FName(*InAsset->GetPathName());
#if ENGINE_MAJOR_VERSION >= 5
	AssetClassPath = InAsset->GetClass()->GetClassPathName();
#else
	AssetClass = InAsset->GetClass()->GetFName();
#endif
}

FString FAssetData::GetFullName() const
{
#if ENGINE_MAJOR_VERSION >= 5
	return AssetClassPath.ToString() + TEXT(" ") + ObjectPath.ToString();
#else
	return AssetClass.ToString() + TEXT(" ") + ObjectPath.ToString();
#endif
}

UObject* FAssetData::GetAsset() const
{
	if (!IsValid())
	{
		return nullptr;
	}
	const FString Path = ObjectPath.ToString();
	if (UObject* Loaded = FindObject<UObject>(nullptr, *Path))
	{
		return Loaded;
	}
	return LoadObject<UObject>(nullptr, *Path);
}

bool FAssetData::IsAssetLoaded() const
{
	return IsValid() && FindObject<UObject>(nullptr, *ObjectPath.ToString()) != nullptr;
}

UClass* FAssetData::GetClass() const
{
#if ENGINE_MAJOR_VERSION >= 5
	return AssetClassPath.IsValid() ? FindObject<UClass>(nullptr, *AssetClassPath.ToString()) : nullptr;
#else
	return AssetClass.IsNone() ? nullptr : FindObject<UClass>(ANY_PACKAGE, *AssetClass.ToString());
#endif
}
