#include "HostConsole.h"

#include "AssetFile.h"
#include "Async/TaskGraphInterfaces.h"
#include "HostConsoleCommands.h"
#include "HostEditorApp.h"
#include "WidgetSelector.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
	/** The script's bytes as they are in the file, nulls included. */
	std::string ReadScript(const FString& Filename, bool& bOutRead)
	{
		std::ifstream Stream(TCHAR_TO_UTF8(*Filename), std::ios::binary);
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		bOutRead = bool(Stream) || Stream.eof();
		return Contents.str();
	}
}

FHostConsole::FHostConsole(FHostEditorApp& InApp, FOutput InOutput)
	: App(InApp)
	, Output(MoveTemp(InOutput))
{
}

FString FHostConsole::GetHelp()
{
	FString Help = TEXT("Commands:\n");
	for (const FHostConsoleCommand& Command : GetHostConsoleCommands())
	{
		Help += FString::Printf(TEXT("  %s %s\n      %s\n"), Command.Name, Command.Arguments, *Command.Help);
	}
	Help += TEXT("A <selector> finds a widget: a word is the text it shows; type=<widget type>, text=, hint=<hint text>,\n"
				 "in=<window title or menu>, near=<text of the row or panel it is in> and index=<n> narrow the search.\n"
				 "Words with blanks go in double quotes; lines starting with # are comments.");
	return Help;
}

FString FHostConsole::QuoteWord(const FString& Word)
{
	return AssetFile::QuoteString(Word);
}

bool FHostConsole::Tokenize(const FString& Line, TArray<FString>& OutWords, FString& OutError)
{
	OutWords.Reset();
	int32 Position = 0;
	while (Position < Line.Len())
	{
		const TCHAR Character = Line[Position];
		if (Character == TEXT(' ') || Character == TEXT('\t') || Character == TEXT('\r') || Character == TEXT('\n'))
		{
			++Position;
			continue;
		}
		if (OutWords.Num() == 0 && Character == TEXT('#'))
		{
			return true;
		}
		// A word runs to the next blank outside quotes; quoted parts join the word (key="a b").
		FString Word;
		while (Position < Line.Len() && Line[Position] != TEXT(' ') && Line[Position] != TEXT('\t') && Line[Position] != TEXT('\r') && Line[Position] != TEXT('\n'))
		{
			if (Line[Position] != TEXT('"'))
			{
				Word += Line[Position++];
				continue;
			}
			FString Quoted;
			if (!AssetFile::ReadQuotedString(Line, Position, Quoted))
			{
				OutError = FString::Printf(TEXT("the quote opened at column %d is not closed"), Position + 1);
				return false;
			}
			Word += Quoted;
		}
		OutWords.Add(Word);
	}
	return true;
}

bool FHostConsole::Execute(const FString& Line, FString& OutError)
{
	TArray<FString> Words;
	if (!Tokenize(Line, Words, OutError))
	{
		return false;
	}
	if (Words.Num() == 0)
	{
		return true;
	}
	return ExecuteWords(Words, OutError);
}

int32 FHostConsole::RunScript(const FString& Filename)
{
	bool bRead = false;
	const std::string Bytes = ReadScript(Filename, bRead);
	if (!bRead)
	{
		Output(FString::Printf(TEXT("%s: error: the script cannot be read"), *Filename));
		return 2;
	}
	// A null would end the text where it stands and the lines after it would silently never run: the
	// lines before it run, and its own line is an error.
	const size_t Null = Bytes.find('\0');
	const size_t LastBreak = Null == std::string::npos ? std::string::npos : Bytes.rfind('\n', Null);
	const size_t LinesEnd = Null == std::string::npos ? Bytes.size() : LastBreak == std::string::npos ? 0
																									  : LastBreak + 1;
	const FString Script(UTF8_TO_TCHAR(Bytes.substr(0, LinesEnd).c_str()));
	TArray<FString> Lines;
	Script.ParseIntoArray(Lines, TEXT("\n"), false);
	TGuardValue<bool> InScript(bRunningScript, true);
	for (int32 Index = 0; Index < Lines.Num() && !bQuitRequested; ++Index)
	{
		FString Error;
		if (!Execute(Lines[Index], Error))
		{
			Output(FString::Printf(TEXT("%s:%d: error: %s"), *Filename, Index + 1, *Error));
			return 1;
		}
	}
	if (Null != std::string::npos && !bQuitRequested)
	{
		const int32 NullLine = 1 + int32(std::count(Bytes.begin(), Bytes.begin() + Null, '\n'));
		Output(FString::Printf(TEXT("%s:%d: error: the line holds a null character"), *Filename, NullLine));
		return 1;
	}
	return 0;
}

void FHostConsole::Settle()
{
	App.Tick();
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
}

TSharedPtr<SWidget> FHostConsole::FindWidget(const TArray<FString>& SelectorWords, FString& OutError) const
{
	FWidgetSelector Selector;
	return FWidgetSelector::Parse(SelectorWords, Selector, OutError) ? Selector.Find(OutError) : nullptr;
}

bool FHostConsole::ExecuteWords(const TArray<FString>& Words, FString& OutError)
{
	const FString& Name = Words[0];
	const FHostConsoleCommand* Command = FindHostConsoleCommand(Name);
	if (Command == nullptr)
	{
		OutError = FString::Printf(TEXT("unknown command \"%s\" (\"help\" lists the commands)"), *Name);
		return false;
	}
	TArray<FString> Arguments(Words);
	Arguments.RemoveAt(0);
	if (Arguments.Num() < Command->MinArguments || Arguments.Num() > Command->MaxArguments)
	{
		OutError = FString::Printf(TEXT("usage: %s %s"), Command->Name, Command->Arguments);
		return false;
	}
	if (!Command->Run(*this, *Command, Arguments, OutError))
	{
		return false;
	}
	Settle();
	return true;
}
