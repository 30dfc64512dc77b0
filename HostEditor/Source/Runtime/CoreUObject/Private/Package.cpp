#include "UObject/Package.h"
#include "UObject/Class.h"

UPackage::FOnPackageDirtyStateChanged UPackage::PackageDirtyStateChangedEvent;
UPackage::FOnPackageMarkedDirty UPackage::PackageMarkedDirtyEvent;

void UPackage::__DefaultConstructor(const FObjectInitializer& X)
{
	new ((EInternal*)X.GetObj()) UPackage();
}

UPackage::UPackage()
	: bDirty(false)
	, PackageFlags(0)
{
}

void UPackage::SetDirtyFlag(bool bInIsDirty)
{
	if (this == GetTransientPackage())
	{
		return;
	}
	const bool bWasDirty = bDirty;
	bDirty = bInIsDirty;
	if (bWasDirty != bInIsDirty)
	{
		PackageDirtyStateChangedEvent.Broadcast(this, bWasDirty);
	}
}
