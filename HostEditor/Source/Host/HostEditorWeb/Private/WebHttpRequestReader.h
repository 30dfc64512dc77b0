// One HTTP/1.1 request read from a connection's bytes as they arrive: the head within a size and line
// cap, then a body framed by Content-Length or chunked, never held beyond its limit. Nothing is kept of
// a request that breaks a limit but the status that says so.
#pragma once

#include "WebHttpMessages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FWebHttpLimits
{
	/** The request line and the header lines together; also the bound on a chunked body's trailer. */
	size_t MaxHeadBytes = 16 * 1024;
	/** Header lines after the request line; also the bound on trailer lines. */
	size_t MaxHeaderCount = 64;
};

class FWebHttpRequestReader
{
public:
	enum class EState
	{
		/** Waiting for the rest of the request line and headers. */
		Head,
		/** The head is in: the owner calls BeginBody with the most body this request may have. */
		HeadComplete,
		Body,
		Complete,
		/** Broken or over a limit: GetErrorStatus says how; the connection cannot be read further. */
		Failed,
	};

	explicit FWebHttpRequestReader(const FWebHttpLimits& InLimits = FWebHttpLimits());

	/** Takes bytes until the request's head or the request is complete, or it fails; returns how many it took. */
	size_t Feed(const char* Data, size_t Size);

	/**
	 * After HeadComplete: the body may hold at most MaxBodyBytes, however it is framed. A declared length
	 * above it fails at once (413); a chunked body fails as soon as its chunks would pass it.
	 */
	void BeginBody(int64_t MaxBodyBytes);

	/** Whether a body is still to come (a declared length or chunks), once the head is in. */
	bool ExpectsBody() const;

	EState GetState() const { return State; }
	bool HasStarted() const { return bStarted; }
	FWebHttpRequest& GetRequest() { return Request; }
	int GetErrorStatus() const { return ErrorStatus; }
	const std::string& GetErrorMessage() const { return ErrorMessage; }

	/** For the next request on the same connection. */
	void Reset();

private:
	enum class EBodyFraming
	{
		None,
		Length,
		Chunked,
	};
	enum class EChunkState
	{
		SizeLine,
		Data,
		DataEnd,
		Trailer,
	};

	size_t FeedHead(const char* Data, size_t Size);
	size_t FeedBody(const char* Data, size_t Size);
	size_t FeedChunked(const char* Data, size_t Size);
	bool ParseHead();
	bool ParseRequestLine(const std::string& Line);
	bool ParseHeaderLine(const std::string& Line);
	bool ChooseFraming();
	/** Appends Data up to the end of a line to Line; true when the line ended (its end not included). */
	bool TakeLine(const char* Data, size_t Size, size_t& InOutTaken, std::string& Line, size_t MaxLineBytes, bool& bOutTooLong);
	void Fail(int Status, const char* Message);

	FWebHttpLimits Limits;
	EState State = EState::Head;
	bool bStarted = false;
	FWebHttpRequest Request;
	std::string HeadBuffer;
	size_t HeadLineStart = 0;
	size_t HeadLines = 0;
	size_t LeadingBytes = 0;
	EBodyFraming Framing = EBodyFraming::None;
	uint64_t DeclaredLength = 0;
	int64_t MaxBody = 0;
	EChunkState ChunkState = EChunkState::SizeLine;
	std::string ChunkLine;
	uint64_t ChunkRemaining = 0;
	size_t TrailerBytes = 0;
	size_t TrailerLines = 0;
	int ErrorStatus = 0;
	std::string ErrorMessage;
};
