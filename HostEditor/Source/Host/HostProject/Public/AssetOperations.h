// What the Content Browser does to a project's assets besides saving them: duplicate, rename and delete
// one, each refusing with a reason rather than leaving a reference, a file or a change behind.
#pragma once

#include "CoreMinimal.h"

class FHostProject;
class UObject;

namespace AssetOperations
{
	/**
	 * The project's other assets that refer to the asset: those whose text, as it would be saved, names
	 * its package. A name that only looks like the path counts too, so that a delete or a rename is
	 * refused rather than leaving a reference to nothing.
	 */
	HOSTPROJECT_API TArray<UObject*> FindReferencers(const FHostProject& Project, const UObject& Asset);

	/** A package name beside BasePackageName that no asset or file of the project takes: the name with 1, 2, ... after it. */
	HOSTPROJECT_API FString MakeUniquePackageName(const FHostProject& Project, const FString& BasePackageName);

	/** A copy of the asset in a new package, unsaved. Null with why when the name is not free or valid. */
	HOSTPROJECT_API UObject* DuplicateAsset(FHostProject& Project, UObject& Asset, const FString& NewPackageName, FString& OutError);

	/**
	 * Moves the asset to a new package name: its file is written there (with any unsaved change) before
	 * the old file goes. Refused while another asset refers to it. The asset at its new name, or null with
	 * why; on failure the asset and its file stay as they were.
	 */
	HOSTPROJECT_API UObject* RenameAsset(FHostProject& Project, UObject& Asset, const FString& NewPackageName, FString& OutError);

	/** Deletes the asset and its file. Refused, naming them, while other assets refer to it. */
	HOSTPROJECT_API bool DeleteAsset(FHostProject& Project, UObject& Asset, FString& OutError);

	/**
	 * Puts what Replacement holds (an asset read again from its source, in a package of its own) in the
	 * asset's place under its name, unsaved, keeping its import source; Replacement goes. The asset at its
	 * name afterwards, or null with why; then the asset is as it was.
	 */
	HOSTPROJECT_API UObject* ReplaceAsset(FHostProject& Project, UObject& Asset, UObject& Replacement, FString& OutError);
}
