/*
 * Serves files from one folder that SetFolder resolves once. Read checks the form of the request
 * path and refuses any ".", ".." or empty name. It then resolves the whole path with realpath. The
 * file is served only if the result still lies under the root, is a regular file, and is no larger
 * than MaxFileBytes.
 */
#include "WebStaticFiles.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	const char* ContentTypeOf(const std::string& Path)
	{
		struct FType
		{
			const char* Extension;
			const char* ContentType;
		};
		static const FType Types[] = {
			{ ".html", "text/html; charset=utf-8" },
			{ ".js", "text/javascript; charset=utf-8" },
			{ ".mjs", "text/javascript; charset=utf-8" },
			{ ".css", "text/css; charset=utf-8" },
			{ ".json", "application/json; charset=utf-8" },
			{ ".map", "application/json; charset=utf-8" },
			{ ".svg", "image/svg+xml" },
			{ ".png", "image/png" },
			{ ".ico", "image/x-icon" },
			{ ".wasm", "application/wasm" },
			{ ".txt", "text/plain; charset=utf-8" },
		};
		for (const FType& Type : Types)
		{
			const std::string Extension(Type.Extension);
			// The extension is matched as a suffix, and the name must be longer than it, so a file
			// named just ".css" gets the default type. The first entry that fits wins.
			if (Path.size() > Extension.size() && Path.compare(Path.size() - Extension.size(), Extension.size(), Extension) == 0)
			{
				return Type.ContentType;
			}
		}
		return "application/octet-stream";
	}

	FWebResponse NotFound()
	{
		FWebResponse Response;
		Response.Status = 404;
		Response.Body = "{\"error\":\"Not found.\"}";
		return Response;
	}

	bool Resolve(const std::string& Path, std::string& OutResolved)
	{
		char Buffer[PATH_MAX];
		// realpath fails for a path that does not exist, so a missing file is also a 404.
		if (::realpath(Path.c_str(), Buffer) == nullptr)
		{
			return false;
		}
		OutResolved = Buffer;
		return true;
	}
}

bool FWebStaticFiles::SetFolder(const std::string& Folder)
{
	struct stat Status;
	std::string Resolved;
	if (!Resolve(Folder, Resolved) || ::stat(Resolved.c_str(), &Status) != 0 || !S_ISDIR(Status.st_mode))
	{
		return false;
	}
	Root = Resolved;
	return true;
}

FWebResponse FWebStaticFiles::Read(const std::string& Path) const
{
	// Nothing is served before SetFolder succeeds. A request path must start with '/' and may hold
	// no NUL or backslash.
	if (Root.empty() || Path.empty() || Path[0] != '/' || Path.find('\0') != std::string::npos || Path.find('\\') != std::string::npos)
	{
		return NotFound();
	}
	std::string Relative = Path == "/" ? std::string("/index.html") : Path;
	// Every name on the way is a plain one: no "..", ".", or empty names.
	for (size_t Start = 1; Start <= Relative.size();)
	{
		size_t End = Relative.find('/', Start);
		if (End == std::string::npos)
		{
			End = Relative.size();
		}
		// For example, "/a/" yields "a" and then an empty name after the last slash, so a trailing
		// slash is refused, and so is "//a".
		const std::string Name = Relative.substr(Start, End - Start);
		if (Name.empty() || Name == "." || Name == "..")
		{
			return NotFound();
		}
		Start = End + 1;
	}
	// A link inside the folder may point anywhere; only where it leads counts, and that must be inside.
	std::string Resolved;
	// The prefix includes the slash, so a root of /srv/web does not admit /srv/web2/x. The root
	// itself, being a folder, is refused too.
	if (!Resolve(Root + Relative, Resolved) || Resolved.compare(0, Root.size() + 1, Root + "/") != 0)
	{
		return NotFound();
	}
	// O_NOFOLLOW makes open fail if the last name is a link at the moment it is opened.
	const int File = ::open(Resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
	if (File < 0)
	{
		return NotFound();
	}
	struct stat Status;
	FWebResponse Response;
	// Folders, devices and files over the size limit are all answered as not found.
	if (::fstat(File, &Status) != 0 || !S_ISREG(Status.st_mode) || size_t(Status.st_size) > MaxFileBytes)
	{
		::close(File);
		return NotFound();
	}
	Response.Body.resize(size_t(Status.st_size));
	size_t Filled = 0;
	while (Filled < Response.Body.size())
	{
		const ssize_t Read = ::read(File, &Response.Body[Filled], Response.Body.size() - Filled);
		if (Read <= 0)
		{
			break;
		}
		Filled += size_t(Read);
	}
	::close(File);
	// The body is cut to the bytes actually read.
	Response.Body.resize(Filled);
	// The type follows the resolved name, so a link is typed by its target's extension.
	Response.ContentType = ContentTypeOf(Resolved);
	return Response;
}
