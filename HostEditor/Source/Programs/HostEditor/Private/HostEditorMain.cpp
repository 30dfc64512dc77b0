// The host editor: starts like the engine editor, opens a project, and serves its windows to a browser,
// or runs a console script against them.

#include "Async/TaskGraphInterfaces.h"
#include "CoreMinimal.h"
#include "HostConsole.h"
#include "HostEditorApp.h"
#include "HostEditorWebServer.h"
#include "HostProject.h"
#include "HostViewportFeed.h"
#include "SkeletonImporter.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
	void PrintLine(const FString& Line)
	{
		std::printf("%s\n", TCHAR_TO_UTF8(*Line));
		std::fflush(stdout);
	}

	int32 PrintUsage()
	{
		std::fprintf(stderr,
			"Usage: HostEditor [--project DIR] [--plugin FILE.uplugin] [--script FILE] [--exec COMMAND]... [--port N] [--no-browser-ui]\n"
			"                  [--import-time-limit SECONDS] [--import-memory-limit MIB]\n"
			"  --project DIR    the project to open (default: a working copy of the sample project, in Saved/)\n"
			"  --plugin FILE    the plug-in descriptor (default: VexorLiveLink.uplugin of this repository)\n"
			"  --script FILE    runs the console commands of FILE and exits; non-zero at the first error\n"
			"  --exec COMMAND   runs a console command at start-up, then goes on as usual (may be given more than once)\n"
			"  --port N         the port of the browser front end on 127.0.0.1 (default: any free port)\n"
			"  --no-browser-ui  the console on standard input only\n"
			"  --import-time-limit SECONDS  how long reading a model file to import may take (default 30; 0: no limit)\n"
			"  --import-memory-limit MIB    memory reading a model file may take beyond the editor's (default 1024; 0: no limit)\n");
		return 2;
	}

	volatile std::sig_atomic_t bTerminationRequested = 0;
	volatile std::sig_atomic_t TerminationSignal = 0;

	void HandleTerminationSignal(int Signal)
	{
		TerminationSignal = Signal;
		bTerminationRequested = 1;
		// A model file being read would otherwise hold the editor until its reader ends.
		FSkeletonImporter::InterruptReading();
	}

	/** A number of the option's kind, whole or not, from 0 up to Max; false for anything else. */
	bool ParseLimit(const std::string& Text, double Max, double& OutValue)
	{
		if (Text.empty() || Text.size() > 16 || Text.find_first_not_of("0123456789.") != std::string::npos || std::count(Text.begin(), Text.end(), '.') > 1 || Text == ".")
		{
			return false;
		}
		OutValue = std::stod(Text);
		return OutValue <= Max;
	}

	/** The repository holding the binaries: the folder above build/<preset>/Binaries with the plug-in descriptor. */
	std::filesystem::path FindRepositoryRoot()
	{
		std::error_code Error;
		std::filesystem::path Folder = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path();
		for (int32 Depth = 0; Depth < 6 && !Folder.empty(); ++Depth)
		{
			if (std::filesystem::exists(Folder / "VexorLiveLink.uplugin", Error))
			{
				return Folder;
			}
			Folder = Folder.parent_path();
		}
		return std::filesystem::current_path(Error);
	}

	FString ToString(const std::filesystem::path& Path)
	{
		return FString(UTF8_TO_TCHAR(Path.string().c_str()));
	}
}

