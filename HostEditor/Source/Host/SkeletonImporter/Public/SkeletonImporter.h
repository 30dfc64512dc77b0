// Skeleton assets made from the bone hierarchy of a model file (FBX, glTF, GLB, BVH, COLLADA and the
// other formats Assimp reads).
#pragma once

#include "CoreMinimal.h"

class UObject;
class USkeleton;

struct FSkeletonImportResult
{
	/** The new skeleton, or null when the import failed. */
	USkeleton* Skeleton = nullptr;
	/** Why the import failed, naming the file; empty on success. */
	FText Error;
	int32 NumBones = 0;
	/** What the user should know of a successful import: each bone whose name had to change, and why. */
	TArray<FText> Warnings;
};

/** Bounds on reading one model file, which happens in a process of its own. */
struct FSkeletonImportLimits
{
	/** Seconds the reading may take; 0 for no limit. */
	double TimeLimitSeconds = 30.0;
	/** Memory (address space) the reading may take beyond the editor's own, in bytes; 0 for no limit. */
	int64 MemoryLimitBytes = int64(1) << 30;
};

class SKELETONIMPORTER_API FSkeletonImporter
{
public:
	/**
	 * Reads the file's bone hierarchy into a new USkeleton named SkeletonName in Outer (a UPackage), every
	 * bone of it or none: a name the skeleton cannot take is changed, and Warnings says so. On failure
	 * Skeleton is null, Error says why, naming the file, and nothing is created in Outer. The
	 * skeleton is made public and standalone, as an asset is; announcing it to the asset registry is the
	 * caller's.
	 */
	static FSkeletonImportResult ImportSkeleton(const FString& Filename, UObject* Outer, FName SkeletonName, const FSkeletonImportLimits& Limits = FSkeletonImportLimits());

	/**
	 * Stops the reading of a model file under way, if any: its import fails, saying it was interrupted.
	 * Safe to call from a signal handler, on any thread.
	 */
	static void InterruptReading();

	/** Extensions Assimp can read, lower-case, without dot ("fbx", "gltf", "glb", "bvh", "dae", ...). */
	static TArray<FString> GetSupportedExtensions();
};
