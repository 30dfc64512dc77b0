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
	/** The names to filter: a skeleton's, or the default names when there is no skeleton list to use. */
	class FCandidateNames
	{
	public:
		explicit FCandidateNames(const TArray<TSharedPtr<FName>>* SkeletonBoneNames)
			: Skeleton(SkeletonBoneNames && SkeletonBoneNames->Num() > 0 ? SkeletonBoneNames : nullptr)
		{
		}

		int32 Num() const { return Skeleton ? Skeleton->Num() : DefaultTargetBoneNames.Num(); }
		const FName& operator[](int32 Index) const { return Skeleton ? *(*Skeleton)[Index] : DefaultTargetBoneNames[Index]; }

	private:
		const TArray<TSharedPtr<FName>>* Skeleton;
	};

	/** FChar::ToLower exactly; bone names are almost all ASCII, which is kept out of the call. */
	FORCEINLINE TCHAR ToLowerChar(TCHAR Char)
	{
		if (Char < 128)
		{
			return TCHAR(Char | (uint32(Char - TEXT('A')) < 26u ? 0x20 : 0));
		}
		return FChar::ToLower(Char);
	}

	/** The name as FName::ToString spells it, into a buffer the caller reuses. */
	void GetNameString(const FName& Name, FString& Out)
	{
		if (Name.GetNumber() == NAME_NO_NUMBER_INTERNAL)
		{
			// Taking over the plain string saves copying it once more.
			Out = Name.GetPlainNameString();
		}
		else
		{
			Out.Reset();
			Name.AppendString(Out);
		}
	}

	/** Lower-cases the text exactly as FString::ToLower does. */
	void LowerCase(FString& Text)
	{
		const int32 Len = Text.Len();
		if (Len > 0)
		{
			TCHAR* const Chars = &Text[0];
			for (int32 Index = 0; Index < Len; ++Index)
			{
				Chars[Index] = ToLowerChar(Chars[Index]);
			}
		}
	}

	/**
	 * Whether FName(*NameString), NameString being the name's ToString, gives back the very same name,
	 * so that the name can be copied rather than looked up again. A number is spelled "_<n>" and read
	 * back as the same number; a name without one must not end in what reading would take for one.
	 * Anything else (numbers that do not read back, strings too long for a name, embedded nulls) is
	 * looked up from its characters as it always was.
	 */
	bool ReadsBackAsItself(const FName& Name, const FString& NameString)
	{
		const int32 Len = NameString.Len();
		if (Len == 0 || Len >= NAME_SIZE || Name.GetNumber() < NAME_NO_NUMBER_INTERNAL)
		{
			return false;
		}
		const TCHAR* const Chars = *NameString;
		for (int32 Index = 0; Index < Len; ++Index)
		{
			if (Chars[Index] == 0)
			{
				return false;
			}
		}
		if (Name.GetNumber() != NAME_NO_NUMBER_INTERNAL)
		{
			return true;
		}
		int32 FirstDigit = Len;
		while (FirstDigit > 0 && FChar::IsDigit(Chars[FirstDigit - 1]))
		{
			--FirstDigit;
		}
		const bool bEndsInNumber = FirstDigit < Len && FirstDigit > 0 && Chars[FirstDigit - 1] == TEXT('_');
		// A number with a leading zero would not spell itself again, so it is never read as one.
		const bool bLeadingZero = Len - FirstDigit > 1 && Chars[FirstDigit] == TEXT('0');
		return !bEndsInNumber || bLeadingZero;
	}

	/** Every call hands out shared names of its own: the list views that hold an earlier result keep it. */
	void AddSharedName(const FName& Candidate, const FString& NameString, TArray<TSharedPtr<FName>>& OutNames)
	{
		OutNames.Add(MakeShared<FName>(ReadsBackAsItself(Candidate, NameString) ? Candidate : FName(*NameString)));
	}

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

	/**
	 * A lower-case word of printable ASCII, found in lower-cased names by Horspool's search: how far
	 * the word may move on is read off the character under its last letter, so most characters of a
	 * name are never looked at.
	 */
	class FWordFinder
	{
	public:
		explicit FWordFinder(const FString& InWord)
			: Word(InWord)
		{
			const int32 WordLen = Word.Len();
			for (int32& Shift : Shifts)
			{
				Shift = WordLen;
			}
			for (int32 Index = 0; Index < WordLen - 1; ++Index)
			{
				Shifts[Word[Index]] = WordLen - 1 - Index;
			}
		}

		bool IsIn(const FString& Name) const
		{
			const TCHAR* const Chars = *Name;
			const TCHAR* const WordChars = *Word;
			const int32 Len = Name.Len();
			const int32 Last = Word.Len() - 1;
			for (int32 End = Last; End < Len;)
			{
				const TCHAR Char = ToLowerChar(Chars[End]);
				if (Char == WordChars[Last])
				{
					int32 Matched = 1;
					while (Matched <= Last && ToLowerChar(Chars[End - Matched]) == WordChars[Last - Matched])
					{
						++Matched;
					}
					if (Matched > Last)
					{
						return true;
					}
				}
				// No character past ASCII lower-cases into the word's printable ASCII.
				End += Char < 128 ? Shifts[Char] : Last + 1;
			}
			return false;
		}

	private:
		FString Word;
		int32 Shifts[128];
	};

	/**
	 * The plain words a pattern's every match starts with, when that can be told for certain: a
	 * pattern that opens with plain characters and has no alternative beside them. A name that lacks
	 * these words cannot match, so the regular-expression engine need not see it. Whatever the
	 * scan below cannot be sure of (quoting, inline flags and comments, odd classes) gives no prefix.
	 */
	bool FindRequiredPrefix(const FString& Pattern, FString& OutPrefix)
	{
		const int32 Len = Pattern.Len();
		int32 PrefixEnd = 0;
		while (PrefixEnd < Len && IsLiteralPatternChar(Pattern[PrefixEnd]))
		{
			++PrefixEnd;
		}
		int32 PrefixLen = PrefixEnd;
		if (PrefixEnd < Len)
		{
			const TCHAR Next = Pattern[PrefixEnd];
			if (Next == TEXT('?') || Next == TEXT('*') || Next == TEXT('+') || Next == TEXT('{'))
			{
				// The last character is repeated, perhaps not at all.
				--PrefixLen;
			}
		}
		if (PrefixLen <= 0)
		{
			return false;
		}

		int32 Depth = 0;
		for (int32 Index = PrefixEnd; Index < Len; ++Index)
		{
			const TCHAR Char = Pattern[Index];
			if (Char == TEXT('\\'))
			{
				// Quoted text could hide anything (the filter's lower-casing happens to rule it out).
				if (Index + 1 < Len && Pattern[Index + 1] == TEXT('Q'))
				{
					return false;
				}
				++Index;
			}
			else if (Char == TEXT('['))
			{
				int32 SetDepth = 1;
				++Index;
				if (Index < Len && Pattern[Index] == TEXT('^'))
				{
					++Index;
				}
				if (Index < Len && Pattern[Index] == TEXT(']'))
				{
					return false;
				}
				for (; Index < Len && SetDepth > 0; ++Index)
				{
					if (Pattern[Index] == TEXT('\\'))
					{
						++Index;
					}
					else if (Pattern[Index] == TEXT('['))
					{
						++SetDepth;
					}
					else if (Pattern[Index] == TEXT(']'))
					{
						--SetDepth;
					}
				}
				if (SetDepth > 0)
				{
					return false;
				}
				--Index;
			}
			else if (Char == TEXT('('))
			{
				if (Index + 1 < Len && Pattern[Index + 1] == TEXT('?'))
				{
					const TCHAR Kind = Index + 2 < Len ? Pattern[Index + 2] : TEXT('\0');
					if (Kind != TEXT(':') && Kind != TEXT('=') && Kind != TEXT('!') && Kind != TEXT('<'))
					{
						return false;
					}
				}
				++Depth;
			}
			else if (Char == TEXT(')'))
			{
				if (--Depth < 0)
				{
					return false;
				}
			}
			else if (Char == TEXT('|') && Depth == 0)
			{
				return false;
			}
		}
		OutPrefix = Pattern.Left(PrefixLen);
		return true;
	}

	void AddLiteralMatches(const FCandidateNames& Candidates, const TArray<FString>& Words, TArray<TSharedPtr<FName>>& OutNames)
	{
		TArray<FWordFinder> Finders;
		for (const FString& Word : Words)
		{
			Finders.Emplace(Word);
		}
		FString Name;
		for (int32 Index = 0; Index < Candidates.Num(); ++Index)
		{
			GetNameString(Candidates[Index], Name);
			for (const FWordFinder& Finder : Finders)
			{
				if (Finder.IsIn(Name))
				{
					AddSharedName(Candidates[Index], Name, OutNames);
					break;
				}
			}
		}
	}

	/**
	 * One compiled pattern serves every name. The lower-cased names are laid end to end in short runs,
	 * one matcher per run, and each name is searched as a region of its run: a region's bounds act as
	 * the start and end of the input for anchors, look-ahead and word boundaries, and nothing is read
	 * across them, so each name is searched exactly as if it stood alone. Short runs stay in the cache
	 * and are reused by the allocator from call to call.
	 */
	void AddPatternMatches(const FCandidateNames& Candidates, const FString& PatternText, TArray<TSharedPtr<FName>>& OutNames)
	{
		TArray<int32> Passing;
		FString Prefix;
		TOptional<FWordFinder> PrefixFinder;
		if (FindRequiredPrefix(PatternText, Prefix))
		{
			PrefixFinder.Emplace(Prefix);
		}
		const FRegexPattern Pattern(PatternText, ERegexPatternFlags::None);
		// The regular-expression engine lets a look-behind see past the start of a region into the name
		// before it, so such a pattern searches every name as a run of its own.
		const bool bHasLookBehind = PatternText.Contains(TEXT("(?<="), ESearchCase::CaseSensitive) || PatternText.Contains(TEXT("(?<!"), ESearchCase::CaseSensitive);
		const int32 RunLength = bHasLookBehind ? 1 : 8 * 1024;
		FString Run;
		Run.Reserve(RunLength + NAME_SIZE);
		TArray<int32> Starts;
		TArray<int32> RunIndices;
		FString Name;
		for (int32 Next = 0; Next < Candidates.Num();)
		{
			Run.Reset();
			Starts.Reset();
			RunIndices.Reset();
			while (Next < Candidates.Num() && Run.Len() < RunLength)
			{
				const int32 Index = Next++;
				GetNameString(Candidates[Index], Name);
				if (!PrefixFinder.IsSet() || PrefixFinder->IsIn(Name))
				{
					Starts.Add(Run.Len());
					Run += Name;
					RunIndices.Add(Index);
				}
			}
			Starts.Add(Run.Len());
			if (RunIndices.Num() == 0)
			{
				continue;
			}
			LowerCase(Run);

			FRegexMatcher Matcher(Pattern, Run);
			for (int32 Region = 0; Region < RunIndices.Num(); ++Region)
			{
				Matcher.SetLimits(Starts[Region], Starts[Region + 1]);
				if (Matcher.FindNext())
				{
					Passing.Add(RunIndices[Region]);
				}
			}
		}

		// A search that runs out of budget leaves the pattern failing every later search, so the names
		// after it were never really tested. A name that matched before fails on a second look only
		// then; an empty list is a truer answer than a silently partial one.
		if (Passing.Num() > 0)
		{
			GetNameString(Candidates[Passing[0]], Name);
			LowerCase(Name);
			if (!FRegexMatcher(Pattern, Name).FindNext())
			{
				return;
			}
		}
		for (const int32 Index : Passing)
		{
			GetNameString(Candidates[Index], Name);
			AddSharedName(Candidates[Index], Name, OutNames);
		}
	}
}

TArray<FName> MakeCaptureBoneNames()
{
	return CaptureBoneNames;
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
	const FCandidateNames Candidates(SkeletonBoneNames);
	if (FilterText.IsEmpty())
	{
		OutNames.Reserve(Candidates.Num());
		FString Name;
		for (int32 Index = 0; Index < Candidates.Num(); ++Index)
		{
			GetNameString(Candidates[Index], Name);
			AddSharedName(Candidates[Index], Name, OutNames);
		}
		return;
	}

	const FString Filter = FilterText.ToString().ToLower();
	TArray<FString> Words;
	if (SplitIntoLiteralWords(Filter, Words))
	{
		AddLiteralMatches(Candidates, Words, OutNames);
	}
	else
	{
		AddPatternMatches(Candidates, Filter, OutNames);
	}
}
