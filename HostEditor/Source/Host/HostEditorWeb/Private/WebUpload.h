// A model file chosen or dropped in the page, on its way into the editor: it arrives as "upload"
// actions of a few tens of KiB each, in order, is written under the uploads folder with a name made
// safe, and is handed to the editor's import once its last piece is in. Main thread only.
#pragma once

#include "CoreMinimal.h"

#include <cstdio>
#include <functional>
#include <string>

struct FWebUploadSettings
{
	/** Where uploaded files are kept (the import keeps their path); empty refuses uploads. */
	FString Directory;
	int64 MaxBytes = 64 * 1024 * 1024;
	/** Imports the file; false with why when it cannot. */
	std::function<bool(const FString& Filename, FString& OutError)> Import;
};

struct FWebUploadResult
{
	/** 200, or the status of the refusal. */
	int Status = 200;
	FString Error;
	/** True once the last piece was in and the file imported. */
	bool bImported = false;
};

class FWebUpload
{
public:
	~FWebUpload();

	void SetSettings(const FWebUploadSettings& InSettings) { Settings = InSettings; }

	/**
	 * Takes one piece: Offset is where it goes (0 starts the file again; anything but the bytes received so
	 * far is refused), Data is base64. The last piece imports the file. A refusal drops the partial file.
	 */
	FWebUploadResult Receive(const FString& Name, uint64 Offset, const std::string& Base64Data, bool bLast);

	/** A file name that stays in its folder: the last part of Name, letters, digits, '.', '_' and '-' only, no leading dot. */
	static FString MakeSafeFileName(const FString& Name);
	/** Strict base64 (padding optional at the end); false on any other character. */
	static bool DecodeBase64(const std::string& Text, std::string& OutBytes);

private:
	void Abandon();

	FWebUploadSettings Settings;
	FString CurrentName;
	FString CurrentPath;
	std::FILE* File = nullptr;
	uint64 Received = 0;
};
