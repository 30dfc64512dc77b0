// The host editor's console: commands that act as a user at the keyboard and mouse does, through the
// same input routing, and the scripts made of them ("HostEditor --script FILE").
#pragma once

#include "CoreMinimal.h"

#include <functional>

class FHostEditorApp;
class SWidget;

class HOSTEDITORAPP_API FHostConsole
{
public:
	typedef std::function<void(const FString&)> FOutput;

	FHostConsole(FHostEditorApp& InApp, FOutput InOutput);

	/**
	 * Splits a command line into words: blanks separate words, double quotes keep blanks in one, and
	 * inside quotes \" \\ \n \t are escapes. A line whose first word starts with '#' is a comment (no
	 * words). False, with why, for an unclosed quote or an unknown escape.
	 */
	static bool Tokenize(const FString& Line, TArray<FString>& OutWords, FString& OutError);

	/** A word written so that Tokenize reads it back as it is: in double quotes, with escapes. */
	static FString QuoteWord(const FString& Word);

	/** Runs one command line. False, with why, when it failed; the output goes to the output function. */
	bool Execute(const FString& Line, FString& OutError);

	/** Runs a script's lines in order, stopping at the first error, reported as "FILE:LINE: error: ...". Returns the exit status. */
	int32 RunScript(const FString& Filename);

	/** True once "quit" ran. */
	bool IsQuitRequested() const { return bQuitRequested; }
	/** True while a script runs: its "quit" quits as it always has, unsaved changes or not. */
	bool IsRunningScript() const { return bRunningScript; }

	/** The help text: every command with its arguments. */
	static FString GetHelp();

private:
	friend class FHostConsoleCommands;

	bool ExecuteWords(const TArray<FString>& Words, FString& OutError);
	TSharedPtr<SWidget> FindWidget(const TArray<FString>& SelectorWords, FString& OutError) const;
	void Settle();

	FHostEditorApp& App;
	FOutput Output;
	bool bQuitRequested = false;
	bool bRunningScript = false;
};
