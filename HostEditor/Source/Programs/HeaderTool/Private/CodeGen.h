// Writes the generated header and registration source of a parsed header.
#pragma once

#include "Model.h"

#include <string>

namespace HeaderTool
{
	/** The file's id: CURRENT_FILE_ID, and the first part of every body macro name. */
	std::string MakeFileId(const std::string& ModuleName, const FHeader& Header);

	std::string GenerateHeader(const std::string& ModuleName, const FHeader& Header);
	std::string GenerateSource(const std::string& ModuleName, const FHeader& Header);
	/** The module's package constructor, shared by the module's generated sources. */
	/** bEditorOnly: the module is an editor module, whose package the engine marks editor-only. */
	std::string GenerateModuleInit(const std::string& ModuleName, bool bEditorOnly);
}
