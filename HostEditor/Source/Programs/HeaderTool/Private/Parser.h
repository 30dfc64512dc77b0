// Reads the reflection markup of one header the way the engine's header tool does.
#pragma once

#include "Lexer.h"
#include "Model.h"

#include <stdexcept>
#include <string>

namespace HeaderTool
{
	/** Malformed markup, reported as "file:line: error: message". */
	struct FParseError : std::runtime_error
	{
		FParseError(int InLine, const std::string& Message)
			: std::runtime_error(Message)
			, Line(InLine)
		{
		}
		int Line;
	};

	/** Fills Out from the header at Path; throws FParseError on malformed markup. */
	void ParseHeader(const std::string& Path, const std::string& Source, FHeader& Out);
}
