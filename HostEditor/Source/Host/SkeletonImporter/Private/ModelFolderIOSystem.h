// File access for Assimp while it reads one model file.
#pragma once

#include <assimp/DefaultIOSystem.h>

#include <filesystem>
#include <string>

/**
 * Opens, for reading only, the model file and regular files inside its folder. Formats name
 * companion files (a glTF's buffers, an OBJ's materials) by paths written in the file, so a file
 * could otherwise have the editor read any file of the machine, or block on a device or a pipe.
 */
class FModelFolderIOSystem : public Assimp::DefaultIOSystem
{
public:
	explicit FModelFolderIOSystem(const std::filesystem::path& ModelFile);

	bool Exists(const char* Path) const override;
	Assimp::IOStream* Open(const char* Path, const char* Mode = "rb") override;
	bool CreateDirectory(const std::string& Path) override;
	bool ChangeDirectory(const std::string& Path) override;
	bool DeleteFile(const std::string& File) override;

private:
	/** The real path of a regular file that may be read, or false. */
	bool Resolve(const char* Path, std::filesystem::path& Resolved) const;

	std::filesystem::path ModelFile;
	std::filesystem::path Folder;
};
