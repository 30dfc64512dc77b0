// The console's commands: one row each, with the handler that runs it.
#pragma once

#include "CoreMinimal.h"

class FHostConsole;

struct FHostConsoleCommand
{
	const TCHAR* Name;
	const TCHAR* Arguments;
	FString Help;
	int32 MinArguments;
	int32 MaxArguments;
	/** Runs the command with its arguments (the command's name not among them); false, with why, when it failed. */
	bool (*Run)(FHostConsole& Console, const FHostConsoleCommand& Command, const TArray<FString>& Arguments, FString& OutError);
};

/** Every command, in the order "help" lists them. */
const TArray<FHostConsoleCommand>& GetHostConsoleCommands();

/** The command of that name (letter case counts), or null. */
const FHostConsoleCommand* FindHostConsoleCommand(const FString& Name);
