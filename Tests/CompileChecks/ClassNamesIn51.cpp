// Module: VexorLiveLinkEditor
// Fails in: 5.1
// Error: ClassNames.*is deprecated
// 5.1 deprecates filtering assets by class name in favour of class paths.
#include "Animation/Skeleton.h"
#include "AssetRegistry/ARFilter.h"
#include "Runtime/Launch/Resources/Version.h"

void FilterSkeletons(FARFilter& Filter)
{
#if WRONG
	Filter.ClassNames.Add(USkeleton::StaticClass()->GetFName());
#else
#if ENGINE_MAJOR_VERSION > 5 || (ENGINE_MAJOR_VERSION == 5 && ENGINE_MINOR_VERSION >= 1)
	Filter.ClassPaths.Add(USkeleton::StaticClass()->GetClassPathName());
#else
	Filter.ClassNames.Add(USkeleton::StaticClass()->GetFName());
#endif
#endif
}
