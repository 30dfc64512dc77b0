// The host editor's global state for one test, set up and torn down around it.
#pragma once

#include "CoreMinimal.h"
#include "InputDriver.h"
#include "Widgets/SWindow.h"

#include <gtest/gtest.h>

/**
 * Starts the Slate application and, at the end, drops the main thread's queued tasks and shuts it
 * down, so that no window, menu, focus or task leaks from one test into the next.
 */
class FHostTestEnvironment
{
public:
	FHostTestEnvironment();
	~FHostTestEnvironment();
	FHostTestEnvironment(const FHostTestEnvironment&) = delete;
	FHostTestEnvironment& operator=(const FHostTestEnvironment&) = delete;

	/** Shows the widget in a new window: only widgets in an open window take focus and input. */
	TSharedRef<SWindow> AddWindow(const TSharedRef<SWidget>& Content);
	/** Runs the main thread's queued tasks (and those they queue), then one application frame. */
	void PumpMainThread();
};

/** A test with the host editor's environment and a user at the keyboard and mouse. */
class FHostEditorTest : public ::testing::Test
{
protected:
	FHostTestEnvironment Environment;
	FInputDriver Input;
};
