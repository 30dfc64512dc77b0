// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"

/** The capture skeleton's bones; the order is the order of the mapping rows. */
extern const TArray<FName> CaptureBoneNames;

/** A list of CaptureBoneNames of the caller's own, for a details panel that lays itself out anew. */
TArray<FName> MakeCaptureBoneNames();

/** Lower-case name patterns, index-aligned with CaptureBoneNames. */
extern const TArray<FString> BoneNamePatterns;

/** Pattern of each capture bone; filled once by BuildBonePatternMap and kept until the module unloads. */
extern TMap<FName, FString> BonePatternMap;

/** What the picker offers when no skeleton is chosen: the engine's mannequin skeleton. */
extern const TArray<FName> DefaultTargetBoneNames;

/** Fills BonePatternMap from the first list it is given; every later call leaves the map alone. */
void BuildBonePatternMap(const TArray<FName>& BoneNames);

/**
 * Replaces OutNames with the candidates whose names contain a match of FilterText, ignoring letter
 * case, in source order and as new shared names. The candidates are SkeletonBoneNames, or
 * DefaultTargetBoneNames when that is null or empty. An empty filter passes everything; a filter
 * that is not a valid pattern, or whose search runs past its bound (a fifth of a second for
 * the call, a megabyte of backtracking stack for a name), passes nothing.
 */
void FilterBoneNames(const TArray<TSharedPtr<FName>>* SkeletonBoneNames, const FText& FilterText, TArray<TSharedPtr<FName>>& OutNames);
