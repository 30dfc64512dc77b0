// Which assets a registry query returns.
#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "UObject/TopLevelAssetPath.h"
#endif

struct FARFilter
{
#if ENGINE_MAJOR_VERSION >= 5
	/** Classes by path ("/Script/Engine.Skeleton"); any one of them admits an asset. */
	TArray<FTopLevelAssetPath> ClassPaths;
	UE_DEPRECATED(5.1, "Class names are now represented by path names. Please use ClassPaths.")
	TArray<FName> ClassNames;
#else
	/** Classes by name without prefix ("Skeleton"); any one of them admits an asset. */
	TArray<FName> ClassNames;
#endif
	/** Also admit assets of classes derived from the listed ones. */
	bool bRecursiveClasses = false;

	PRAGMA_DISABLE_DEPRECATION_WARNINGS
	FARFilter() = default;
	FARFilter(const FARFilter&) = default;
	FARFilter(FARFilter&&) = default;
	FARFilter& operator=(const FARFilter&) = default;
	FARFilter& operator=(FARFilter&&) = default;
	~FARFilter() = default;
	PRAGMA_ENABLE_DEPRECATION_WARNINGS

	/** True when the filter lets every asset through. */
	bool IsEmpty() const
	{
		PRAGMA_DISABLE_DEPRECATION_WARNINGS
#if ENGINE_MAJOR_VERSION >= 5
		return ClassPaths.Num() == 0 && ClassNames.Num() == 0;
#else
		return ClassNames.Num() == 0;
#endif
		PRAGMA_ENABLE_DEPRECATION_WARNINGS
	}
};
