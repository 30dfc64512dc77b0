// The path of an object that may not be loaded: "/Package/Path.Object" with an optional ":Sub.Path".
#pragma once

#include "CoreMinimal.h"

class UObject;

struct COREUOBJECT_API FSoftObjectPath
{
	FSoftObjectPath() = default;
	FSoftObjectPath(const FString& InPath) { SetPath(InPath); }
	FSoftObjectPath(const TCHAR* InPath) { SetPath(FString(InPath)); }
	FSoftObjectPath(const UObject* InObject);

	/** Takes a path, stripping the Class'...' wrapper the text form of object references has. */
	void SetPath(const FString& Path);
	FORCEINLINE const FString& ToString() const { return Path; }
	/** The path up to the object inside its package, without any sub-object part. */
	FString GetAssetPathString() const;
	FString GetSubPathString() const;
	FString GetLongPackageName() const;
	FString GetAssetName() const;
	FORCEINLINE bool IsNull() const { return Path.IsEmpty(); }
	FORCEINLINE bool IsValid() const { return !Path.IsEmpty(); }
	bool IsAsset() const { return IsValid() && GetSubPathString().IsEmpty(); }
	bool IsSubobject() const { return IsValid() && !GetSubPathString().IsEmpty(); }
	void Reset() { Path.Empty(); }

	/** The object when it is in memory; null otherwise. */
	UObject* ResolveObject() const;
	/** The object, loaded through the host's loader when it is not in memory. */
	UObject* TryLoad() const;

	bool operator==(const FSoftObjectPath& Other) const { return Path == Other.Path; }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }

private:
	FString Path;
};

FORCEINLINE uint32 GetTypeHash(const FSoftObjectPath& Path)
{
	return GetTypeHash(Path.ToString());
}

/** A soft class reference. */
struct COREUOBJECT_API FSoftClassPath : public FSoftObjectPath
{
	using FSoftObjectPath::FSoftObjectPath;
	FSoftClassPath() = default;
};
