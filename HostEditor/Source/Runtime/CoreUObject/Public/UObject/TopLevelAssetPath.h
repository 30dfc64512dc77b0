// The path of an object directly inside its package, as "/Script/Engine.Skeleton"; engine line 5
// names classes and assets by it.
#pragma once

#include "CoreMinimal.h"

struct FTopLevelAssetPath
{
	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName) { TrySetPath(InPackageName, InAssetName); }
	/** An empty path when the text is not "/Package/Path.Asset". */
	explicit FTopLevelAssetPath(const FString& InPath) { TrySetPath(InPath); }
	explicit FTopLevelAssetPath(const TCHAR* InPath) { TrySetPath(FString(InPath)); }

	bool TrySetPath(FName InPackageName, FName InAssetName)
	{
		if (InPackageName.IsNone() || InAssetName.IsNone())
		{
			Reset();
			return false;
		}
		PackageName = InPackageName;
		AssetName = InAssetName;
		return true;
	}

	bool TrySetPath(const FString& InPath)
	{
		int32 Dot = INDEX_NONE;
		const bool bHasDot = InPath.FindChar(TEXT('.'), Dot);
		const FString Package = bHasDot ? InPath.Left(Dot) : FString();
		const FString Asset = bHasDot ? InPath.Mid(Dot + 1) : FString();
		int32 Unused = INDEX_NONE;
		// A subobject path ("Outer.Inner" or "Asset:Sub") names no top-level object.
		if (!bHasDot || !Package.StartsWith(TEXT("/")) || Asset.IsEmpty() || Asset.FindChar(TEXT('.'), Unused) || Asset.FindChar(TEXT(':'), Unused))
		{
			Reset();
			return false;
		}
		return TrySetPath(FName(*Package), FName(*Asset));
	}

	FName GetPackageName() const { return PackageName; }
	FName GetAssetName() const { return AssetName; }
	bool IsValid() const { return !PackageName.IsNone(); }
	bool IsNull() const { return PackageName.IsNone(); }
	void Reset()
	{
		PackageName = NAME_None;
		AssetName = NAME_None;
	}

	void AppendString(FString& Builder) const
	{
		if (IsValid())
		{
			Builder += PackageName.ToString();
			Builder += TEXT(".");
			Builder += AssetName.ToString();
		}
	}
	FString ToString() const
	{
		FString Result;
		AppendString(Result);
		return Result;
	}

	bool operator==(const FTopLevelAssetPath& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
	bool operator!=(const FTopLevelAssetPath& Other) const { return !(*this == Other); }

	friend uint32 GetTypeHash(const FTopLevelAssetPath& Path)
	{
		return GetTypeHash(Path.PackageName) * 31u + GetTypeHash(Path.AssetName);
	}

private:
	FName PackageName;
	FName AssetName;
};
