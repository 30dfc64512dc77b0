/*
 * Reads an HTTP/1.0 or HTTP/1.1 request from bytes as they arrive, and refuses anything malformed
 * or ambiguous with a status and a message. Feed passes bytes on according to State. FeedHead
 * collects lines until a blank one; ParseHead then splits them, checks the request line and each
 * header, and ChooseFraming decides how the body is delimited, leaving HeadComplete. The caller
 * must then call BeginBody with its size limit, after which Feed goes to FeedBody, by declared
 * length or by chunks, until Complete. Each refusal goes through Fail, which sets Failed and frees
 * the buffered data.
 */
#include "WebHttpRequestReader.h"

#include <cstring>

namespace
{
	/** Longest chunk-size line (the size and any extensions). */
	constexpr size_t MaxChunkLineBytes = 1024;
	/** Chunk sizes beyond this are refused before any arithmetic on them could overflow. */
	constexpr uint64_t MaxChunkSize = uint64_t(1) << 60;

	bool IsTokenChar(unsigned char Char)
	{
		if (Char >= '0' && Char <= '9')
		{
			return true;
		}
		if ((Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z'))
		{
			return true;
		}
		// The zero check matters because strchr also finds the string's own terminator.
		return Char != 0 && std::strchr("!#$%&'*+-.^_`|~", Char) != nullptr;
	}

	bool IsToken(const std::string& Text)
	{
		if (Text.empty())
		{
			return false;
		}
		for (const char Char : Text)
		{
			if (!IsTokenChar((unsigned char)Char))
			{
				return false;
			}
		}
		return true;
	}

	char ToLower(char Char)
	{
		return Char >= 'A' && Char <= 'Z' ? char(Char - 'A' + 'a') : Char;
	}

	std::string ToLower(std::string Text)
	{
		for (char& Char : Text)
		{
			Char = ToLower(Char);
		}
		return Text;
	}

	int HexValue(char Char)
	{
		if (Char >= '0' && Char <= '9')
		{
			return Char - '0';
		}
		if (Char >= 'a' && Char <= 'f')
		{
			return Char - 'a' + 10;
		}
		if (Char >= 'A' && Char <= 'F')
		{
			return Char - 'A' + 10;
		}
		return -1;
	}

	/** Percent-decodes Text; false on a broken escape or a decoded null. PlusIsSpace for query values. */
	bool PercentDecode(const std::string& Text, bool bPlusIsSpace, std::string& OutDecoded)
	{
		OutDecoded.clear();
		OutDecoded.reserve(Text.size());
		for (size_t Index = 0; Index < Text.size(); ++Index)
		{
			const char Char = Text[Index];
			if (Char == '%')
			{
				// An escape needs two characters after the percent sign: for "a%4", Index 1 plus 2
				// reaches the size 3, so it is refused.
				if (Index + 2 >= Text.size())
				{
					return false;
				}
				const int High = HexValue(Text[Index + 1]);
				const int Low = HexValue(Text[Index + 2]);
				if (High < 0 || Low < 0 || (High == 0 && Low == 0))
				{
					return false;
				}
				// For example, "%2F" gives High 2 and Low 15, which is 2*16+15 = 47.
				OutDecoded += char(High * 16 + Low);
				Index += 2;
			}
			else if (Char == '+' && bPlusIsSpace)
			{
				OutDecoded += ' ';
			}
			else
			{
				OutDecoded += Char;
			}
		}
		return true;
	}

	std::string Trim(const std::string& Text)
	{
		const size_t First = Text.find_first_not_of(" \t");
		if (First == std::string::npos)
		{
			return std::string();
		}
		const size_t Last = Text.find_last_not_of(" \t");
		return Text.substr(First, Last - First + 1);
	}

	/** Whether a comma-separated header value lists Token (letter case ignored). */
	bool ListsToken(const std::string& Value, const char* Token)
	{
		size_t Start = 0;
		// Start may equal Value.size(), so an empty item after a trailing comma, or an empty
		// Value, is still tested. Each item is trimmed and lowered, so "Keep-Alive , Close" lists
		// "close".
		while (Start <= Value.size())
		{
			size_t End = Value.find(',', Start);
			if (End == std::string::npos)
			{
				End = Value.size();
			}
			if (ToLower(Trim(Value.substr(Start, End - Start))) == Token)
			{
				return true;
			}
			Start = End + 1;
		}
		return false;
	}
}

// Expects a lower-cased name, as ParseHeaderLine stores them. It returns the first of any repeated
// headers, as a pointer into Headers.
const std::string* FWebHttpRequest::FindHeader(const char* LowerCaseName) const
{
	for (const std::pair<std::string, std::string>& Header : Headers)
	{
		if (Header.first == LowerCaseName)
		{
			return &Header.second;
		}
	}
	return nullptr;
}

bool FWebHttpRequest::FindQueryParameter(const char* Name, std::string& OutValue) const
{
	const std::string Wanted(Name);
	size_t Start = 0;
	while (Start < Query.size())
	{
		size_t End = Query.find('&', Start);
		if (End == std::string::npos)
		{
			End = Query.size();
		}
		const std::string Pair = Query.substr(Start, End - Start);
		const size_t Equals = Pair.find('=');
		std::string Key;
		// The first pair whose key decodes to Name wins, and a pair with no '=' gives an empty
		// value. A key that fails to decode is skipped, but a failed value makes the result false
		// even if a later pair has the same key.
		if (PercentDecode(Pair.substr(0, Equals), true, Key) && Key == Wanted)
		{
			return PercentDecode(Equals == std::string::npos ? std::string() : Pair.substr(Equals + 1), true, OutValue);
		}
		Start = End + 1;
	}
	return false;
}

bool FWebHttpRequest::WantsKeepAlive() const
{
	const std::string* Connection = FindHeader("connection");
	// HTTP/1.0 keeps the connection only when keep-alive is listed; HTTP/1.1 keeps it unless close
	// is listed.
	if (MinorVersion == 0)
	{
		return Connection != nullptr && ListsToken(*Connection, "keep-alive");
	}
	return Connection == nullptr || !ListsToken(*Connection, "close");
}

FWebHttpRequestReader::FWebHttpRequestReader(const FWebHttpLimits& InLimits)
	: Limits(InLimits)
{
}

void FWebHttpRequestReader::Reset()
{
	// Limits are copied out first because the assignment below replaces every member, buffers and
	// state included.
	const FWebHttpLimits KeptLimits = Limits;
	*this = FWebHttpRequestReader(KeptLimits);
}

void FWebHttpRequestReader::Fail(int Status, const char* Message)
{
	// Once Failed, Feed takes no bytes and BeginBody does nothing; ErrorStatus and ErrorMessage
	// remain for the caller's answer.
	State = EState::Failed;
	ErrorStatus = Status;
	ErrorMessage = Message;
	// Nothing of a refused request stays in memory.
	std::string().swap(Request.Body);
	std::string().swap(HeadBuffer);
	Request.Headers.clear();
}

size_t FWebHttpRequestReader::Feed(const char* Data, size_t Size)
{
	// Returns the number of bytes consumed. It is 0 in HeadComplete, Complete and Failed, so bytes
	// not taken are left to the caller.
	if (State == EState::Head)
	{
		return FeedHead(Data, Size);
	}
	if (State == EState::Body)
	{
		return FeedBody(Data, Size);
	}
	return 0;
}

size_t FWebHttpRequestReader::FeedHead(const char* Data, size_t Size)
{
	size_t Taken = 0;
	while (Taken < Size && State == EState::Head)
	{
		bStarted = true;
		// Empty lines before a request line are ignored, as clients may send one after a body; they count toward the head's size.
		if (HeadBuffer.empty() && (Data[Taken] == '\r' || Data[Taken] == '\n'))
		{
			++Taken;
			if (++LeadingBytes > Limits.MaxHeadBytes)
			{
				Fail(400, "Refused: the request has no request line.");
			}
			continue;
		}
		const char* Start = Data + Taken;
		const char* NewLine = static_cast<const char*>(std::memchr(Start, '\n', Size - Taken));
		// Piece runs up to and including the next newline, or to the end of Data when the line is
		// unfinished; an unfinished line waits in HeadBuffer for the next Feed.
		const size_t Piece = NewLine != nullptr ? size_t(NewLine - Start) + 1 : Size - Taken;
		// The check comes before appending, so HeadBuffer never grows past MaxHeadBytes; the
		// refused bytes still count as taken.
		if (HeadBuffer.size() + Piece > Limits.MaxHeadBytes)
		{
			Fail(431, "Refused: the request's header lines are too long.");
			return Taken + Piece;
		}
		HeadBuffer.append(Start, Piece);
		Taken += Piece;
		if (NewLine == nullptr)
		{
			break;
		}
		// HeadLineStart is where the current line began. For "GET / HTTP/1.1\r\n" (16 bytes)
		// starting at 0, LineLength is 16-1-0 = 15, and 14 once the \r is dropped.
		size_t LineLength = HeadBuffer.size() - 1 - HeadLineStart;
		HeadLineStart = HeadBuffer.size();
		if (LineLength > 0 && HeadBuffer[HeadBuffer.size() - 2] == '\r')
		{
			--LineLength;
		}
		if (LineLength == 0)
		{
			// The blank line ends the head, and any bytes after it are not taken; they are the
			// body, read only after BeginBody.
			if (ParseHead())
			{
				State = EState::HeadComplete;
			}
			return Taken;
		}
		// The request line counts among HeadLines, hence one more than MaxHeaderCount.
		if (++HeadLines > Limits.MaxHeaderCount + 1)
		{
			Fail(431, "Refused: the request has too many header lines.");
			return Taken;
		}
	}
	return Taken;
}

bool FWebHttpRequestReader::ParseHead()
{
	std::vector<std::string> Lines;
	size_t Start = 0;
	while (Start < HeadBuffer.size())
	{
		size_t End = HeadBuffer.find('\n', Start);
		if (End == std::string::npos)
		{
			End = HeadBuffer.size();
		}
		std::string Line = HeadBuffer.substr(Start, End - Start);
		if (!Line.empty() && Line.back() == '\r')
		{
			Line.pop_back();
		}
		// Only a \r right before the newline was stripped; any other \r, or a null, refuses the
		// whole head.
		if (Line.find('\r') != std::string::npos || Line.find('\0') != std::string::npos)
		{
			Fail(400, "Refused: the request's head holds a stray carriage return or null.");
			return false;
		}
		if (!Line.empty())
		{
			Lines.push_back(std::move(Line));
		}
		Start = End + 1;
	}
	std::string().swap(HeadBuffer);
	if (Lines.empty() || !ParseRequestLine(Lines[0]))
	{
		// ParseRequestLine may already have failed with a closer status, such as 505 or a bad
		// escape; only a plain false gets the general 400.
		if (State != EState::Failed)
		{
			Fail(400, "Refused: the request line is not \"METHOD /path HTTP/1.1\".");
		}
		return false;
	}
	for (size_t Index = 1; Index < Lines.size(); ++Index)
	{
		if (!ParseHeaderLine(Lines[Index]))
		{
			return false;
		}
	}
	return ChooseFraming();
}

bool FWebHttpRequestReader::ParseRequestLine(const std::string& Line)
{
	const size_t FirstSpace = Line.find(' ');
	const size_t SecondSpace = FirstSpace == std::string::npos ? std::string::npos : Line.find(' ', FirstSpace + 1);
	// The line must hold exactly two spaces: "GET /a HTTP/1.1" splits into method, target and
	// version, while a target with a space in it adds a third and is refused.
	if (SecondSpace == std::string::npos || Line.find(' ', SecondSpace + 1) != std::string::npos)
	{
		return false;
	}
	Request.Method = Line.substr(0, FirstSpace);
	Request.Target = Line.substr(FirstSpace + 1, SecondSpace - FirstSpace - 1);
	const std::string Version = Line.substr(SecondSpace + 1);
	if (!IsToken(Request.Method) || Request.Method.size() > 32 || Request.Target.empty())
	{
		return false;
	}
	for (const char Char : Request.Target)
	{
		// Spaces, control bytes and bytes from DEL up are refused in the raw target; such bytes
		// can only arrive percent-escaped.
		if ((unsigned char)Char <= 0x20 || (unsigned char)Char >= 0x7F)
		{
			return false;
		}
	}
	if (Version == "HTTP/1.1")
	{
		Request.MinorVersion = 1;
	}
	else if (Version == "HTTP/1.0")
	{
		Request.MinorVersion = 0;
	}
	else
	{
		// A different HTTP version gets 505; a version field that does not start with "HTTP/"
		// falls through to the caller's 400.
		if (Version.compare(0, 5, "HTTP/") == 0)
		{
			Fail(505, "Refused: only HTTP/1.1 and HTTP/1.0 are spoken here.");
		}
		return false;
	}
	// Only a path: a proxy's absolute address or "*" names nothing this server has.
	if (Request.Target[0] != '/')
	{
		return false;
	}
	const size_t Question = Request.Target.find('?');
	const std::string RawPath = Request.Target.substr(0, Question);
	Request.Query = Question == std::string::npos ? std::string() : Request.Target.substr(Question + 1);
	// Only the path is decoded here, keeping '+' as it is; the query stays raw for
	// FindQueryParameter to decode pair by pair.
	if (!PercentDecode(RawPath, false, Request.Path))
	{
		Fail(400, "Refused: the request's path holds a broken %-escape or a null.");
		return false;
	}
	return true;
}

bool FWebHttpRequestReader::ParseHeaderLine(const std::string& Line)
{
	// A continued line (obsolete folding) could hide a header from one reader and show it to another.
	if (Line[0] == ' ' || Line[0] == '\t')
	{
		Fail(400, "Refused: folded header lines are not accepted.");
		return false;
	}
	const size_t Colon = Line.find(':');
	if (Colon == std::string::npos || !IsToken(Line.substr(0, Colon)))
	{
		Fail(400, "Refused: a header line is not \"Name: value\".");
		return false;
	}
	// Spaces and tabs around the value are dropped; inner ones are kept.
	const std::string Value = Trim(Line.substr(Colon + 1));
	for (const char Char : Value)
	{
		const unsigned char Byte = (unsigned char)Char;
		if ((Byte < 0x20 && Byte != '\t') || Byte == 0x7F)
		{
			Fail(400, "Refused: a header value holds a control character.");
			return false;
		}
	}
	// Names are lower-cased so that lookups compare against lower-case literals; a repeated header
	// is kept as a separate entry.
	Request.Headers.emplace_back(ToLower(Line.substr(0, Colon)), Value);
	return true;
}

bool FWebHttpRequestReader::ChooseFraming()
{
	size_t Hosts = 0;
	size_t Lengths = 0;
	size_t Encodings = 0;
	const std::string* Length = nullptr;
	const std::string* Encoding = nullptr;
	for (const std::pair<std::string, std::string>& Header : Request.Headers)
	{
		if (Header.first == "host")
		{
			++Hosts;
		}
		else if (Header.first == "content-length")
		{
			++Lengths;
			Length = &Header.second;
		}
		else if (Header.first == "transfer-encoding")
		{
			++Encodings;
			Encoding = &Header.second;
		}
	}
	// HTTP/1.0 may leave Host out, but no version may send it twice.
	if (Hosts > 1 || (Request.MinorVersion == 1 && Hosts == 0))
	{
		Fail(400, "Refused: an HTTP/1.1 request names exactly one Host.");
		return false;
	}
	// Two ways of framing one body, or two lengths, are read differently by different readers (request smuggling).
	if (Lengths > 1 || Encodings > 1 || (Lengths > 0 && Encodings > 0))
	{
		Fail(400, "Refused: the request's body is framed more than one way.");
		return false;
	}
	if (Encoding != nullptr)
	{
		if (Request.MinorVersion == 0)
		{
			Fail(400, "Refused: HTTP/1.0 requests have no transfer codings.");
			return false;
		}
		// Only the single coding "chunked", in any letter case, passes; a list such as "gzip,
		// chunked" is answered with 501.
		if (ToLower(*Encoding) != "chunked")
		{
			Fail(501, "Refused: only the chunked transfer coding is accepted.");
			return false;
		}
		Framing = EBodyFraming::Chunked;
		return true;
	}
	if (Length != nullptr)
	{
		// At most 18 digits keeps the value below 10^18, inside uint64_t, so stoull cannot
		// overflow. A sign, a space or an empty value is refused.
		if (Length->empty() || Length->size() > 18 || Length->find_first_not_of("0123456789") != std::string::npos)
		{
			Fail(400, "Refused: Content-Length is not a number of bytes.");
			return false;
		}
		DeclaredLength = std::stoull(*Length);
		// "Content-Length: 0" counts as no body, so BeginBody completes the request at once.
		Framing = DeclaredLength > 0 ? EBodyFraming::Length : EBodyFraming::None;
	}
	return true;
}

bool FWebHttpRequestReader::ExpectsBody() const
{
	return Framing != EBodyFraming::None;
}

void FWebHttpRequestReader::BeginBody(int64_t MaxBodyBytes)
{
	// Does nothing unless the head was just read, so a failed reader, or one already reading a
	// body, is left as it is.
	if (State != EState::HeadComplete)
	{
		return;
	}
	// A negative limit is treated as 0, so any declared length above 0, or any non-empty chunk, is
	// refused with 413.
	MaxBody = MaxBodyBytes < 0 ? 0 : MaxBodyBytes;
	if (Framing == EBodyFraming::None)
	{
		State = EState::Complete;
		return;
	}
	if (Framing == EBodyFraming::Length)
	{
		if (DeclaredLength > uint64_t(MaxBody))
		{
			Fail(413, "Refused: the request body is too large.");
			return;
		}
		// The reservation is bounded by the limit checked just above.
		Request.Body.reserve(size_t(DeclaredLength));
	}
	State = EState::Body;
}

size_t FWebHttpRequestReader::FeedBody(const char* Data, size_t Size)
{
	if (Framing == EBodyFraming::Chunked)
	{
		return FeedChunked(Data, Size);
	}
	// Wanted is what is still missing of the declared length; bytes in Data beyond it are not
	// taken.
	const size_t Wanted = size_t(DeclaredLength - Request.Body.size());
	const size_t Piece = Size < Wanted ? Size : Wanted;
	Request.Body.append(Data, Piece);
	if (Request.Body.size() == DeclaredLength)
	{
		State = EState::Complete;
	}
	return Piece;
}

// Line may already hold part of a line from an earlier call. Returns true only once the newline is
// reached, with a final \r removed. A line that would pass MaxLineBytes sets bOutTooLong and skips
// those bytes.
bool FWebHttpRequestReader::TakeLine(const char* Data, size_t Size, size_t& InOutTaken, std::string& Line, size_t MaxLineBytes, bool& bOutTooLong)
{
	bOutTooLong = false;
	const char* Start = Data + InOutTaken;
	const char* NewLine = static_cast<const char*>(std::memchr(Start, '\n', Size - InOutTaken));
	const size_t Piece = NewLine != nullptr ? size_t(NewLine - Start) : Size - InOutTaken;
	if (Line.size() + Piece > MaxLineBytes)
	{
		bOutTooLong = true;
		InOutTaken += Piece;
		return false;
	}
	Line.append(Start, Piece);
	InOutTaken += Piece;
	if (NewLine == nullptr)
	{
		return false;
	}
	++InOutTaken;
	if (!Line.empty() && Line.back() == '\r')
	{
		Line.pop_back();
	}
	return true;
}

size_t FWebHttpRequestReader::FeedChunked(const char* Data, size_t Size)
{
	size_t Taken = 0;
	while (Taken < Size && State == EState::Body)
	{
		bool bTooLong = false;
		switch (ChunkState)
		{
			case EChunkState::SizeLine:
			{
				if (!TakeLine(Data, Size, Taken, ChunkLine, MaxChunkLineBytes, bTooLong))
				{
					if (bTooLong)
					{
						Fail(400, "Refused: a chunk's size line is too long.");
					}
					break;
				}
				uint64_t ChunkSize = 0;
				size_t Index = 0;
				// Hex digits are read up to the first other character: "1a;ext" gives 0x1a = 26
				// and stops at ';', and the extension is ignored.
				for (; Index < ChunkLine.size() && HexValue(ChunkLine[Index]) >= 0; ++Index)
				{
					// Checking against MaxChunkSize / 16 before multiplying keeps ChunkSize at
					// most 2^60 + 15, far from overflowing.
					if (ChunkSize > MaxChunkSize / 16)
					{
						Fail(413, "Refused: the request body is too large.");
						return Taken;
					}
					ChunkSize = ChunkSize * 16 + uint64_t(HexValue(ChunkLine[Index]));
				}
				while (Index < ChunkLine.size() && (ChunkLine[Index] == ' ' || ChunkLine[Index] == '\t'))
				{
					++Index;
				}
				// Refused when no digit came first, when anything but ';' follows the digits and
				// blanks, or when a \r remains inside the line.
				if (Index == 0 || (Index < ChunkLine.size() && ChunkLine[Index] != ';') || ChunkLine.find_first_of("\r\n") != std::string::npos)
				{
					Fail(400, "Refused: a chunk's size is not a hexadecimal number.");
					return Taken;
				}
				ChunkLine.clear();
				if (ChunkSize == 0)
				{
					ChunkState = EChunkState::Trailer;
					break;
				}
				// Refused before the chunk's bytes are read: however the body is cut up, it never grows past its limit.
				if (ChunkSize > uint64_t(MaxBody) - Request.Body.size())
				{
					Fail(413, "Refused: the request body is too large.");
					return Taken;
				}
				ChunkRemaining = ChunkSize;
				ChunkState = EChunkState::Data;
				break;
			}
			case EChunkState::Data:
			{
				// A chunk may span several Feed calls; ChunkRemaining carries what is still owed.
				const size_t Piece = size_t(ChunkRemaining < Size - Taken ? ChunkRemaining : Size - Taken);
				Request.Body.append(Data + Taken, Piece);
				Taken += Piece;
				ChunkRemaining -= Piece;
				if (ChunkRemaining == 0)
				{
					ChunkState = EChunkState::DataEnd;
				}
				break;
			}
			case EChunkState::DataEnd:
			{
				// A limit of 1 lets only a \r come before the newline, so the data must be
				// followed by CRLF or LF; any other byte is refused.
				if (!TakeLine(Data, Size, Taken, ChunkLine, 1, bTooLong))
				{
					if (bTooLong)
					{
						Fail(400, "Refused: a chunk does not end where its size says.");
					}
					break;
				}
				if (!ChunkLine.empty())
				{
					Fail(400, "Refused: a chunk does not end where its size says.");
					return Taken;
				}
				ChunkState = EChunkState::SizeLine;
				break;
			}
			case EChunkState::Trailer:
			{
				const size_t Before = Taken;
				// The line limit shrinks by what earlier trailer lines took, so all trailer lines
				// share one MaxHeadBytes budget.
				const bool bLineEnded = TakeLine(Data, Size, Taken, ChunkLine, Limits.MaxHeadBytes - TrailerBytes, bTooLong);
				TrailerBytes += Taken - Before;
				if (bTooLong)
				{
					Fail(431, "Refused: the request's trailer lines are too long.");
					return Taken;
				}
				if (!bLineEnded)
				{
					break;
				}
				// Trailer fields are read past and dropped: nothing here takes meaning from them.
				if (ChunkLine.empty())
				{
					// A blank line ends the trailer and with it the request; bytes after it are
					// left to the caller.
					State = EState::Complete;
					return Taken;
				}
				ChunkLine.clear();
				// The trailer may hold at most MaxHeaderCount lines before the closing blank one.
				if (++TrailerLines > Limits.MaxHeaderCount)
				{
					Fail(431, "Refused: the request has too many trailer lines.");
					return Taken;
				}
				break;
			}
		}
	}
	return Taken;
}
