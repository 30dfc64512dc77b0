// The bone picker's filter side by side in one run with two plain filters: one that compiles the
// pattern once and searches each lower-cased name with a matcher of its own, and the reference that
// compiles the pattern for every candidate. Over the default names and realistic skeletons of 1,000,
// 10,000 and 100,000 bones, with the bone patterns, filters users type and patterns that backtrack
// without end. A table of processor time per call and the speed-ups closes the run.

#include "BoneNames/ReferenceBoneFilter.h"
#include "BoneNames/SkeletonNames.h"
#include "Internationalization/Regex.h"
#include "VexorBoneNames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
	using FFilterFunction = void (*)(const TArray<TSharedPtr<FName>>*, const FText&, TArray<TSharedPtr<FName>>&);

	struct FImplementation
	{
		const char* Label;
		FFilterFunction Filter;
	};

	/** The plain filter a first version would be: one compiled pattern, a matcher per name. */
	void CompileOnceFilterBoneNames(const TArray<TSharedPtr<FName>>* SkeletonBoneNames, const FText& FilterText, TArray<TSharedPtr<FName>>& OutNames)
	{
		OutNames.Empty();
		const bool bUseSkeleton = SkeletonBoneNames && SkeletonBoneNames->Num() > 0;
		const int32 NumCandidates = bUseSkeleton ? SkeletonBoneNames->Num() : DefaultTargetBoneNames.Num();
		const FRegexPattern Pattern(FilterText.ToString().ToLower());
		for (int32 Index = 0; Index < NumCandidates; ++Index)
		{
			const FString S = bUseSkeleton ? (*SkeletonBoneNames)[Index]->ToString() : DefaultTargetBoneNames[Index].ToString();
			if (FilterText.IsEmpty() || FRegexMatcher(Pattern, S.ToLower()).FindNext())
			{
				OutNames.Add(MakeShared<FName>(*S));
			}
		}
	}

	enum EImplementation
	{
		Editor,
		CompileOnce,
		Reference,
		NumImplementations
	};

	const FImplementation Implementations[] = { { "Editor", &FilterBoneNames }, { "CompileOnce", &CompileOnceFilterBoneNames }, { "Reference", &ReferenceFilterBoneNames } };

	/** A skeleton to filter; a null list stands for the 52 default names. */
	struct FCandidates
	{
		std::string Label;
		std::shared_ptr<TArray<TSharedPtr<FName>>> Names;
	};

	/** One measured line of the closing table, with the time per call of every repetition. */
	struct FLine
	{
		std::string Filter;
		std::string Candidates;
		int32 CallsPerIteration = 1;
		std::vector<double> Seconds[NumImplementations];
	};

	/**
	 * The time is the processor time of the filtering thread, which other work on a shared machine
	 * hardly touches; what it still adds only ever makes a repetition slower, so the fastest one is
	 * the truest measure of each side.
	 */
	double Fastest(const std::vector<double>& Samples)
	{
		return Samples.empty() ? -1.0 : *std::min_element(Samples.begin(), Samples.end());
	}

	const int RepetitionsPerBenchmark = 5;

	std::vector<FLine> Lines;
	std::map<std::string, std::pair<size_t, EImplementation>> LineOfBenchmark;

	std::string Printable(const std::string& Filter)
	{
		return Filter.empty() ? std::string("(empty)") : Filter;
	}

	FText ToText(const std::string& Filter)
	{
		return FText::FromString(FString(UTF8_TO_TCHAR(Filter.c_str())));
	}

	/**
	 * Registers one filter over one candidate list for the editor's filter and the plain ones up to
	 * Slowest: a plain filter has no bound, so on a pattern that backtracks without end it never returns.
	 */
	void Register(const std::string& FilterLabel, const std::vector<std::string>& Filters, const FCandidates& Candidates, EImplementation Slowest = Reference)
	{
		Lines.push_back({ FilterLabel, Candidates.Label, int32(Filters.size()), {} });
		const size_t Line = Lines.size() - 1;
		for (int32 Index = 0; Index <= int32(Slowest); ++Index)
		{
			const FImplementation& Implementation = Implementations[Index];
			const std::string Name = std::string("BoneFilter/") + Implementation.Label + "/" + FilterLabel + "/" + Candidates.Label;
			LineOfBenchmark[Name] = { Line, EImplementation(Index) };
			std::vector<FText> Texts;
			for (const std::string& Filter : Filters)
			{
				Texts.push_back(ToText(Filter));
			}
			const FFilterFunction Filter = Implementation.Filter;
			const std::shared_ptr<TArray<TSharedPtr<FName>>> Names = Candidates.Names;
			benchmark::RegisterBenchmark(Name.c_str(), [Filter, Texts, Names](benchmark::State& State)
				{
				TArray<TSharedPtr<FName>> Out;
				for (auto _ : State)
				{
					for (const FText& Text : Texts)
					{
						Filter(Names.get(), Text, Out);
						benchmark::DoNotOptimize(Out.GetData());
					}
				} })
				->Unit(benchmark::kMicrosecond)
				->Repetitions(RepetitionsPerBenchmark)
				->ComputeStatistics("min", [](const std::vector<double>& Samples)
					{ return *std::min_element(Samples.begin(), Samples.end()); });
		}
	}

	std::shared_ptr<TArray<TSharedPtr<FName>>> MakeList(const std::vector<std::string>& Names)
	{
		auto List = std::make_shared<TArray<TSharedPtr<FName>>>();
		for (const std::string& Name : Names)
		{
			List->Add(MakeShared<FName>(UTF8_TO_TCHAR(Name.c_str())));
		}
		return List;
	}

	class FSideBySideReporter : public benchmark::ConsoleReporter
	{
	public:
		void ReportRuns(const std::vector<Run>& Reports) override
		{
			std::vector<Run> Fastest;
			for (const Run& Report : Reports)
			{
				if (Report.run_type == Run::RT_Aggregate && Report.aggregate_name == "min")
				{
					Fastest.push_back(Report);
				}
			}
			ConsoleReporter::ReportRuns(Fastest);
			for (const Run& Report : Reports)
			{
				// Repetitions are named alike; the function name is the one registered.
				const auto Found = LineOfBenchmark.find(Report.run_name.function_name);
				if (Found == LineOfBenchmark.end() || Report.error_occurred || Report.run_type != Run::RT_Iteration)
				{
					continue;
				}
				FLine& Line = Lines[Found->second.first];
				const double Seconds = Report.cpu_accumulated_time / double(Report.iterations) / Line.CallsPerIteration;
				Line.Seconds[Found->second.second].push_back(Seconds);
			}
		}

		void Finalize() override
		{
			ConsoleReporter::Finalize();
			std::printf("\nProcessor time per call, fastest of %d repetitions\n", RepetitionsPerBenchmark);
			std::printf("%-26s %-20s %12s %14s %14s %10s %10s\n", "Filter", "Candidates", "Editor us", "CompileOnce us", "Reference us", "vs once", "vs ref");
			for (const FLine& Line : Lines)
			{
				const double Editor = Fastest(Line.Seconds[EImplementation::Editor]);
				if (Editor < 0.0)
				{
					continue;
				}
				std::printf("%-26s %-20s %12.2f", Line.Filter.c_str(), Line.Candidates.c_str(), Editor * 1e6);
				const double Once = Fastest(Line.Seconds[EImplementation::CompileOnce]);
				const double Ref = Fastest(Line.Seconds[EImplementation::Reference]);
				for (const double Plain : { Once, Ref })
				{
					Plain >= 0.0 ? std::printf(" %14.2f", Plain * 1e6) : std::printf(" %14s", "-");
				}
				for (const double Plain : { Once, Ref })
				{
					Plain >= 0.0 ? std::printf(" %9.1fx", Plain / Editor) : std::printf(" %10s", "-");
				}
				std::printf("\n");
			}
		}
	};
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}

	const std::vector<FCandidates> Sizes = {
		{ "52 default", nullptr },
		{ "1000 skeleton", std::make_shared<TArray<TSharedPtr<FName>>>(SkeletonNames::Make(1000)) },
		{ "10000 skeleton", std::make_shared<TArray<TSharedPtr<FName>>>(SkeletonNames::Make(10000)) },
		{ "100000 skeleton", std::make_shared<TArray<TSharedPtr<FName>>>(SkeletonNames::Make(100000)) },
	};
	const FCandidates& Largest = Sizes.back();

	std::vector<std::string> Patterns;
	std::vector<std::string> AllRows;
	for (const FString& Pattern : BoneNamePatterns)
	{
		const std::string Utf8 = TCHAR_TO_UTF8(*Pattern);
		AllRows.push_back(Utf8);
		if (std::find(Patterns.begin(), Patterns.end(), Utf8) == Patterns.end())
		{
			Patterns.push_back(Utf8);
		}
	}
	// What users type into a picker besides the bone patterns: words, open ends, anchors and flags.
	std::vector<std::string> Filters = Patterns;
	for (const char* Typed : { "twist", ".*finger.*", "^spine_0[1-3]$", "(?w)\\bleft", "", "(" })
	{
		Filters.push_back(Typed);
	}

	for (const FCandidates& Candidates : Sizes)
	{
		// Compiling the pattern for each of 100,000 names takes seconds a call; the others show the trend.
		const EImplementation Slowest = &Candidates == &Largest ? CompileOnce : Reference;
		for (const std::string& Filter : Filters)
		{
			Register(Printable(Filter), { Filter }, Candidates, Slowest);
		}
		Register("all 53 rows, per row", AllRows, Candidates, Slowest);
	}

	// Patterns that backtrack without end: over realistic names, where they cost little, and over long
	// names that send every search into catastrophic backtracking, where only the editor's filter returns.
	for (const char* Pattern : { "(a+)+$", "(.*)*x", "(a|aa)+$" })
	{
		Register(Pattern, { Pattern }, Sizes[2]);
		const std::string Trap = std::string(1000, 'a') + "!";
		Register(Pattern, { Pattern }, { "52 trap", MakeList(std::vector<std::string>(52, Trap)) }, Editor);
		Register(Pattern, { Pattern }, { "10000 trap", MakeList(std::vector<std::string>(10000, Trap)) }, Editor);
	}

	FSideBySideReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	benchmark::Shutdown();
	return 0;
}
