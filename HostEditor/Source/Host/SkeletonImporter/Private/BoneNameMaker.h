// Bone names from a model file, made into names a reference skeleton takes.
#pragma once

#include "CoreMinimal.h"

#include <string>

/**
 * Keeps FName's length limit (a longer name would become the name table's placeholder and clash),
 * never leaves a name empty or "None" (the engine's name for no name, which a skeleton refuses), and
 * makes names unique without regard to letter case, as FName compares. A clash takes the first free
 * "_N" suffix, so the same file always gives the same names.
 */
class FBoneNameMaker
{
public:
	FBoneNameMaker() { UsedNames.Add(NAME_None); }

	/**
	 * The unique name for a bone whose UTF-8 name in the file is Utf8Name; OutExportName gets that name.
	 * When the two differ, OutRenameReason says why; otherwise it is empty.
	 */
	FName MakeUnique(const std::string& Utf8Name, FString& OutExportName, FString& OutRenameReason);

private:
	static FString Truncated(const FString& Name, int32 Reserved);
	/** Why Name, made from the bone's name in the file as it is, differs from it; empty when it does not. */
	static FString DescribeRename(const FString& NameInFile, const FName& Name);

	TSet<FName> UsedNames;
	TMap<FName, int32> NextSuffix;
};
