// Bone names from a model file, made into names a reference skeleton takes.
#pragma once

#include "CoreMinimal.h"

#include <string>

/**
 * Keeps FName's length limit (a longer name would become the name table's placeholder and clash),
 * never leaves a name empty, and makes names unique without regard to letter case, as FName compares.
 * A clash takes the first free "_N" suffix, so the same file always gives the same names.
 */
class FBoneNameMaker
{
public:
	/** The unique name for a bone whose UTF-8 name in the file is Utf8Name; OutExportName gets that name. */
	FName MakeUnique(const std::string& Utf8Name, FString& OutExportName);

private:
	static FString Truncated(const FString& Name, int32 Reserved);

	TSet<FName> UsedNames;
	TMap<FName, int32> NextSuffix;
};
