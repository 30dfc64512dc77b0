// Module: VexorLiveLinkEditor
// Fails in: 4.27
// Error: no member named.*ClassPaths
// An asset filter by class path: 5.1 brought FARFilter::ClassPaths and UClass::GetClassPathName;
// 4.27 filters by class name only.
#include "Animation/Skeleton.h"
#include "AssetRegistry/ARFilter.h"
#include "Runtime/Launch/Resources/Version.h"

void FilterSkeletons(FARFilter& Filter)
{
#if WRONG
	Filter.ClassPaths.Add(USkeleton::StaticClass()->GetClassPathName());
#else
#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
	Filter.ClassPaths.Add(USkeleton::StaticClass()->GetClassPathName());
#else
	Filter.ClassNames.Add(USkeleton::StaticClass()->GetFName());
#endif
#endif
}
