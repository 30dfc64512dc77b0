// Module: VexorLiveLinkEditor
// Fails in: both
// Error: declaration (of \S+ )?shadows a
//
// A project with the engine's current build settings turns shadowing into an error: a local may not
// reuse the name of a global.
#include "CoreMinimal.h"

static const int32 MappedBoneCount = 53;

int32 CountRows(int32 ExtraRows)
{
#if WRONG
	const int32 MappedBoneCount = ::MappedBoneCount + ExtraRows;
	return MappedBoneCount;
#else
	const int32 RowCount = MappedBoneCount + ExtraRows;
	return RowCount;
#endif
}
