// A package: the outermost object of an asset ("/Game/Path/Asset") or of a module's reflection
// data ("/Script/Module").
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, CLASS_None, CASTCLASS_None, TEXT("/Script/CoreUObject"), NO_API)
	static void __DefaultConstructor(const FObjectInitializer& X);

public:
	UPackage();

	/** Sets or clears the unsaved-changes flag; the transient package is never dirtied. */
	void SetDirtyFlag(bool bInIsDirty);
	FORCEINLINE bool IsDirty() const { return bDirty; }

	FORCEINLINE void SetPackageFlags(uint32 NewFlags) { PackageFlags |= NewFlags; }
	FORCEINLINE void ClearPackageFlags(uint32 NewFlags) { PackageFlags &= ~NewFlags; }
	FORCEINLINE bool HasAnyPackageFlags(uint32 FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }
	FORCEINLINE uint32 GetPackageFlags() const { return PackageFlags; }

	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPackageDirtyStateChanged, UPackage*, bool /*bWasDirty*/);
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnPackageMarkedDirty, UPackage*, bool /*bWasDirty*/);
	/** Raised when a package's dirty state changes. */
	static FOnPackageDirtyStateChanged PackageDirtyStateChangedEvent;
	/** Raised whenever a package is marked dirty, even when it was dirty already. */
	static FOnPackageMarkedDirty PackageMarkedDirtyEvent;

private:
	bool bDirty;
	uint32 PackageFlags;
};
