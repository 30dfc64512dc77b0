// The bone picker's filter against the plain filter that compiles its pattern for every candidate,
// side by side in one run, over the default names and over realistic skeletons of 1,000 and 10,000
// bones. A table of time per call and the speed-up closes the run.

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

	const FImplementation Implementations[] = { { "Editor", &FilterBoneNames }, { "Reference", &ReferenceFilterBoneNames } };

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
		std::vector<double> EditorSeconds;
		std::vector<double> ReferenceSeconds;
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
	std::map<std::string, std::pair<size_t, bool>> LineOfBenchmark;

	std::string Printable(const std::string& Filter)
	{
		return Filter.empty() ? std::string("(empty)") : Filter;
	}

	FText ToText(const std::string& Filter)
	{
		return FText::FromString(FString(UTF8_TO_TCHAR(Filter.c_str())));
	}

	/** Registers one filter over one candidate list for both implementations (or the editor's alone). */
	void Register(const std::string& FilterLabel, const std::vector<std::string>& Filters, const FCandidates& Candidates, bool bWithReference = true)
	{
		Lines.push_back({ FilterLabel, Candidates.Label, int32(Filters.size()), {}, {} });
		const size_t Line = Lines.size() - 1;
		for (const FImplementation& Implementation : Implementations)
		{
			const bool bReference = Implementation.Filter == &ReferenceFilterBoneNames;
			if (bReference && !bWithReference)
			{
				continue;
			}
			const std::string Name = std::string("BoneFilter/") + Implementation.Label + "/" + FilterLabel + "/" + Candidates.Label;
			LineOfBenchmark[Name] = { Line, bReference };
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
				->Unit(benchmark::kMicrosecond);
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

	/**
	 * The longest run of 'a' before a '!' that the pattern still searches within its budget: names
	 * built from it cost the most without ever tripping the budget, the worst a list can do.
	 */
	int32 LongestRunWithinBudget(const std::string& Pattern, const std::string& Matching)
	{
		const FString PatternText(UTF8_TO_TCHAR(Pattern.c_str()));
		int32 Longest = 0;
		for (int32 Run = 1; Run < 1000; ++Run)
		{
			const FRegexPattern Compiled(PatternText);
			FRegexMatcher(Compiled, FString(std::string(Run, 'a').append("!").c_str())).FindNext();
			// A pattern that ran out of budget fails even on a name it matches.
			if (!FRegexMatcher(Compiled, FString(Matching.c_str())).FindNext())
			{
				break;
			}
			Longest = Run;
		}
		return Longest;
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
				const auto Found = LineOfBenchmark.find(Report.run_name.str());
				if (Found == LineOfBenchmark.end() || Report.error_occurred || Report.run_type != Run::RT_Iteration)
				{
					continue;
				}
				FLine& Line = Lines[Found->second.first];
				const double Seconds = Report.cpu_accumulated_time / double(Report.iterations) / Line.CallsPerIteration;
				(Found->second.second ? Line.ReferenceSeconds : Line.EditorSeconds).push_back(Seconds);
			}
		}

		void Finalize() override
		{
			ConsoleReporter::Finalize();
			std::printf("\nProcessor time per call, fastest of %d repetitions\n", RepetitionsPerBenchmark);
			std::printf("%-26s %-26s %14s %14s %9s\n", "Filter", "Candidates", "Editor us", "Reference us", "Speed-up");
			for (const FLine& Line : Lines)
			{
				const double Editor = Fastest(Line.EditorSeconds);
				const double Reference = Fastest(Line.ReferenceSeconds);
				if (Editor < 0.0)
				{
					continue;
				}
				std::printf("%-26s %-26s %14.2f ", Line.Filter.c_str(), Line.Candidates.c_str(), Editor * 1e6);
				if (Reference >= 0.0)
				{
					std::printf("%14.2f %8.1fx\n", Reference * 1e6, Reference / Editor);
				}
				else
				{
					std::printf("%14s %9s\n", "-", "-");
				}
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
	};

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
	std::vector<std::string> Filters = Patterns;
	Filters.push_back("twist");
	Filters.push_back("");
	Filters.push_back("(");

	for (const FCandidates& Candidates : Sizes)
	{
		for (const std::string& Filter : Filters)
		{
			Register(Printable(Filter), { Filter }, Candidates);
		}
		Register("all 53 rows, per row", AllRows, Candidates);
	}

	// Patterns that backtrack without end, over realistic names (where they cost little), over long
	// names that trip the budget at once, and over names each just inside the budget.
	const std::vector<std::pair<std::string, std::string>> Pathological = { { "(a+)+$", "a" }, { "(.*)*x", "x" }, { "(a|aa)+$", "a" } };
	for (const auto& Pattern : Pathological)
	{
		Register(Pattern.first, { Pattern.first }, Sizes[2]);
		const std::string Trap = std::string(1000, 'a') + "!";
		Register(Pattern.first, { Pattern.first }, { "52 trap", MakeList(std::vector<std::string>(52, Trap)) });
		Register(Pattern.first, { Pattern.first }, { "10000 trap", MakeList(std::vector<std::string>(10000, Trap)) }, false);
		const int32 Run = LongestRunWithinBudget(Pattern.first, Pattern.second);
		const std::string NearBudget = std::string(Run, 'a') + "!";
		Register(Pattern.first, { Pattern.first }, { "52 near budget (" + std::to_string(Run) + "a)", MakeList(std::vector<std::string>(52, NearBudget)) });
		Register(Pattern.first, { Pattern.first }, { "10000 near budget", MakeList(std::vector<std::string>(10000, NearBudget)) }, false);
	}

	FSideBySideReporter Reporter;
	benchmark::RunSpecifiedBenchmarks(&Reporter);
	benchmark::Shutdown();
	return 0;
}
