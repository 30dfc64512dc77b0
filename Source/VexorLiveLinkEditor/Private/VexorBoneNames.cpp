// Copyright Vexor Live Link developers.

#include "VexorBoneNames.h"

#include "Internationalization/Regex.h"

const TArray<FName> CaptureBoneNames = {
	TEXT("Hips"), TEXT("Spine"), TEXT("Spine1"), TEXT("Spine2"), TEXT("Spine3"), TEXT("Neck"), TEXT("Head"),
	TEXT("LeftShoulder"), TEXT("LeftArm"), TEXT("LeftForeArm"), TEXT("LeftHand"),
	TEXT("RightShoulder"), TEXT("RightArm"), TEXT("RightForeArm"), TEXT("RightHand"),
	TEXT("LeftUpLeg"), TEXT("LeftLeg"), TEXT("LeftFoot"), TEXT("LeftToeBase"),
	TEXT("RightUpLeg"), TEXT("RightLeg"), TEXT("RightFoot"), TEXT("RightToeBase"),
	TEXT("LeftHandThumb1"), TEXT("LeftHandThumb2"), TEXT("LeftHandThumb3"),
	TEXT("LeftHandIndex1"), TEXT("LeftHandIndex2"), TEXT("LeftHandIndex3"),
	TEXT("LeftHandMiddle1"), TEXT("LeftHandMiddle2"), TEXT("LeftHandMiddle3"),
	TEXT("LeftHandRing1"), TEXT("LeftHandRing2"), TEXT("LeftHandRing3"),
	TEXT("LeftHandPinky1"), TEXT("LeftHandPinky2"), TEXT("LeftHandPinky3"),
	TEXT("RightHandThumb1"), TEXT("RightHandThumb2"), TEXT("RightHandThumb3"),
	TEXT("RightHandIndex1"), TEXT("RightHandIndex2"), TEXT("RightHandIndex3"),
	TEXT("RightHandMiddle1"), TEXT("RightHandMiddle2"), TEXT("RightHandMiddle3"),
	TEXT("RightHandRing1"), TEXT("RightHandRing2"), TEXT("RightHandRing3"),
	TEXT("RightHandPinky1"), TEXT("RightHandPinky2"), TEXT("RightHandPinky3")
};

// A pattern narrows the list without telling left from right or one finger joint from another: that
// choice stays with the user. The hand pattern must not take the finger bones named after the hand.
const TArray<FString> BoneNamePatterns = {
	TEXT("hips|pelvis"), TEXT("spine"), TEXT("spine"), TEXT("spine"), TEXT("spine"), TEXT("neck"), TEXT("head"),
	TEXT("shoulder|clavicle"), TEXT("arm"), TEXT("forearm|lowerarm"), TEXT("hand([^timrp]|$)"),
	TEXT("shoulder|clavicle"), TEXT("arm"), TEXT("forearm|lowerarm"), TEXT("hand([^timrp]|$)"),
	TEXT("upleg|thigh"), TEXT("leg|calf"), TEXT("foot"), TEXT("toe|ball"),
	TEXT("upleg|thigh"), TEXT("leg|calf"), TEXT("foot"), TEXT("toe|ball"),
	TEXT("thumb"), TEXT("thumb"), TEXT("thumb"),
	TEXT("index"), TEXT("index"), TEXT("index"),
	TEXT("middle"), TEXT("middle"), TEXT("middle"),
	TEXT("ring"), TEXT("ring"), TEXT("ring"),
	TEXT("pinky"), TEXT("pinky"), TEXT("pinky"),
	TEXT("thumb"), TEXT("thumb"), TEXT("thumb"),
	TEXT("index"), TEXT("index"), TEXT("index"),
	TEXT("middle"), TEXT("middle"), TEXT("middle"),
	TEXT("ring"), TEXT("ring"), TEXT("ring"),
	TEXT("pinky"), TEXT("pinky"), TEXT("pinky")
};

TMap<FName, FString> BonePatternMap;

const TArray<FName> DefaultTargetBoneNames = {
	TEXT("pelvis"), TEXT("spine_01"), TEXT("spine_02"), TEXT("spine_03"), TEXT("neck_01"), TEXT("head"),
	TEXT("clavicle_l"), TEXT("clavicle_r"), TEXT("upperarm_l"), TEXT("upperarm_r"), TEXT("lowerarm_l"), TEXT("lowerarm_r"),
	TEXT("hand_l"), TEXT("hand_r"), TEXT("thigh_l"), TEXT("thigh_r"), TEXT("calf_l"), TEXT("calf_r"),
	TEXT("foot_l"), TEXT("foot_r"), TEXT("ball_l"), TEXT("ball_r"),
	TEXT("thumb_01_l"), TEXT("thumb_02_l"), TEXT("thumb_03_l"), TEXT("index_01_l"), TEXT("index_02_l"), TEXT("index_03_l"),
	TEXT("middle_01_l"), TEXT("middle_02_l"), TEXT("middle_03_l"), TEXT("ring_01_l"), TEXT("ring_02_l"), TEXT("ring_03_l"),
	TEXT("pinky_01_l"), TEXT("pinky_02_l"), TEXT("pinky_03_l"),
	TEXT("thumb_01_r"), TEXT("thumb_02_r"), TEXT("thumb_03_r"), TEXT("index_01_r"), TEXT("index_02_r"), TEXT("index_03_r"),
	TEXT("middle_01_r"), TEXT("middle_02_r"), TEXT("middle_03_r"), TEXT("ring_01_r"), TEXT("ring_02_r"), TEXT("ring_03_r"),
	TEXT("pinky_01_r"), TEXT("pinky_02_r"), TEXT("pinky_03_r")
};

