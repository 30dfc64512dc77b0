// HeaderTool --module <Module> [--editor-only] --output <GenDir> <headers...>
// Writes <Stem>.generated.h and <Stem>.gen.cpp for each header, and <Module>.init.gen.cpp once.
// Files are only written when their content changes, so that builds stay incremental.
#include "CodeGen.h"
#include "Parser.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	bool ReadFile(const std::string& Path, std::string& Out)
	{
		std::ifstream Stream(Path, std::ios::binary);
		if (!Stream)
		{
			return false;
		}
		std::ostringstream Buffer;
		Buffer << Stream.rdbuf();
		Out = Buffer.str();
		return true;
	}

	bool WriteIfChanged(const std::string& Path, const std::string& Content)
	{
		std::string Existing;
		if (ReadFile(Path, Existing) && Existing == Content)
		{
			return true;
		}
		const std::string Temporary = Path + ".tmp";
		{
			std::ofstream Stream(Temporary, std::ios::binary | std::ios::trunc);
			if (!Stream || !(Stream << Content) || !Stream.flush())
			{
				return false;
			}
		}
		std::error_code Error;
		std::filesystem::rename(Temporary, Path, Error);
		return !Error;
	}

	int Usage()
	{
		std::cerr << "usage: HeaderTool --module <Module> [--editor-only] --output <GenDir> <headers...>\n";
		return 2;
	}
}

int main(int ArgCount, char** Args)
{
	std::string ModuleName;
	std::string OutputDir;
	bool bEditorOnly = false;
	std::vector<std::string> Headers;
	for (int Index = 1; Index < ArgCount; ++Index)
	{
		const std::string Arg = Args[Index];
		if (Arg == "--module" && Index + 1 < ArgCount)
		{
			ModuleName = Args[++Index];
		}
		else if (Arg == "--editor-only")
		{
			bEditorOnly = true;
		}
		else if (Arg == "--output" && Index + 1 < ArgCount)
		{
			OutputDir = Args[++Index];
		}
		else if (Arg.rfind("--", 0) == 0)
		{
			return Usage();
		}
		else
		{
			Headers.push_back(Arg);
		}
	}
	if (ModuleName.empty() || OutputDir.empty())
	{
		return Usage();
	}
	std::error_code Error;
	std::filesystem::create_directories(OutputDir, Error);
	if (Error)
	{
		std::cerr << OutputDir << ": error: cannot create the output folder: " << Error.message() << "\n";
		return 1;
	}

	bool bFailed = false;
	std::map<std::string, std::string> Stems;
	for (const std::string& Path : Headers)
	{
		std::string Source;
		if (!ReadFile(Path, Source))
		{
			std::cerr << Path << ": error: cannot read the header\n";
			bFailed = true;
			continue;
		}
		HeaderTool::FHeader Header;
		try
		{
			HeaderTool::ParseHeader(Path, Source, Header);
		}
		catch (const HeaderTool::FParseError& ParseError)
		{
			std::cerr << Path << ":" << ParseError.Line << ": error: " << ParseError.what() << "\n";
			bFailed = true;
			continue;
		}
		auto Inserted = Stems.emplace(Header.Stem, Path);
		if (!Inserted.second)
		{
			std::cerr << Path << ":1: error: another header of module " << ModuleName << " has the same name: " << Inserted.first->second << "\n";
			bFailed = true;
			continue;
		}
		const std::string Base = OutputDir + "/" + Header.Stem;
		if (!WriteIfChanged(Base + ".generated.h", HeaderTool::GenerateHeader(ModuleName, Header)) || !WriteIfChanged(Base + ".gen.cpp", HeaderTool::GenerateSource(ModuleName, Header)))
		{
			std::cerr << Base << ": error: cannot write the generated files\n";
			bFailed = true;
		}
	}
	if (!WriteIfChanged(OutputDir + "/" + ModuleName + ".init.gen.cpp", HeaderTool::GenerateModuleInit(ModuleName, bEditorOnly)))
	{
		std::cerr << OutputDir << ": error: cannot write " << ModuleName << ".init.gen.cpp\n";
		bFailed = true;
	}
	return bFailed ? 1 : 0;
}
