#include "BoneNames/BoneNameLists.h"
#include "BoneNames/ReferenceBoneFilter.h"
#include "BoneNames/SkeletonNames.h"
#include "VexorBoneNames.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace
{
	/**
	 * Filters a user might type or paste: literals, alternation, groups, classes and negated classes,
	 * anchors, escapes and quantifiers, inline flags, look-aheads and look-behinds in every spelling
	 * the engine reads, open ends, now and then broken. Built so that no search comes near the
	 * filter's time bound: there both filters must agree exactly.
	 */
	class FFilterGrammar
	{
	public:
		explicit FFilterGrammar(std::mt19937& InRandom)
			: Random(InRandom)
		{
		}

		std::string Make()
		{
			UnboundedLeft = 2;
			FShape Shape;
			std::string Pattern;
			switch (Pick(10))
			{
				case 0:
				case 1:
					Pattern = Word();
					break;
				case 2:
					Pattern = Word() + "|" + Word() + (Pick(2) ? "|" + Word() : std::string());
					break;
				default:
					Pattern = Alternation(0, Shape);
					break;
			}
			if (Pick(4) == 0)
			{
				// Flags for the whole pattern, where a prefix scan must not mistake what follows.
				static const char* const Flags[] = { "(?i)", "(?w)", "(?x)", "(?s)", "(?m)", "(?wm)", "(?xw)", "(?-i)", "(?w-s)" };
				Pattern = Flags[Pick(int(std::size(Flags)))] + Pattern;
			}
			if (Pick(6) == 0)
			{
				// Open ends, which may be dropped only where they cannot change whether a name matches.
				static const char* const Ends[] = { ".*", ".*?", ".*+", "\\.*", "\\\\.*" };
				const std::string End = Ends[Pick(int(std::size(Ends)))];
				Pattern = Pick(2) ? End + Pattern : Pattern + End;
			}
			if (Pick(15) == 0 && !Pattern.empty())
			{
				// Broken patterns: what half-typed input looks like.
				const size_t At = Pick(int(Pattern.size()));
				if (Pick(2))
				{
					Pattern.erase(At, 1);
				}
				else
				{
					Pattern.insert(At, Pick(2) ? "(" : "[");
				}
			}
			return Pattern;
		}

	private:
		int Pick(int Count) { return std::uniform_int_distribution<int>(0, Count - 1)(Random); }

		std::string Char()
		{
			static const char* const Chars[] = { "a", "e", "i", "n", "r", "l", "t", "h", "s", "p", "d", "m", "g", "_", "0", "1",
				"2", "A", "H", "S", "L", "R", " ", "-", "#", ":", "\n", "\xc3\xa9", "\xc3\x84", "\xc3\x9f" };
			return Chars[Pick(int(std::size(Chars)))];
		}

		std::string Word()
		{
			static const char* const Pieces[] = { "hand", "spine", "arm", "leg", "thumb", "ring", "_l", "_r", "twist", "01", "left" };
			std::string Result = Pick(2) ? Pieces[Pick(int(std::size(Pieces)))] : std::string();
			for (int Count = 1 + Pick(3); Count > 0; --Count)
			{
				Result += Char();
			}
			return Result;
		}

		std::string ClassItem()
		{
			static const char* const Items[] = { "a", "t", "i", "m", "r", "p", "_", "0-9", "a-f", "A-Z", "\\d", "-" };
			return Items[Pick(int(std::size(Items)))];
		}

		/**
		 * What a piece of pattern holds. Repeating what already repeats, branches or can match empty is
		 * how backtracking turns exponential, so such pieces are never repeated.
		 */
		struct FShape
		{
			bool bQuantified = false;
			bool bBranches = false;
			bool bCanBeEmpty = false;
		};

		std::string Atom(int Depth, FShape& OutShape)
		{
			switch (Pick(Depth < 2 ? 11 : 7))
			{
				case 0:
				case 1:
					return Word();
				case 2:
					return std::string(Pick(2) ? "[" : "[^") + ClassItem() + (Pick(2) ? ClassItem() : std::string()) + "]";
				case 3:
					return ".";
				case 4:
				{
					static const char* const Anchors[] = { "^", "$", "\\b", "\\B" };
					OutShape.bCanBeEmpty = true;
					return Anchors[Pick(4)];
				}
				case 5:
				{
					static const char* const Escapes[] = { "\\d", "\\w", "\\s", "\\.", "\\|", "\\(" };
					return Escapes[Pick(6)];
				}
				case 6:
					return Char();
				case 7:
				{
					// Look-arounds and scoped flags, spelled as typed and as free spacing allows.
					static const char* const Openers[] = { "(?=", "(?!", "(?<=", "(?<!", "( ?<=", "(? <!", "(?< =", "( ?=", "(?i:", "(?x:", "(?w:" };
					FShape Inner;
					const std::string Opener = Openers[Pick(int(std::size(Openers)))];
					OutShape.bCanBeEmpty = Opener.find('=') != std::string::npos || Opener.find('!') != std::string::npos;
					return Opener + (Pick(2) ? Word() : Sequence(Depth + 1, Inner)) + ")";
				}
				default:
					return std::string(Pick(2) ? "(" : "(?:") + Alternation(Depth + 1, OutShape) + ")";
			}
		}

		std::string Quantifier()
		{
			static const char* const Bounded[] = { "?", "{1,2}", "{2}", "??" };
			static const char* const Unbounded[] = { "*", "+", "*?", "+?", "{1,}" };
			if (UnboundedLeft > 0 && Pick(2))
			{
				--UnboundedLeft;
				return Unbounded[Pick(int(std::size(Unbounded)))];
			}
			return Bounded[Pick(int(std::size(Bounded)))];
		}

		std::string Sequence(int Depth, FShape& OutShape)
		{
			std::string Result;
			bool bAllCanBeEmpty = true;
			for (int Count = 1 + Pick(3); Count > 0; --Count)
			{
				FShape Inner;
				Result += Atom(Depth, Inner);
				if (!Inner.bQuantified && !Inner.bBranches && !Inner.bCanBeEmpty && Pick(3) == 0)
				{
					const std::string Repeat = Quantifier();
					Result += Repeat;
					Inner.bQuantified = true;
					Inner.bCanBeEmpty = Repeat[0] == '?' || Repeat[0] == '*';
				}
				OutShape.bQuantified |= Inner.bQuantified;
				OutShape.bBranches |= Inner.bBranches;
				bAllCanBeEmpty &= Inner.bCanBeEmpty;
			}
			OutShape.bCanBeEmpty |= bAllCanBeEmpty;
			return Result;
		}

		std::string Alternation(int Depth, FShape& OutShape)
		{
			std::string Result = Sequence(Depth, OutShape);
			for (int Count = Pick(4) == 0 ? 1 + Pick(2) : 0; Count > 0; --Count)
			{
				Result += "|" + Sequence(Depth, OutShape);
				OutShape.bBranches = true;
			}
			return Result;
		}

		std::mt19937& Random;
		int UnboundedLeft = 2;
	};

	/** Real bone names with their letter case stirred, and short runs of arbitrary characters. */
	TArray<TSharedPtr<FName>> MakeNames(std::mt19937& Random, const std::vector<std::string>& Pool, int32 Count)
	{
		static const char* const Chars[] = { "a", "A", "h", "H", "n", "d", "_", "0", "1", "9", " ", "-", ".", "|", "(", "[",
			"$", "#", "x", "\n", "\xc3\xa9", "\xc3\x89", "\xe2\x84\xaa" };
		std::vector<std::string> Names;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			std::string Name;
			if (Random() % 2)
			{
				Name = Pool[Random() % Pool.size()];
				for (char& Char : Name)
				{
					if (Random() % 8 == 0)
					{
						Char = char(std::isupper((unsigned char)Char) ? std::tolower((unsigned char)Char) : std::toupper((unsigned char)Char));
					}
				}
			}
			else
			{
				for (int32 Length = 1 + int32(Random() % 16); Length > 0; --Length)
				{
					Name += Chars[Random() % std::size(Chars)];
				}
			}
			Names.push_back(Name);
		}
		return BoneNameLists::Make(Names);
	}
}

