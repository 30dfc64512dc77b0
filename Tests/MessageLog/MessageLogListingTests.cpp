/*
 * Tests `SMessageLogListing` bound to a private `FMessageLogListingModel` that captures the global
 * log, plus the model on its own. SetUp turns capture on, binds the listing to that model, shows
 * it in a window and ticks once. Tests log through `UE_LOG`, `FMsg` or `AddMessage`, tick, then
 * read what is on screen with `ShownRows`. That helper scrolls through the list row by row and
 * joins each row's text blocks into one string such as "Warning: Third". The model-only tests
 * check how many newest messages are kept and that a destroyed model no longer receives global log
 * lines.
 */
#include "CoreMinimal.h"
#include "Async/TaskGraphInterfaces.h"
#include "MessageLogListingModel.h"
#include "Logging/MessageLog.h"
#include "SMessageLogListing.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
	/** Each row as a user reads it, scrolling to the end: its texts, one after the other. */
	TArray<FString> ShownRows(const FInputDriver& Input, const TSharedRef<SWidget>& Listing)
	{
		// One string per row, in the order the rows are visited while scrolling.
		TArray<FString> Rows;
		Input.ScrollThroughListRows(Listing, [&Rows](const TSharedRef<SWidget>& Row)
			{
			TArray<FString> Texts;
			for (const TSharedRef<SWidget>& Text : WidgetQueries::FindWidgetsOfType(Row, TEXT("STextBlock")))
			{
				// A text block without text counts as an empty string rather than being skipped.
				Texts.Add(WidgetQueries::GetWidgetText(*Text).Get(FString()));
			}
			// Joined with a single space: the severity block "Warning:" and the message "Third"
			// give "Warning: Third", the form every expected row uses.
			Rows.Add(FString::Join(Texts, TEXT(" ")));
			return false; });
		return Rows;
	}

	std::string Describe(const TArray<FString>& Rows)
	{
		// Used only for failure messages, one row per line.
		return TCHAR_TO_UTF8(*FString::Join(Rows, TEXT("\n")));
	}
}

/** A listing in a window over a log of its own that takes the global log's lines. */
class MessageLogListingTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		// Capture is on before anything is logged, so every line a test writes after SetUp can
		// reach this model.
		Log->CaptureGlobalLog(true);
		Listing = SNew(SMessageLogListing).MessageLog(Log);
		Environment.AddWindow(Listing.ToSharedRef());
		// Lays out the window once before any test logs, so each test's own tick is the one that
		// brings its rows in.
		Input.Tick();
	}

	// Reads the widgets afresh on each call, so each call reflects the latest tick.
	TArray<FString> Rows() const { return ShownRows(Input, Listing.ToSharedRef()); }

	// Each test gets its own model, so no rows carry over between tests.
	TSharedRef<FMessageLogListingModel> Log = MakeShared<FMessageLogListingModel>();
	TSharedPtr<SMessageLogListing> Listing;
};

TEST_F(MessageLogListingTest, WarningsAndErrorsOfTheLogAreListedNewestLastAndLesserLinesAreNot)
{
	struct FLine
	{
		ELogVerbosity::Type Verbosity;
		const TCHAR* Text;
	};
	// Only Warning and Error pass the listing; Display, Log and Verbose give no row. Warning
	// combined with the SetColor flag is still listed as a warning.
	const FLine Lines[] = {
		{ ELogVerbosity::Warning, TEXT("Select more than one object.") },
		{ ELogVerbosity::Display, TEXT("A display line") },
		{ ELogVerbosity::Log, TEXT("A log line") },
		{ ELogVerbosity::Error, TEXT("The asset could not be read.") },
		{ ELogVerbosity::Verbose, TEXT("A verbose line") },
		{ ELogVerbosity::Type(ELogVerbosity::Warning | ELogVerbosity::SetColor), TEXT("A coloured warning") },
	};
	for (const FLine& Line : Lines)
	{
		// `FMsg::Logf` takes the verbosity at run time, so the table can drive it.
		FMsg::Logf(LogTemp, Line.Verbosity, Line.Text);
	}
	Input.Tick();

	// Rows keep the order the lines were logged in, with the newest last.
	const TArray<FString> Expected = {
		TEXT("Warning: Select more than one object."),
		TEXT("Error: The asset could not be read."),
		TEXT("Warning: A coloured warning"),
	};
	EXPECT_EQ(Rows(), Expected) << Describe(Rows());
}

TEST_F(MessageLogListingTest, MessagesAddedForTheUserAreListedWithTheirSeverity)
{
	Log->AddMessage(EMessageSeverity::Info, FText::FromString(TEXT("Loaded the project.")));
	// Text added to a tokenized message is shown after its first text, separated by a space.
	Log->AddMessage(FTokenizedMessage::Create(EMessageSeverity::Error, FText::FromString(TEXT("Could not save")))->AddText(FText::FromString(TEXT("\"Preset\"."))));
	// This severity's label has a space in it: "Performance Warning:".
	Log->AddMessage(EMessageSeverity::PerformanceWarning, FText::FromString(TEXT("Slow.")));
	Input.Tick();

	const TArray<FString> Expected = {
		TEXT("Info: Loaded the project."),
		TEXT("Error: Could not save \"Preset\"."),
		TEXT("Performance Warning: Slow."),
	};
	EXPECT_EQ(Rows(), Expected) << Describe(Rows());
}

