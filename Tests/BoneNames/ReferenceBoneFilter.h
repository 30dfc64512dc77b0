// The bone name filter in its plain form, compiling the pattern anew for every candidate. The
// editor's filter must give exactly its results; the benchmark measures the editor's filter against it.
#pragma once

#include "CoreMinimal.h"
#include "Internationalization/Regex.h"
#include "VexorBoneNames.h"

inline void ReferenceFilterBoneNames(const TArray<TSharedPtr<FName>>* SkeletonBoneNames, const FText& FilterText, TArray<TSharedPtr<FName>>& OutNames)
{
	OutNames.Empty();
	const bool bFilter = !FilterText.IsEmpty();
	const bool bUseSkeleton = SkeletonBoneNames && SkeletonBoneNames->Num() > 0;
	const int32 NumCandidates = bUseSkeleton ? SkeletonBoneNames->Num() : DefaultTargetBoneNames.Num();
	for (int32 Index = 0; Index < NumCandidates; ++Index)
	{
		const FString S = bUseSkeleton ? (*SkeletonBoneNames)[Index]->ToString() : DefaultTargetBoneNames[Index].ToString();
		bool bPasses = true;
		if (bFilter)
		{
			const FRegexPattern Pattern(FilterText.ToString().ToLower());
			FRegexMatcher Matcher(Pattern, S.ToLower());
			bPasses = Matcher.FindNext();
		}
		if (bPasses)
		{
			OutNames.Add(MakeShared<FName>(*S));
		}
	}
}
