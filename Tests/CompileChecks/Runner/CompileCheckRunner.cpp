// Runs one negative compile check: a snippet compiled with the exact compile command of a plug-in module,
// once in its wrong form (WRONG=1) and once corrected (WRONG=0).
//
// Usage: CompileCheckRunner <compile_commands.json> <intermediate folder> <engine line> <check file> Wrong|Right
//
// The check file starts with a comment header:
//   // Module: <plug-in module whose compile command the check uses>
//   // Fails in: 4.27 | 5.1 | both
//   // Error: <ECMAScript regular expression the compiler's output must match where it fails>
// The wrong form must fail with a matching error in the engine lines it names and compile in the others;
// the corrected form must compile in every line. The module's compile command is the one the build uses
// for its unity file, <intermediate folder>/<Module>/Module.<Module>.cpp.
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	struct FCheckHeader
	{
		std::string Module;
		std::string FailsIn;
		std::string Error;
	};

	[[noreturn]] void Fail(const std::string& Message)
	{
		std::cerr << "error: " << Message << "\n";
		std::exit(1);
	}

	std::string ReadFile(const std::string& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		if (!Stream)
		{
			Fail("cannot read " + Path);
		}
		std::ostringstream Text;
		Text << Stream.rdbuf();
		return Text.str();
	}

	std::string Trim(const std::string& Text)
	{
		const size_t First = Text.find_first_not_of(" \t\r");
		if (First == std::string::npos)
		{
			return std::string();
		}
		const size_t Last = Text.find_last_not_of(" \t\r");
		return Text.substr(First, Last - First + 1);
	}

	// Reads the header from the comment lines that open the file.
	FCheckHeader ReadHeader(const std::string& Path, const std::string& Text)
	{
		FCheckHeader Header;
		std::istringstream Lines(Text);
		std::string Line;
		while (std::getline(Lines, Line))
		{
			const std::string Trimmed = Trim(Line);
			if (Trimmed.empty())
			{
				continue;
			}
			if (Trimmed.rfind("//", 0) != 0)
			{
				break;
			}
			const std::string Comment = Trim(Trimmed.substr(2));
			const auto Field = [&Comment](const char* Name, std::string& Value)
			{
				const std::string Prefix = std::string(Name) + ":";
				if (Comment.rfind(Prefix, 0) == 0)
				{
					Value = Trim(Comment.substr(Prefix.size()));
				}
			};
			Field("Module", Header.Module);
			Field("Fails in", Header.FailsIn);
			Field("Error", Header.Error);
		}
		if (Header.Module.empty())
		{
			Fail(Path + ": the header names no module (// Module: <plug-in module>)");
		}
		if (Header.FailsIn != "4.27" && Header.FailsIn != "5.1" && Header.FailsIn != "both")
		{
			Fail(Path + ": '// Fails in:' must be 4.27, 5.1 or both, not '" + Header.FailsIn + "'");
		}
		if (Header.Error.empty())
		{
			Fail(Path + ": the header gives no error to expect (// Error: <regular expression>)");
		}
		if (Text.find("#if WRONG") == std::string::npos)
		{
			Fail(Path + ": the wrong form is not under #if WRONG");
		}
		return Header;
	}

	std::string QuoteForShell(const std::string& Word)
	{
		std::string Quoted = "'";
		for (const char Character : Word)
		{
			if (Character == '\'')
			{
				Quoted += "'\\''";
			}
			else
			{
				Quoted += Character;
			}
		}
		return Quoted + "'";
	}

	// The module's compile command without its output, its dependency file and its source: the compiler, the
	// definitions, include folders and options, as shell words.
	struct FModuleCommand
	{
		std::string Directory;
		std::string Words;
	};

	FModuleCommand FindModuleCommand(const std::string& CompileCommandsPath, const std::string& ModelSource)
	{
		const nlohmann::json Commands = nlohmann::json::parse(ReadFile(CompileCommandsPath), nullptr, false);
		if (!Commands.is_array())
		{
			Fail(CompileCommandsPath + " is not a list of compile commands");
		}
		for (const nlohmann::json& Entry : Commands)
		{
			if (!Entry.is_object() || Entry.value("file", "") != ModelSource || !Entry.contains("command"))
			{
				continue;
			}
			std::istringstream Stream(Entry["command"].get<std::string>());
			std::vector<std::string> Words;
			std::string Word;
			while (Stream >> Word)
			{
				Words.push_back(Word);
			}
			FModuleCommand Command;
			Command.Directory = Entry.value("directory", ".");
			for (size_t Index = 0; Index < Words.size(); ++Index)
			{
				const std::string& Current = Words[Index];
				if (Index == 0 && Current.find("ccache") != std::string::npos)
				{
					continue;
				}
				if (Current == "-o" || Current == "-c" || Current == "-MT" || Current == "-MF" || Current == "-MQ")
				{
					++Index;
					continue;
				}
				if (Current == "-MD" || Current == "-MMD")
				{
					continue;
				}
				Command.Words += Current + " ";
			}
			return Command;
		}
		Fail("no compile command for " + ModelSource + " in " + CompileCommandsPath +
			 " (is the module a plug-in module of the .uplugin?)");
	}

	struct FRun
	{
		int Status = -1;
		std::string Output;
	};

	FRun Run(const std::string& Command)
	{
		FRun Result;
		FILE* Pipe = popen((Command + " 2>&1").c_str(), "r");
		if (Pipe == nullptr)
		{
			Fail("cannot start the compiler");
		}
		char Buffer[4096];
		size_t Read = 0;
		while ((Read = fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0)
		{
			Result.Output.append(Buffer, Read);
		}
		const int Status = pclose(Pipe);
		Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : 128;
		return Result;
	}
}

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 6)
	{
		Fail("usage: CompileCheckRunner <compile_commands.json> <intermediate folder> <engine line> <check file> "
			 "Wrong|Right");
	}
	const std::string CompileCommands = Arguments[1];
	const std::string Intermediate = std::filesystem::absolute(Arguments[2]).lexically_normal().string();
	const std::string EngineLine = Arguments[3];
	const std::string CheckPath = std::filesystem::absolute(Arguments[4]).lexically_normal().string();
	const std::string Form = Arguments[5];
	if (Form != "Wrong" && Form != "Right")
	{
		Fail("the form must be Wrong or Right, not " + Form);
	}

	const FCheckHeader Header = ReadHeader(CheckPath, ReadFile(CheckPath));
	std::regex Expected;
	try
	{
		Expected = std::regex(Header.Error, std::regex::ECMAScript);
	}
	catch (const std::regex_error& Error)
	{
		Fail(CheckPath + ": the expected error is no valid regular expression: " + Error.what());
	}

	const bool bWrong = Form == "Wrong";
	const bool bMustFail = bWrong && (Header.FailsIn == "both" || Header.FailsIn == EngineLine);
	const FModuleCommand Module = FindModuleCommand(
		CompileCommands, Intermediate + "/" + Header.Module + "/Module." + Header.Module + ".cpp");
	const std::string Command = "cd " + QuoteForShell(Module.Directory) + " && " + Module.Words +
								"-fsyntax-only -DWRONG=" + (bWrong ? "1 " : "0 ") + QuoteForShell(CheckPath);
	const FRun Result = Run(Command);

	std::cout << "engine line " << EngineLine << ", module " << Header.Module << ", " << (bWrong ? "wrong" : "corrected")
			  << " form: " << (bMustFail ? "must fail with /" + Header.Error + "/" : std::string("must compile")) << "\n";
	if (bMustFail)
	{
		if (Result.Status == 0)
		{
			std::cout << "FAILED: it compiled\n"
					  << Command << "\n";
			return 1;
		}
		if (!std::regex_search(Result.Output, Expected))
		{
			std::cout << "FAILED: it failed, but with no matching error:\n"
					  << Result.Output << "\n"
					  << Command << "\n";
			return 1;
		}
		std::cout << "ok: failed as expected\n";
		return 0;
	}
	if (Result.Status != 0)
	{
		std::cout << "FAILED: it does not compile:\n"
				  << Result.Output << "\n"
				  << Command << "\n";
		return 1;
	}
	std::cout << "ok: compiled\n";
	return 0;
}
