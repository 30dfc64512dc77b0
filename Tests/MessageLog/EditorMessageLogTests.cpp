/*
 * Tests the editor's Message Log window end to end. Each test loads the MessageLog module, clears
 * the model from `FMessageLogListingModel::Get()`, and opens an `SMessageLogListing` built without
 * a log of its own. Tests then write through the plugin's details view, `FMessageLog` on the main
 * or a worker thread, or `UE_LOG`. After a tick or a main-thread pump, `ShowsRow` looks for a row
 * carrying both a severity label and the message text. TearDown drops the details view before
 * deleting the assets it shows, and unloads the module, so the next test loads it afresh.
 */
#include "CoreMinimal.h"
#include "MessageLogListingModel.h"
#include "Logging/MessageLog.h"
#include "Modules/ModuleManager.h"
#include "SMessageLogListing.h"
#include "Support/AssetHelpers.h"
#include "Support/DetailsViewHelpers.h"
#include "Support/HostTestEnvironment.h"
#include "VexorLiveLinkRetargetAsset.h"
#include "WidgetQueries.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
	const FName MessageLogModuleName(TEXT("MessageLog"));
	const FName EditorModuleName(TEXT("VexorLiveLinkEditor"));

	// Matches only when one `STableRow` holds both texts, so a severity from one row and a message
	// from another never count as a hit.
	bool ShowsRow(const TSharedRef<SWidget>& Listing, const FString& Severity, const FString& Text)
	{
		for (const TSharedRef<SWidget>& Row : WidgetQueries::FindWidgetsOfType(Listing, TEXT("STableRow")))
		{
			if (WidgetQueries::FindWidgetByText(Row, Severity).IsValid() && WidgetQueries::FindWidgetByText(Row, Text).IsValid())
			{
				return true;
			}
		}
		return false;
	}
}

/** The "Message Log" window as the editor shows it: the MessageLog module's log, listed. */
class EditorMessageLogTest : public FHostEditorTest
{
protected:
	void SetUp() override
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(MessageLogModuleName), nullptr);
		// Empties the model from `Get()`, so rows logged before this test cannot satisfy its
		// checks.
		FMessageLogListingModel::Get()->Clear();
		// No `.MessageLog(...)` argument is given here, unlike the listing tests' fixture; the
		// rows it shows are those the tests below expect from `FMessageLog` and `UE_LOG`.
		Listing = SNew(SMessageLogListing);
		Environment.AddWindow(Listing.ToSharedRef());
	}

	void TearDown() override
	{
		// Released before the assets it displays are deleted.
		DetailsView.Reset();
		for (UObject* Asset : Assets)
		{
			AssetHelpers::DeleteAsset(Asset);
		}
		// The last test has already unloaded the module itself; this unload runs for it as well.
		FModuleManager::Get().UnloadModule(MessageLogModuleName);
	}

	TSharedPtr<SMessageLogListing> Listing;
	TSharedPtr<IDetailsView> DetailsView;
	TArray<UObject*> Assets;
};

TEST_F(EditorMessageLogTest, PluginDiagnosticForSeveralAssetsIsShown)
{
	// Only the editor module's diagnostic is expected in the listing, so it must be loaded before
	// the details view opens.
	ASSERT_NE(FModuleManager::Get().LoadModule(EditorModuleName), nullptr);
	Assets.Add(AssetHelpers::CreateAsset<UVexorLiveLinkRetargetAsset>(TEXT("/Game/MessageLog/First")));
	Assets.Add(AssetHelpers::CreateAsset<UVexorLiveLinkRetargetAsset>(TEXT("/Game/MessageLog/Second")));
	// One details view over both assets; the tick lets the resulting diagnostic reach the listing.
	DetailsView = DetailsViewHelpers::OpenDetailsView(Environment, Assets);
	Input.Tick();

	// On failure the whole widget tree of the listing is printed, to show which rows were there
	// instead.
	EXPECT_TRUE(ShowsRow(Listing.ToSharedRef(), TEXT("Warning:"), TEXT("Select more than one object."))) << TCHAR_TO_UTF8(*WidgetQueries::DescribeWidgetTree(Listing.ToSharedRef()));
}

TEST_F(EditorMessageLogTest, MessagesOfFMessageLogReachTheWindowWithTheTextAddedToThem)
{
	// Text added to the returned message after `Error()` still joins it: the row shows "Could not
	// read \"LiveLinkPreset\"." as one text.
	FMessageLog("LoadErrors").Error(FText::FromString(TEXT("Could not read")))->AddText(FText::FromString(TEXT("\"LiveLinkPreset\".")));
	{
		FMessageLog SaveLog("SaveErrors");
		SaveLog.Warning(FText::FromString(TEXT("Saved with warnings.")));
		Input.Tick();
		// Held until the log is flushed, so that texts added later are part of the message.
		EXPECT_FALSE(ShowsRow(Listing.ToSharedRef(), TEXT("Warning:"), TEXT("Saved with warnings.")));
	}
	// `SaveLog`'s scope has ended, so this tick is the first that can list its warning.
	Input.Tick();

	EXPECT_TRUE(ShowsRow(Listing.ToSharedRef(), TEXT("Error:"), TEXT("Could not read \"LiveLinkPreset\".")));
	EXPECT_TRUE(ShowsRow(Listing.ToSharedRef(), TEXT("Warning:"), TEXT("Saved with warnings.")));
}

TEST_F(EditorMessageLogTest, FMessageLogOnAnotherThreadReachesTheWindowThroughTheMainThread)
{
	std::thread Worker([]()
		{ FMessageLog("LoadErrors").Error(FText::FromString(TEXT("Read on a worker."))); });
	// Joining only ensures the worker has logged; the row appears after the main thread is pumped.
	Worker.join();
	Environment.PumpMainThread();

	EXPECT_TRUE(ShowsRow(Listing.ToSharedRef(), TEXT("Error:"), TEXT("Read on a worker.")));
}

TEST_F(EditorMessageLogTest, UnloadedModuleStopsTakingLinesAndTheOpenListingKeepsWhatItHas)
{
	UE_LOG(LogTemp, Warning, TEXT("Before unloading"));
	// The listing widget outlives the module: the line logged before keeps its row, the line after
	// gets none.
	FModuleManager::Get().UnloadModule(MessageLogModuleName);
	UE_LOG(LogTemp, Warning, TEXT("After unloading"));
	Input.Tick();

	EXPECT_TRUE(ShowsRow(Listing.ToSharedRef(), TEXT("Warning:"), TEXT("Before unloading")));
	EXPECT_FALSE(ShowsRow(Listing.ToSharedRef(), TEXT("Warning:"), TEXT("After unloading")));
}
