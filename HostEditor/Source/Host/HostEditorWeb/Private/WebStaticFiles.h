// The front end's built files, served from one folder: a request names a file inside it and nothing
// else, neither through ".." nor through a symbolic link that points out of it.
#pragma once

#include "WebHttpMessages.h"

#include <string>

class FWebStaticFiles
{
public:
	/** False when Folder is not a folder. */
	bool SetFolder(const std::string& Folder);
	bool IsSet() const { return !Root.empty(); }

	/** The file for a GET of Path ("/" is index.html): 200 with its type, or 404. */
	FWebResponse Read(const std::string& Path) const;

	/** Largest file served; the front end's files are far smaller. */
	static constexpr size_t MaxFileBytes = 32 * 1024 * 1024;

private:
	/** The folder with every link in its name resolved. */
	std::string Root;
};
