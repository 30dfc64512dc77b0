// Copyright Vexor Live Link developers.

#include "VexorBoneNames.h"

#include "HAL/PlatformTime.h"
#include "Internationalization/Regex.h"
#include "Templates/UniquePtr.h"

#if UE_ENABLE_ICU
THIRD_PARTY_INCLUDES_START
#include <unicode/regex.h>
#include <unicode/utext.h>
THIRD_PARTY_INCLUDES_END
#endif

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
	/** How long one call may search with a user's pattern before it gives up and passes nothing. */
	constexpr double FilterTimeLimitSeconds = 0.2;

	/** Names searched between two looks at the clock. */
	constexpr int32 NamesPerClockCheck = 64;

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

		/** The skeleton's list, or null for the default names. */
		const TArray<TSharedPtr<FName>>* GetSkeleton() const { return Skeleton; }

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

	bool IsQuantifierChar(TCHAR Char)
	{
		return Char == TEXT('?') || Char == TEXT('*') || Char == TEXT('+') || Char == TEXT('{');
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
	 * Drops a ".*" that opens or closes the pattern: it may match nothing, so a name has a match with
	 * it exactly when it has one without it, and the engine need not retry it from every position.
	 * Quoted text, control escapes and possessive or counted repeats, which change what the two
	 * characters mean, leave the pattern as it is.
	 */
	FString DropOpenEnds(const FString& Pattern)
	{
		if (Pattern.Contains(TEXT("\\Q"), ESearchCase::CaseSensitive) || Pattern.Contains(TEXT("\\c"), ESearchCase::CaseSensitive))
		{
			return Pattern;
		}
		int32 Begin = 0;
		int32 End = Pattern.Len();
		if (End >= 2 && Pattern[0] == TEXT('.') && Pattern[1] == TEXT('*') && (End == 2 || !IsQuantifierChar(Pattern[2])))
		{
			Begin = 2;
		}
		if (End - Begin >= 2 && Pattern[End - 2] == TEXT('.') && Pattern[End - 1] == TEXT('*'))
		{
			// The dot must not be escaped: count the backslashes before it.
			int32 Backslashes = 0;
			while (End - 3 - Backslashes >= Begin && Pattern[End - 3 - Backslashes] == TEXT('\\'))
			{
				++Backslashes;
			}
			// Nor may the pair be what repeats or quantifies something before it ("a*.*" is fine, "\\.*" is not).
			if (Backslashes % 2 == 0)
			{
				End -= 2;
			}
		}
		return Pattern.Mid(Begin, End - Begin);
	}

	/**
	 * The plain words that every match of the pattern contains, when that can be told for certain: a
	 * pattern that opens (after anchors, word boundaries and flags that leave letters alone) with plain
	 * characters and has no alternative beside them. A name that lacks these words cannot match, so the
	 * regular-expression engine need not see it. Whatever the scan below cannot be sure of (quoting,
	 * case-folding or free-spacing flags, comments, odd classes) gives no prefix.
	 */
	bool FindRequiredPrefix(const FString& Pattern, FString& OutPrefix)
	{
		const int32 Len = Pattern.Len();
		int32 PrefixBegin = 0;
		for (;;)
		{
			if (PrefixBegin < Len && Pattern[PrefixBegin] == TEXT('^'))
			{
				++PrefixBegin;
			}
			else if (PrefixBegin + 1 < Len && Pattern[PrefixBegin] == TEXT('\\') && (Pattern[PrefixBegin + 1] == TEXT('b') || Pattern[PrefixBegin + 1] == TEXT('B')))
			{
				PrefixBegin += 2;
			}
			else if (PrefixBegin + 1 < Len && Pattern[PrefixBegin] == TEXT('(') && Pattern[PrefixBegin + 1] == TEXT('?'))
			{
				// (?w), (?s), (?m) and their mixes change no letter the prefix could hold.
				int32 Index = PrefixBegin + 2;
				while (Index < Len && (Pattern[Index] == TEXT('w') || Pattern[Index] == TEXT('s') || Pattern[Index] == TEXT('m') || Pattern[Index] == TEXT('-')))
				{
					++Index;
				}
				if (Index == PrefixBegin + 2 || Index >= Len || Pattern[Index] != TEXT(')'))
				{
					break;
				}
				PrefixBegin = Index + 1;
			}
			else
			{
				break;
			}
		}

		int32 PrefixEnd = PrefixBegin;
		while (PrefixEnd < Len && IsLiteralPatternChar(Pattern[PrefixEnd]))
		{
			++PrefixEnd;
		}
		int32 PrefixLen = PrefixEnd - PrefixBegin;
		if (PrefixEnd < Len && IsQuantifierChar(Pattern[PrefixEnd]))
		{
			// The last character is repeated, perhaps not at all.
			--PrefixLen;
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
				// Quoted text could hide anything.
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
		OutPrefix = Pattern.Mid(PrefixBegin, PrefixLen);
		return true;
	}

	/** One in every byte of a 64-bit word. */
	constexpr uint64 EveryByte = 0x0101010101010101ull;

	/** Eight bytes as one number, the first in the lowest byte, whatever the machine's byte order. */
	FORCEINLINE uint64 LoadEightBytes(const uint8* Bytes)
	{
		return uint64(Bytes[0]) | uint64(Bytes[1]) << 8 | uint64(Bytes[2]) << 16 | uint64(Bytes[3]) << 24 | uint64(Bytes[4]) << 32 | uint64(Bytes[5]) << 40 | uint64(Bytes[6]) << 48 | uint64(Bytes[7]) << 56;
	}

	/** Whether Word, printable ASCII, stands at Text; a null in Text ends the comparison. */
	FORCEINLINE bool HoldsWordAt(const uint8* Text, const FString& Word)
	{
		for (int32 Index = 0; Index < Word.Len(); ++Index)
		{
			if (Text[Index] != uint8(Word[Index]))
			{
				return false;
			}
		}
		return true;
	}

	/**
	 * The candidate names lower-cased and laid end to end, each followed by a null: as UTF-16 for the
	 * regular-expression engine, and as bytes (a character past ASCII as 0xFF) for finding plain words.
	 * A picker filters the same list on every keystroke, so the copy is kept while the list holds the
	 * same names.
	 */
	class FLowerCaseNames
	{
	public:
		void Update(const FCandidateNames& Candidates)
		{
			if (HoldsNamesOf(Candidates))
			{
				return;
			}
			const int32 NumNames = Candidates.Num();
			Names.Reset(NumNames);
			ReadsBack.Reset(NumNames);
			Chars.Reset();
			Bytes.Reset();
			Starts.Reset(NumNames + 1);
			HeldSkeleton.Reset();
			if (const TArray<TSharedPtr<FName>>* Skeleton = Candidates.GetSkeleton())
			{
				HeldSkeleton = *Skeleton;
			}
			bHoldsDefaultNames = Candidates.GetSkeleton() == nullptr;
			FString Name;
			for (int32 Index = 0; Index < NumNames; ++Index)
			{
				Names.Add(Candidates[Index]);
				Starts.Add(Chars.Num());
				GetNameString(Candidates[Index], Name);
				ReadsBack.Add(ReadsBackAsItself(Candidates[Index], Name) ? 1 : 0);
				for (const TCHAR Char : Name)
				{
					const TCHAR Lower = ToLowerChar(Char);
					Chars.Add(Lower);
					Bytes.Add(Lower < 128 ? uint8(Lower) : uint8(0xFF));
				}
				Chars.Add(TEXT('\0'));
				Bytes.Add(0);
			}
			Starts.Add(Chars.Num());
		}

		/**
		 * Hands out a shared name of this call's own for every marked name (all of them without
		 * marks): the list views that hold an earlier result keep it. A name whose string would not
		 * read back as the very same name is looked up from its string, as FName(*ToString()) would.
		 */
		void AddSharedNames(const TArray<uint8>* Marks, TArray<TSharedPtr<FName>>& OutNames) const
		{
			int32 NumPassing = Names.Num();
			if (Marks)
			{
				NumPassing = 0;
				for (const uint8 Mark : *Marks)
				{
					NumPassing += Mark;
				}
			}
			OutNames.Reserve(NumPassing);
			FString Name;
			for (int32 Index = 0; Index < Names.Num(); ++Index)
			{
				if (Marks && !(*Marks)[Index])
				{
					continue;
				}
				if (ReadsBack[Index])
				{
					OutNames.Add(MakeShared<FName>(Names[Index]));
				}
				else
				{
					GetNameString(Names[Index], Name);
					OutNames.Add(MakeShared<FName>(*Name));
				}
			}
		}

		int32 Num() const { return Names.Num(); }
		const TCHAR* GetChars(int32 Index) const { return Chars.GetData() + Starts[Index]; }
		int32 GetLen(int32 Index) const { return Starts[Index + 1] - Starts[Index] - 1; }

		/**
		 * Marks every name that holds Word, a lower-case word of printable ASCII, searching all the names
		 * at once eight places at a time: a place can only start the word where its first and last
		 * letters stand at the right distance, and both are tested for eight places in one step of
		 * 64-bit arithmetic; only the places that pass are compared letter by letter. The null after each
		 * name keeps a word from running across two of them, and a name found to hold the word is not
		 * searched further.
		 */
		void MarkNamesContaining(const FString& Word, TArray<uint8>& Marks) const
		{
			const int32 WordLen = Word.Len();
			const int32 Last = WordLen - 1;
			const uint8* const Text = Bytes.GetData();
			const int32 TextLen = Bytes.Num();
			const uint64 FirstInEveryByte = EveryByte * uint8(Word[0]);
			const uint64 LastInEveryByte = EveryByte * uint8(Word[Last]);
			int32 NameIndex = 0;
			int32 Begin = 0;
			while (Begin + Last < TextLen)
			{
				int32 Found = INDEX_NONE;
				if (Begin + Last + 8 <= TextLen)
				{
					// A byte of Different is zero exactly where both letters match; the usual test for a
					// zero byte may also flag a byte above a real zero, which the comparison turns away.
					const uint64 Different = (LoadEightBytes(Text + Begin) ^ FirstInEveryByte) | (LoadEightBytes(Text + Begin + Last) ^ LastInEveryByte);
					const uint64 Flags = (Different - EveryByte) & ~Different & (EveryByte << 7);
					for (int32 Offset = 0; Flags != 0 && Offset < 8; ++Offset)
					{
						if ((Flags >> (Offset * 8 + 7)) & 1 && HoldsWordAt(Text + Begin + Offset, Word))
						{
							Found = Begin + Offset;
							break;
						}
					}
					Begin += 8;
				}
				else
				{
					if (HoldsWordAt(Text + Begin, Word))
					{
						Found = Begin;
					}
					++Begin;
				}
				if (Found != INDEX_NONE)
				{
					while (Starts[NameIndex + 1] <= Found)
					{
						++NameIndex;
					}
					Marks[NameIndex] = 1;
					// The rest of this name cannot mark it again.
					Begin = Starts[NameIndex + 1];
				}
			}
		}

	private:
		/**
		 * A list is known by its shared names: the copies held here keep every one of them alive, so an
		 * address seen again is the same name object. Names are not renamed in place; a list that gains,
		 * loses or swaps a name is read again.
		 */
		bool HoldsNamesOf(const FCandidateNames& Candidates) const
		{
			const TArray<TSharedPtr<FName>>* Skeleton = Candidates.GetSkeleton();
			if (!Skeleton)
			{
				return bHoldsDefaultNames;
			}
			if (bHoldsDefaultNames || HeldSkeleton.Num() != Skeleton->Num())
			{
				return false;
			}
			const TSharedPtr<FName>* const Held = HeldSkeleton.GetData();
			const TSharedPtr<FName>* const Given = Skeleton->GetData();
			for (int32 Index = 0; Index < HeldSkeleton.Num(); ++Index)
			{
				if (Held[Index].Get() != Given[Index].Get())
				{
					return false;
				}
			}
			return true;
		}

		TArray<FName> Names;
		/** Whether FName(*ToString()) of each name gives back that very name. */
		TArray<uint8> ReadsBack;
		TArray<TCHAR> Chars;
		TArray<uint8> Bytes;
		TArray<int32> Starts;
		TArray<TSharedPtr<FName>> HeldSkeleton;
		bool bHoldsDefaultNames = false;
	};

	/** Kept for the life of the module; only the editor's game thread filters bone names. */
	FLowerCaseNames& GetLowerCaseNames()
	{
		static FLowerCaseNames LowerCaseNames;
		return LowerCaseNames;
	}

#if UE_ENABLE_ICU
	static_assert(sizeof(TCHAR) == sizeof(UChar), "Names are handed to ICU as they are stored");

	/** Backtracking stack one name's search may grow to; past it the pattern is given up. */
	constexpr int32 MatchStackLimitBytes = 1024 * 1024;

	/** Called by ICU now and then within a long search: false ends it. */
	UBool U_CALLCONV KeepSearching(const void* Context, int32_t /*Steps*/)
	{
		return FPlatformTime::Seconds() < *static_cast<const double*>(Context);
	}

	/**
	 * Searches each marked name on its own with one compiled pattern, exactly as a matcher made for
	 * that name alone would, and unmarks those without a match. The engine's own matcher sets no bound
	 * on a search, so ICU is used here directly with one: a pattern whose searches run past the time
	 * limit of the call, or past the stack limit on any name, passes nothing. Returns false then.
	 */
	bool SearchNames(const FLowerCaseNames& Names, const FString& PatternText, TArray<uint8>& Marks)
	{
		UErrorCode Status = U_ZERO_ERROR;
		UParseError ParseError;
		const icu::UnicodeString PatternString(false, reinterpret_cast<const UChar*>(*PatternText), PatternText.Len());
		TUniquePtr<icu::RegexPattern> Pattern(icu::RegexPattern::compile(PatternString, 0, ParseError, Status));
		if (U_FAILURE(Status))
		{
			return false;
		}
		TUniquePtr<icu::RegexMatcher> Matcher(Pattern->matcher(Status));
		if (U_FAILURE(Status))
		{
			return false;
		}
		const double Deadline = FPlatformTime::Seconds() + FilterTimeLimitSeconds;
		Matcher->setStackLimit(MatchStackLimitBytes, Status);
		Matcher->setMatchCallback(&KeepSearching, &Deadline, Status);
		UText Text = UTEXT_INITIALIZER;
		int32 Searched = 0;
		for (int32 Index = 0; Index < Names.Num() && U_SUCCESS(Status); ++Index)
		{
			if (!Marks[Index])
			{
				continue;
			}
			if (++Searched % NamesPerClockCheck == 0 && FPlatformTime::Seconds() >= Deadline)
			{
				Status = U_REGEX_STOPPED_BY_CALLER;
				break;
			}
			utext_openUChars(&Text, reinterpret_cast<const UChar*>(Names.GetChars(Index)), Names.GetLen(Index), &Status);
			Matcher->reset(&Text);
			Marks[Index] = Matcher->find(Status) ? 1 : 0;
		}
		Matcher.Reset();
		utext_close(&Text);
		return U_SUCCESS(Status);
	}
#else
	/** Without ICU the engine's matcher is all there is: each name is searched without a bound. */
	bool SearchNames(const FLowerCaseNames& Names, const FString& PatternText, TArray<uint8>& Marks)
	{
		const FRegexPattern Pattern(PatternText);
		const double Deadline = FPlatformTime::Seconds() + FilterTimeLimitSeconds;
		for (int32 Index = 0; Index < Names.Num(); ++Index)
		{
			if (Marks[Index])
			{
				if (Index % NamesPerClockCheck == 0 && FPlatformTime::Seconds() >= Deadline)
				{
					return false;
				}
				Marks[Index] = FRegexMatcher(Pattern, FString(Names.GetLen(Index), Names.GetChars(Index))).FindNext() ? 1 : 0;
			}
		}
		return true;
	}
#endif

	/** Marks the names that pass Filter, a lower-cased filter that is not empty; false when it passes nothing. */
	bool MarkPassingNames(const FLowerCaseNames& Names, const FString& Filter, TArray<uint8>& Marks)
	{
		const FString Pattern = DropOpenEnds(Filter);
		if (Pattern.IsEmpty())
		{
			Marks.Init(1, Names.Num());
			return true;
		}
		TArray<FString> Words;
		if (SplitIntoLiteralWords(Pattern, Words))
		{
			Marks.Init(0, Names.Num());
			for (const FString& Word : Words)
			{
				Names.MarkNamesContaining(Word, Marks);
			}
			return true;
		}
		FString Prefix;
		if (FindRequiredPrefix(Pattern, Prefix))
		{
			Marks.Init(0, Names.Num());
			Names.MarkNamesContaining(Prefix, Marks);
		}
		else
		{
			Marks.Init(1, Names.Num());
		}
		return SearchNames(Names, Pattern, Marks);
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
	OutNames.Reset();
	FLowerCaseNames& Names = GetLowerCaseNames();
	Names.Update(FCandidateNames(SkeletonBoneNames));
	if (FilterText.IsEmpty())
	{
		Names.AddSharedNames(nullptr, OutNames);
		return;
	}
	TArray<uint8> Passing;
	if (MarkPassingNames(Names, FilterText.ToString().ToLower(), Passing))
	{
		Names.AddSharedNames(&Passing, OutNames);
	}
}