namespace
{
	/**
	 * Stands between the names of the one text that a single matcher searches region by region. It is
	 * neither a line terminator nor half of a surrogate pair, so a name's first and last characters read
	 * exactly as they do when the name stands alone.
	 */
	const TCHAR NameSeparator = TEXT('\x1F');

	/** ICU takes these literally wherever they stand in a pattern, flags or not. */
	bool IsLiteralPatternChar(TCHAR Char)
	{
		if (Char < TEXT(' ') || Char > TEXT('~'))
		{
			return false;
		}
		switch (Char)
		{
			case TEXT('\\'):
			case TEXT('^'):
			case TEXT('$'):
			case TEXT('.'):
			case TEXT('|'):
			case TEXT('?'):
			case TEXT('*'):
			case TEXT('+'):
			case TEXT('('):
			case TEXT(')'):
			case TEXT('['):
			case TEXT(']'):
			case TEXT('{'):
			case TEXT('}'):
				return false;
			default:
				return true;
		}
	}

	/**
	 * A filter of plain words joined by "|" (what users type, and most bone patterns) is found by
	 * searching for the words themselves, with the same result as the regular-expression engine and
	 * none of its cost. Anything else, an empty alternative included, is left to the engine.
	 */
	bool SplitIntoLiteralWords(const FString& Filter, TArray<FString>& OutWords)
	{
		FString Word;
		for (int32 Index = 0; Index <= Filter.Len(); ++Index)
		{
			if (Index == Filter.Len() || Filter[Index] == TEXT('|'))
			{
				if (Word.IsEmpty())
				{
					return false;
				}
				OutWords.Add(Word);
				Word.Reset();
			}
			else if (IsLiteralPatternChar(Filter[Index]))
			{
				Word.AppendChar(Filter[Index]);
			}
			else
			{
				return false;
			}
		}
		return true;
	}

	void FindLiteralMatches(const TArray<FString>& Names, const TArray<FString>& Words, TArray<int32>& OutIndices)
	{
		FString LowerName;
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			LowerName = Names[Index];
			LowerName.ToLowerInline();
			for (const FString& Word : Words)
			{
				if (LowerName.Contains(Word, ESearchCase::CaseSensitive))
				{
					OutIndices.Add(Index);
					break;
				}
			}
		}
	}

	/**
	 * One compiled pattern and one matcher serve every name: the names are joined into one text and
	 * each is searched as a region of it, whose bounds act as the start and end of the input.
	 */
	void FindPatternMatches(const TArray<FString>& Names, const FString& PatternText, TArray<int32>& OutIndices)
	{
		TArray<int32> Starts;
		Starts.Reserve(Names.Num());
		FString Joined;
		for (const FString& Name : Names)
		{
			Starts.Add(Joined.Len());
			Joined += Name;
			Joined.AppendChar(NameSeparator);
		}
		Joined.ToLowerInline();

		const FRegexPattern Pattern(PatternText, ERegexPatternFlags::None);
		FRegexMatcher Matcher(Pattern, Joined);
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			Matcher.SetLimits(Starts[Index], Starts[Index] + Names[Index].Len());
			if (Matcher.FindNext())
			{
				OutIndices.Add(Index);
			}
		}

		// A search that runs out of budget leaves the pattern failing every later search, so the names
		// after it were never really tested. A name that matched before fails on a second look only
		// then; an empty list is a truer answer than a silently partial one.
		if (OutIndices.Num() > 0)
		{
			const int32 First = OutIndices[0];
			Matcher.SetLimits(Starts[First], Starts[First] + Names[First].Len());
			if (!Matcher.FindNext())
			{
				OutIndices.Empty();
			}
		}
	}
}

void BuildBonePatternMap(const TArray<FName>& BoneNames)
{
	if (BonePatternMap.Num() > 0)
	{
		return;
	}
	for (int32 Index = 0; Index < BoneNames.Num(); ++Index)
	{
		BonePatternMap.Add(BoneNames[Index], Index < BoneNamePatterns.Num() ? BoneNamePatterns[Index] : FString());
	}
}

void FilterBoneNames(const TArray<TSharedPtr<FName>>* SkeletonBoneNames, const FText& FilterText, TArray<TSharedPtr<FName>>& OutNames)
{
	OutNames.Empty();

	const bool bUseSkeleton = SkeletonBoneNames && SkeletonBoneNames->Num() > 0;
	const int32 NumCandidates = bUseSkeleton ? SkeletonBoneNames->Num() : DefaultTargetBoneNames.Num();
	TArray<FString> Names;
	Names.Reserve(NumCandidates);
	for (int32 Index = 0; Index < NumCandidates; ++Index)
	{
		Names.Add(bUseSkeleton ? (*SkeletonBoneNames)[Index]->ToString() : DefaultTargetBoneNames[Index].ToString());
	}

	TArray<int32> Passing;
	if (FilterText.IsEmpty())
	{
		Passing.Reserve(NumCandidates);
		for (int32 Index = 0; Index < NumCandidates; ++Index)
		{
			Passing.Add(Index);
		}
	}
	else
	{
		const FString Filter = FilterText.ToString().ToLower();
		TArray<FString> Words;
		if (SplitIntoLiteralWords(Filter, Words))
		{
			FindLiteralMatches(Names, Words, Passing);
		}
		else
		{
			FindPatternMatches(Names, Filter, Passing);
		}
	}

	// Every call hands out shared names of its own: the list views that hold an earlier result keep it.
	OutNames.Reserve(Passing.Num());
	for (const int32 Index : Passing)
	{
		OutNames.Add(MakeShared<FName>(*Names[Index]));
	}
}