int main(int argc, char** argv)
{
	const std::filesystem::path Root = FindRepositoryRoot();
	FHostEditorAppOptions Options;
	Options.PluginFile = ToString(Root / "VexorLiveLink.uplugin");
	Options.SampleProjectDirectory = ToString(Root / "HostEditor" / "Content" / "SampleProject");
	Options.WorkingCopyDirectory = ToString(Root / "Saved" / "SampleProject");
	FString ScriptFile;
	TArray<FString> StartupCommands;
	int32 Port = 0;
	bool bBrowserUi = true;
	for (int32 Index = 1; Index < argc; ++Index)
	{
		const std::string Argument(argv[Index]);
		const bool bHasValue = Index + 1 < argc;
		if (Argument == "--project" && bHasValue)
		{
			Options.ProjectDirectory = UTF8_TO_TCHAR(argv[++Index]);
		}
		else if (Argument == "--plugin" && bHasValue)
		{
			Options.PluginFile = UTF8_TO_TCHAR(argv[++Index]);
		}
		else if (Argument == "--script" && bHasValue)
		{
			ScriptFile = UTF8_TO_TCHAR(argv[++Index]);
		}
		else if (Argument == "--exec" && bHasValue)
		{
			StartupCommands.Add(UTF8_TO_TCHAR(argv[++Index]));
		}
		else if (Argument == "--port" && bHasValue)
		{
			const std::string Value(argv[++Index]);
			if (Value.empty() || Value.size() > 5 || Value.find_first_not_of("0123456789") != std::string::npos || std::stoi(Value) > 65535)
			{
				std::fprintf(stderr, "Error: --port takes a port number from 0 to 65535\n");
				return 2;
			}
			Port = std::stoi(Value);
		}
		else if ((Argument == "--import-time-limit" || Argument == "--import-memory-limit") && bHasValue)
		{
			const bool bTime = Argument == "--import-time-limit";
			double Value = 0.0;
			// A day, or a tebibyte: more is a typing slip, not a limit.
			if (!ParseLimit(argv[++Index], bTime ? 86400.0 : 1048576.0, Value))
			{
				std::fprintf(stderr, "Error: %s takes %s\n", Argument.c_str(), bTime ? "seconds from 0 to 86400 (0: no limit)" : "mebibytes from 0 to 1048576 (0: no limit)");
				return 2;
			}
			if (bTime)
			{
				Options.ImportLimits.TimeLimitSeconds = Value;
			}
			else
			{
				Options.ImportLimits.MemoryLimitBytes = int64(Value * 1024.0 * 1024.0);
			}
		}
		else if (Argument == "--no-browser-ui")
		{
			bBrowserUi = false;
		}
		else
		{
			return PrintUsage();
		}
	}
	Options.bVerbose = ScriptFile.IsEmpty();

	FHostEditorApp App;
	FString Error;
	if (!App.Startup(Options, Error))
	{
		std::fprintf(stderr, "Error: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	FHostConsole Console(App, &PrintLine);
	for (const FString& Command : StartupCommands)
	{
		FString CommandError;
		if (!Console.Execute(Command, CommandError))
		{
			std::fprintf(stderr, "Error: --exec %s: %s\n", TCHAR_TO_UTF8(*Command), TCHAR_TO_UTF8(*CommandError));
			App.Shutdown();
			return 1;
		}
	}

	if (!ScriptFile.IsEmpty())
	{
		const int32 Status = Console.RunScript(ScriptFile);
		App.Shutdown();
		return Status;
	}

	std::signal(SIGINT, &HandleTerminationSignal);
	std::signal(SIGTERM, &HandleTerminationSignal);

	FHostEditorWebServer Server;
	if (bBrowserUi)
	{
		FHostEditorWebServerSettings Settings;
		Settings.Port = Port;
		Settings.StaticFilesDir = ToString(Root / "HostEditor" / "Web" / "dist");
		Settings.WindowOrder = FHostEditorApp::GetWindowTitles();
		// The page's arrangement of the windows belongs to the project, beside its other saved state.
		const std::filesystem::path LayoutFile = std::filesystem::path(TCHAR_TO_UTF8(*App.GetProject().GetDirectory())) / "Saved" / "HostEditorLayout.json";
		Settings.LoadPageLayout = [LayoutFile]()
		{
			std::ifstream In(LayoutFile);
			return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
		};
		Settings.SavePageLayout = [LayoutFile](const std::string& LayoutJson)
		{
			std::error_code Error;
			std::filesystem::create_directories(LayoutFile.parent_path(), Error);
			const std::filesystem::path Partial = LayoutFile.string() + ".partial";
			{
				std::ofstream Out(Partial, std::ios::trunc);
				Out << LayoutJson;
				if (!Out.good())
				{
					return false;
				}
			}
			std::filesystem::rename(Partial, LayoutFile, Error);
			return !Error;
		};
		Settings.UploadDirectory = App.GetProject().GetDirectory() / TEXT("Saved") / TEXT("Uploads");
		Settings.ImportUploadedFile = [&App](const FString& Filename, FString& OutError)
		{ return App.ImportSkeleton(Filename, FString(), OutError) != nullptr; };
		std::shared_ptr<FHostViewportFeed> ViewportFeed = App.GetViewportFeed();
		FHostEditorWebEventStream Poses;
		Poses.Path = TEXT("/api/viewport/poses");
		Poses.WaitForEvents = [ViewportFeed](uint64& Cursor, double Timeout, std::vector<std::pair<std::string, std::string>>& Events)
		{ return ViewportFeed->WaitForMessages(Cursor, Timeout, Events); };
		Settings.EventStreams.Add(Poses);
		FText StartError;
		if (!Server.Start(Settings, StartError))
		{
			std::fprintf(stderr, "Error: the browser front end could not start: %s\n", TCHAR_TO_UTF8(*StartError.ToString()));
			App.Shutdown();
			return 1;
		}
		PrintLine(FString::Printf(TEXT("Editor UI: %s"), *Server.GetUrl()));
	}
	PrintLine(TEXT("Console ready: type \"help\" for the commands."));

	// The console reads on its own thread and hands each line to the main thread, as the web server does.
	std::thread ConsoleThread([&Console, &App, bBrowserUi]()
		{
		std::string Line;
		while (std::getline(std::cin, Line))
		{
			const FString Command(UTF8_TO_TCHAR(Line.c_str()));
			FTaskGraphInterface::Get().QueueTask(ENamedThreads::GameThread, [&Console, Command]() {
				FString CommandError;
				if (!Console.Execute(Command, CommandError))
				{
					PrintLine(FString::Printf(TEXT("error: %s"), *CommandError));
				}
			});
		}
		// Without the browser the console is the only way in: its end is the editor's.
		if (!bBrowserUi)
		{
			FTaskGraphInterface::Get().QueueTask(ENamedThreads::GameThread, [&App]() {
				const FString Kept = App.KeepUnsavedWork(TEXT("the end of the console's input"));
				if (!Kept.IsEmpty())
				{
					PrintLine(Kept);
				}
				RequestEngineExit(TEXT("end of the console input"));
			});
		} });
	ConsoleThread.detach();

	// A first Ctrl+C with unsaved changes asks; a second one, or SIGTERM (sent by programs that expect
	// the editor to end, and follow up with SIGKILL), quits and keeps recovery copies of the changes.
	bool bAskedOnInterrupt = false;
	while (!IsEngineExitRequested())
	{
		FTaskGraphInterface::Get().WaitForQueuedTasks(ENamedThreads::GameThread, App.GetWantedFrameInterval());
		if (bTerminationRequested)
		{
			bTerminationRequested = 0;
			const bool bInterrupt = TerminationSignal == SIGINT;
			FString Refusal;
			if (App.CanQuit(Refusal))
			{
				RequestEngineExit(TEXT("terminated"));
				break;
			}
			if (bInterrupt && !bAskedOnInterrupt)
			{
				bAskedOnInterrupt = true;
				// Kept at once all the same: what stops the editor next may leave no time to.
				App.KeepUnsavedWork(TEXT("Ctrl+C"), false);
				PrintLine(FString::Printf(TEXT("Ctrl+C: %s; or press Ctrl+C again to quit, keeping them as recovery copies for the next start."), *Refusal));
				continue;
			}
			PrintLine(App.KeepUnsavedWork(bInterrupt ? TEXT("Ctrl+C") : TEXT("SIGTERM")));
			RequestEngineExit(TEXT("terminated"));
			break;
		}
		App.Tick();
	}
	Server.Stop();
	App.Shutdown();
	PrintLine(TEXT("Modules shut down."));
	// The console thread may still wait on standard input; the process ends without it.
	std::fflush(stdout);
	_exit(0);
}