TEST(BoneFilterAgreement, GivesTheResultsOfThePlainFilterForGeneratedNamesAndFilters)
{
	std::mt19937 Random(20240611);
	FFilterGrammar Grammar(Random);
	const std::vector<std::string> Pool = SkeletonNames::MakePool(7);
	int32 NonEmptyResults = 0;
	for (int32 Round = 0; Round < 1500; ++Round)
	{
		const std::string Pattern = Grammar.Make();
		const FText FilterText = BoneNameLists::Text(Pattern);
		const TArray<TSharedPtr<FName>> Names = MakeNames(Random, Pool, 48);
		const TArray<TSharedPtr<FName>>* Skeleton = Round % 10 == 0 ? nullptr : &Names;

		TArray<TSharedPtr<FName>> Expected;
		TArray<TSharedPtr<FName>> Actual;
		ReferenceFilterBoneNames(Skeleton, FilterText, Expected);
		FilterBoneNames(Skeleton, FilterText, Actual);
		ASSERT_EQ(BoneNameLists::ToStrings(Actual), BoneNameLists::ToStrings(Expected))
			<< "filter \"" << Pattern << "\" over " << (Skeleton ? "generated names" : "the default names");
		NonEmptyResults += Expected.Num() > 0 ? 1 : 0;
	}
	// Filters that pass nothing everywhere would agree without proving anything.
	EXPECT_GT(NonEmptyResults, 500);
}

