/*
 * Lets Assimp read only the model file and the regular files whose real path lies under the
 * model's real folder, and refuses every directory change, creation and deletion. Exists and Open
 * both go through Resolve, so a file that is reported present can also be opened.
 */
#include "ModelFolderIOSystem.h"

#include <cstring>
#include <system_error>

FModelFolderIOSystem::FModelFolderIOSystem(const std::filesystem::path& InModelFile)
{
	std::error_code ErrorCode;
	// On failure canonical returns an empty path, and Resolve then refuses every file.
	ModelFile = std::filesystem::canonical(InModelFile, ErrorCode);
	// Companion files sit beside the path the user chose, which is where Assimp looks for them.
	Folder = std::filesystem::canonical(std::filesystem::absolute(InModelFile, ErrorCode).parent_path(), ErrorCode);
}

bool FModelFolderIOSystem::Exists(const char* Path) const
{
	std::filesystem::path Resolved;
	return Resolve(Path, Resolved);
}

Assimp::IOStream* FModelFolderIOSystem::Open(const char* Path, const char* Mode)
{
	// A null mode, or any mode that writes, appends or updates, is refused.
	const bool bReadOnly = Mode && !std::strpbrk(Mode, "wa+");
	std::filesystem::path Resolved;
	// Open the path that was checked rather than the one written.
	return bReadOnly && Resolve(Path, Resolved) ? DefaultIOSystem::Open(Resolved.c_str(), Mode) : nullptr;
}

bool FModelFolderIOSystem::CreateDirectory(const std::string& Path)
{
	return false;
}

bool FModelFolderIOSystem::ChangeDirectory(const std::string& Path)
{
	return false;
}

bool FModelFolderIOSystem::DeleteFile(const std::string& File)
{
	return false;
}

bool FModelFolderIOSystem::Resolve(const char* Path, std::filesystem::path& Resolved) const
{
	if (!Path || ModelFile.empty() || Folder.empty())
	{
		return false;
	}
	std::error_code ErrorCode;
	Resolved = std::filesystem::canonical(Path, ErrorCode);
	if (ErrorCode || !std::filesystem::is_regular_file(Resolved, ErrorCode))
	{
		return false;
	}
	if (Resolved == ModelFile)
	{
		return true;
	}
	const std::filesystem::path Relative = Resolved.lexically_relative(Folder);
	// canonical has already followed links, so a link inside the folder that points out of it
	// gives a relative path starting with ".." and is refused.
	return !Relative.empty() && *Relative.begin() != "..";
}
