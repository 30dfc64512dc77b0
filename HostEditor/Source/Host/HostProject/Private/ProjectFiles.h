// The project's files on disk: paths, reading, and what a save leaves beside an asset file. Shared by
// the project's loading, saving, watching and recovery.
#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <string>

namespace ProjectFiles
{
	/** Package names of the project's assets start with it. */
	inline const TCHAR* const GamePrefix = TEXT("/Game/");
	/** The name a save gives its temporary file beside the asset file: ".<file>.saving-XXXXXX". */
	inline const char* const SaveTemporaryMark = ".saving-";

	std::filesystem::path ToPath(const FString& Path);
	FString FromPath(const std::filesystem::path& Path);
	bool IsSaveTemporary(const std::string& Name);
	FString ErrnoText(int Error);
	/** Strict UTF-8: what is read must be written back byte for byte. */
	bool IsValidUtf8(const std::string& Bytes);
	/** The file's bytes; false, with why, when it cannot be read or is too large for an asset file. */
	bool ReadFile(const std::filesystem::path& Path, std::string& OutBytes, FString& OutReason);
	/** A hash of the bytes that stays the same from run to run. */
	uint64 HashBytes(const std::string& Bytes);
	/**
	 * Whether a regular file is there and, if so, the hash of its bytes. False when that cannot be told
	 * (the file cannot be read, or something else than a file is there).
	 */
	bool ReadFileIfThere(const std::filesystem::path& Path, bool& bOutExists, uint64& OutHash);
}