TEST(BoneFilterAgreement, GivesTheResultsOfThePlainFilterOverALargeSkeleton)
{
	// Long enough that the names are searched in several runs.
	const TArray<TSharedPtr<FName>> Skeleton = SkeletonNames::Make(3000, 11);
	std::vector<std::string> Filters = { "^spine_0[1-3]$", "(left|right)hand", "\\bhand", "[lr]$", "^mixamorig:(left|right)", "twist_0\\d", "",
		// An alternative beside a pattern's opening words, hidden behind brackets that do not open a group.
		"hand[(]x|foot", "hand[\\](]x|foot", "hand\\(|foot", "hand(?#()|foot", "hand(a|b)|foot",
		"upperarm(?i)|calf", "hand?|foot", "(hand)|foot", "hand?_r", "spine_0(1|2)", "hand_[lr]$", "hand((?<=d)_|x)" };
	for (const FString& Pattern : BoneNamePatterns)
	{
		Filters.push_back(TCHAR_TO_UTF8(*Pattern));
	}
	for (const std::string& Filter : Filters)
	{
		const FText FilterText = BoneNameLists::Text(Filter);
		TArray<TSharedPtr<FName>> Expected;
		TArray<TSharedPtr<FName>> Actual;
		ReferenceFilterBoneNames(&Skeleton, FilterText, Expected);
		FilterBoneNames(&Skeleton, FilterText, Actual);
		EXPECT_EQ(BoneNameLists::ToStrings(Actual), BoneNameLists::ToStrings(Expected)) << Filter;
		EXPECT_FALSE(Expected.IsEmpty()) << Filter;
	}
}

TEST(BoneFilterAgreement, NoSpellingOfAPatternReadsAcrossNames)
{
	// Word boundaries, look-behinds and anchors see each name alone, whatever the flags and spacing.
	const TArray<TSharedPtr<FName>> Bvh = BoneNameLists::Make({ "Hips", "Chest", "Neck", "Head", "LeftCollar", "LeftShoulder", "LeftElbow", "LeftWrist", "RightCollar" });
	const struct
	{
		const char* Filter;
		const TArray<TSharedPtr<FName>>* Skeleton;
		std::vector<std::string> Expected;
	} Cases[] = {
		{ "(?w)\\bleft", &Bvh, { "LeftCollar", "LeftShoulder", "LeftElbow", "LeftWrist" } },
		{ "\\bleft", &Bvh, { "LeftCollar", "LeftShoulder", "LeftElbow", "LeftWrist" } },
		{ "(?x)( ?<=r)h|ead", nullptr, { "head" } },
		{ "(?<=d)l", &Bvh, {} },
		{ "(?m)^left", &Bvh, { "LeftCollar", "LeftShoulder", "LeftElbow", "LeftWrist" } },
		{ "d$|^l", &Bvh, { "Head", "LeftCollar", "LeftShoulder", "LeftElbow", "LeftWrist" } },
		{ "(?s)d.l", &Bvh, {} },
		{ "t\\b", &Bvh, { "Chest", "LeftWrist" } },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Filter);
		TArray<TSharedPtr<FName>> Expected;
		TArray<TSharedPtr<FName>> Actual;
		ReferenceFilterBoneNames(Case.Skeleton, BoneNameLists::Text(Case.Filter), Expected);
		FilterBoneNames(Case.Skeleton, BoneNameLists::Text(Case.Filter), Actual);
		EXPECT_EQ(BoneNameLists::ToStrings(Expected), Case.Expected);
		EXPECT_EQ(BoneNameLists::ToStrings(Actual), Case.Expected);
	}
}