TEST_F(MessageLogListingTest, ClearEmptiesTheListAndLaterMessagesStillArrive)
{
	UE_LOG(LogTemp, Warning, TEXT("First"));
	UE_LOG(LogTemp, Error, TEXT("Second"));
	Input.Tick();
	// Both lines must be listed first, so that the empty list afterwards is the click's doing.
	ASSERT_EQ(Rows().Num(), 2);

	// The Clear button is found by its label; clicking it empties both the shown rows and the
	// model's messages.
	ASSERT_TRUE(Input.Click(WidgetQueries::FindWidgetByText(Listing.ToSharedRef(), TEXT("Clear")).ToSharedRef()));
	EXPECT_TRUE(Rows().IsEmpty()) << Describe(Rows());
	EXPECT_TRUE(Log->GetMessages().IsEmpty());

	// The model keeps capturing after Clear.
	UE_LOG(LogTemp, Warning, TEXT("Third"));
	Input.Tick();
	EXPECT_EQ(Rows(), TArray<FString>{ TEXT("Warning: Third") });
}

TEST_F(MessageLogListingTest, LinesFromOtherThreadsAppearAtTheNextFrame)
{
	const int32 ThreadCount = 4;
	// 4 threads of 50 lines each: 200 rows are expected.
	const int32 LinesPerThread = 50;
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		Threads.emplace_back([ThreadIndex]()
			{
				for (int32 Line = 0; Line < LinesPerThread; ++Line)
				{
					UE_LOG(LogTemp, Warning, TEXT("Thread %d line %d"), ThreadIndex, Line);
				} });
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	// All threads have finished, so a single tick must bring in all 200 lines.
	Input.Tick();

	const TArray<FString> Shown = Rows();
	EXPECT_EQ(Shown.Num(), ThreadCount * LinesPerThread);
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		// Lines of one thread keep their order.
		int32 Previous = INDEX_NONE;
		for (int32 Line = 0; Line < LinesPerThread; ++Line)
		{
			const int32 Found = Shown.Find(FString::Printf(TEXT("Warning: Thread %d line %d"), ThreadIndex, Line));
			ASSERT_NE(Found, INDEX_NONE) << "thread " << ThreadIndex << " line " << Line;
			EXPECT_GT(Found, Previous);
			Previous = Found;
		}
	}
}

TEST_F(MessageLogListingTest, LogThatStoppedCapturingTakesNoMoreLines)
{
	// Turning capture off before the line is logged means the model never gets it.
	Log->CaptureGlobalLog(false);
	UE_LOG(LogTemp, Error, TEXT("Not for this log"));
	Input.Tick();
	EXPECT_TRUE(Rows().IsEmpty()) << Describe(Rows());
}

TEST(MessageLogListingModelTest, KeepsOnlyTheNewestMessages)
{
	struct FCase
	{
		int32 MaxMessages;
		int32 Added;
		int32 FirstKept;
	};
	// Each case is `{MaxMessages, Added, FirstKept}`. `{3, 5, 2}` adds "0" to "4" and keeps "2",
	// "3" and "4". In the last case, `FirstKept` 5 out of 1005 added means `DefaultMaxMessages` is
	// 1000.
	const FCase Cases[] = { { 3, 2, 0 }, { 3, 3, 0 }, { 3, 5, 2 }, { FMessageLogListingModel::DefaultMaxMessages, 1005, 5 } };
	for (const FCase& Case : Cases)
	{
		FMessageLogListingModel Log(Case.MaxMessages);
		for (int32 Index = 0; Index < Case.Added; ++Index)
		{
			Log.AddMessage(EMessageSeverity::Warning, FText::FromString(FString::FromInt(Index)));
		}
		const TArray<TSharedRef<FTokenizedMessage>> Messages = Log.GetMessages();
		// Below capacity every message is kept; above it only the newest `MaxMessages` are kept.
		ASSERT_EQ(Messages.Num(), FMath::Min(Case.Added, Case.MaxMessages)) << "max " << Case.MaxMessages << ", added " << Case.Added;
		// The oldest kept message is the first; the last one is always the newest added.
		EXPECT_EQ(Messages[0]->ToText().ToString(), FString::FromInt(Case.FirstKept));
		EXPECT_EQ(Messages.Last()->ToText().ToString(), FString::FromInt(Case.Added - 1));
	}
}

TEST(MessageLogListingModelTest, LogDestroyedWhileCapturingLeavesTheGlobalLog)
{
	{
		FMessageLogListingModel Log;
		Log.CaptureGlobalLog(true);
		// Confirms the log was registered, so the line logged after the scope really tests that
		// destruction unregisters it.
		EXPECT_TRUE(GLog->IsRedirectingTo(&Log));
	}
	// Would reach a destroyed device if the log had stayed registered.
	UE_LOG(LogTemp, Warning, TEXT("After the log is gone"));
}
