// The host editor in the test's process, on its own copy of the sample project, for what only its
// objects show; commands go through its console as a script's lines do. Header only: a suite that uses
// it links HostEditorApp.
#pragma once

#include "CoreMinimal.h"
#include "HostConsole.h"
#include "HostEditorApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

class FInProcessEditorTest : public ::testing::Test
{
protected:
	std::filesystem::path Directory;
	FHostEditorApp App;
	/** What the console printed, line by line. */
	TArray<FString> Output;

	virtual void SetUp() override
	{
		char Template[] = "/tmp/HostEditorInProcessTest-XXXXXX";
		Directory = mkdtemp(Template);
		std::filesystem::copy(std::filesystem::current_path() / "HostEditor/Content/SampleProject", Directory / "Project", std::filesystem::copy_options::recursive);
		FHostEditorAppOptions Options;
		Options.PluginFile = UTF8_TO_TCHAR((std::filesystem::current_path() / "VexorLiveLink.uplugin").c_str());
		Options.ProjectDirectory = UTF8_TO_TCHAR((Directory / "Project").c_str());
		Options.bVerbose = false;
		FString Error;
		ASSERT_TRUE(App.Startup(Options, Error)) << TCHAR_TO_UTF8(*Error);
	}

	virtual void TearDown() override
	{
		App.Shutdown();
		std::filesystem::remove_all(Directory);
	}

	/** Runs one console command; false, with why in OutError, when it failed. */
	bool TryRun(const FString& Line, FString& OutError)
	{
		FHostConsole Console(App, [this](const FString& Text)
			{ Output.Add(Text); });
		return Console.Execute(Line, OutError);
	}

	/** Runs one console command, which must succeed. */
	bool Run(const FString& Line)
	{
		FString Error;
		const bool bRan = TryRun(Line, Error);
		EXPECT_TRUE(bRan) << TCHAR_TO_UTF8(*Line) << ": " << TCHAR_TO_UTF8(*Error);
		return bRan;
	}
};
