// A request to the browser front end's server and the answer to it, as the host's handlers see them.
#pragma once

#include "HAL/Platform.h"

#include <string>
#include <utility>
#include <vector>

/**
 * With its character set named, JSON goes out uncompressed: the page is on this machine, and
 * compressing a long list's state for every keystroke once took far longer than sending it.
 */
constexpr const char* WebJsonContentType = "application/json; charset=utf-8";

struct HOSTEDITORWEB_API FWebHttpRequest
{
	std::string Method;
	/** As sent: the path and the query. */
	std::string Target;
	/** The target's path, percent-decoded. */
	std::string Path;
	/** The target's query after '?', as sent. */
	std::string Query;
	/** 0 for HTTP/1.0, 1 for HTTP/1.1. */
	int MinorVersion = 1;
	/** Names in lower case, values without surrounding white space, in the order sent. */
	std::vector<std::pair<std::string, std::string>> Headers;
	std::string Body;

	/** The value of the header (a lower-case name); null when it was not sent. */
	const std::string* FindHeader(const char* LowerCaseName) const;
	/** The percent-decoded value of a query parameter; false when absent or not decodable. */
	bool FindQueryParameter(const char* Name, std::string& OutValue) const;
	/** Whether the connection may carry another request after the answer to this one. */
	bool WantsKeepAlive() const;
};

struct FWebResponse
{
	int Status = 200;
	std::string Body;
	std::string ContentType = WebJsonContentType;
};
