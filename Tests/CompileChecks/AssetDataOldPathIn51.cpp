// Module: VexorLiveLinkEditor
// Fails in: 5.1
// Error: AssetRegistry/AssetData\.h instead of AssetData\.h
// 5.1 deprecates the AssetRegistry module's forwarding header; CoreUObject's path serves both lines.
#include "CoreMinimal.h"
#if WRONG
#include "AssetData.h"
#else
#include "AssetRegistry/AssetData.h"
#endif

FName AssetPackage(const FAssetData& AssetData)
{
	return AssetData.PackageName;
}
