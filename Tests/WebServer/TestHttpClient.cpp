/*
 * A raw-socket HTTP/1.1 client for tests that talks to the server over loopback TCP. Connect opens
 * the socket, SendAll writes the exact bytes, and every read goes through ReadSome, which Fill and
 * FillUntil use to grow Buffered up to a length or a marker. ReadHead takes the status and headers
 * off the front of Buffered and leaves the rest there for streams. ReadAnswer then takes the body
 * by Content-Length, or up to the connection's close. Close clears Buffered with the socket, and
 * Connect calls Close first, so each new connection starts empty.
 */
#include "TestHttpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	using FClock = std::chrono::steady_clock;

	// Clamps at zero, so a passed deadline means no wait. poll would treat a negative timeout as
	// waiting forever.
	int MillisecondsLeft(FClock::time_point Deadline)
	{
		const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - FClock::now()).count();
		return Left <= 0 ? 0 : int(Left);
	}

	// Converts seconds given as a double to the clock's own unit, so 0.05 becomes 50 ms.
	FClock::time_point After(double Seconds)
	{
		return FClock::now() + std::chrono::duration_cast<FClock::duration>(std::chrono::duration<double>(Seconds));
	}

	// Casting to unsigned char before tolower avoids undefined behaviour for bytes above 127.
	std::string ToLower(std::string Text)
	{
		for (char& Char : Text)
		{
			Char = char(std::tolower((unsigned char)Char));
		}
		return Text;
	}
}

// The compare is exact, so callers must pass lower-case names, as ReadHead stores them.
const std::string* FHttpAnswer::Header(const std::string& Name) const
{
	for (const auto& Entry : Headers)
	{
		if (Entry.first == Name)
		{
			return &Entry.second;
		}
	}
	return nullptr;
}

size_t FHttpAnswer::CountHeaders(const std::string& Name) const
{
	size_t Count = 0;
	for (const auto& Entry : Headers)
	{
		Count += Entry.first == Name;
	}
	return Count;
}

FTestHttpClient::FTestHttpClient(int InPort)
	: Port(InPort)
{
}

FTestHttpClient::~FTestHttpClient()
{
	Close();
}

bool FTestHttpClient::Connect()
{
	Close();
	// SOCK_CLOEXEC keeps the socket out of child processes. If socket or connect fails, Close runs
	// and Socket is left at -1.
	Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	sockaddr_in Address{};
	Address.sin_family = AF_INET;
	Address.sin_port = htons(uint16_t(Port));
	::inet_pton(AF_INET, "127.0.0.1", &Address.sin_addr);
	if (Socket < 0 || ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0)
	{
		Close();
		return false;
	}
	int Yes = 1;
	::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &Yes, sizeof(Yes));
	return true;
}

void FTestHttpClient::Close()
{
	// -1 marks no socket, so Close may run twice, once explicitly and again from the destructor.
	if (Socket >= 0)
	{
		::close(Socket);
		Socket = -1;
	}
	Buffered.clear();
}

bool FTestHttpClient::SendAll(const std::string& Bytes)
{
	size_t Sent = 0;
	while (Socket >= 0 && Sent < Bytes.size())
	{
		// MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE,
		// which would end the test process. EINTR retries the write, and a partial send advances
		// Sent.
		const ssize_t Now = ::send(Socket, Bytes.data() + Sent, Bytes.size() - Sent, MSG_NOSIGNAL);
		if (Now < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return false;
		}
		Sent += size_t(Now);
	}
	return Socket >= 0;
}

bool FTestHttpClient::ReadSome(std::string& Out, double TimeoutSeconds)
{
	// The first poll waits until the deadline. After any bytes are read, later polls use 0, so the
	// loop only drains what has already arrived. It returns true when nothing more is ready, and
	// false when recv reports a close or an error.
	const FClock::time_point Deadline = After(TimeoutSeconds);
	bool bReadAny = false;
	while (Socket >= 0)
	{
		pollfd Poll{ Socket, POLLIN, 0 };
		const int Ready = ::poll(&Poll, 1, bReadAny ? 0 : MillisecondsLeft(Deadline));
		if (Ready <= 0)
		{
			return true;
		}
		char Chunk[65536];
		const ssize_t Read = ::recv(Socket, Chunk, sizeof(Chunk), 0);
		if (Read <= 0)
		{
			return false;
		}
		Out.append(Chunk, size_t(Read));
		bReadAny = true;
	}
	return false;
}

// Reads in steps of 0.05 s. A closed connection fails only if Wanted is still not reached, so
// bytes that arrived just before the close still count.
bool FTestHttpClient::Fill(size_t Wanted, double TimeoutSeconds)
{
	const FClock::time_point Deadline = After(TimeoutSeconds);
	while (Buffered.size() < Wanted)
	{
		if (MillisecondsLeft(Deadline) == 0)
		{
			return false;
		}
		std::string More;
		const bool bOpen = ReadSome(More, 0.05);
		Buffered += More;
		if (!bOpen && Buffered.size() < Wanted)
		{
			return false;
		}
	}
	return true;
}

bool FTestHttpClient::FillUntil(const char* Marker, size_t& OutAt, double TimeoutSeconds)
{
	const FClock::time_point Deadline = After(TimeoutSeconds);
	for (;;)
	{
		OutAt = Buffered.find(Marker);
		if (OutAt != std::string::npos)
		{
			return true;
		}
		if (MillisecondsLeft(Deadline) == 0)
		{
			return false;
		}
		std::string More;
		const bool bOpen = ReadSome(More, 0.05);
		Buffered += More;
		if (!bOpen && Buffered.find(Marker) == std::string::npos)
		{
			return false;
		}
	}
}

bool FTestHttpClient::ReadHead(FHttpAnswer& Out, double TimeoutSeconds)
{
	Out = FHttpAnswer();
	size_t End = 0;
	// An interim "100 Continue" comes before the answer itself.
	for (;;)
	{
		if (!FillUntil("\r\n\r\n", End, TimeoutSeconds))
		{
			return false;
		}
		// An interim 100 answer and its blank line are dropped, and the search repeats for the
		// real head.
		if (Buffered.compare(0, 12, "HTTP/1.1 100") == 0)
		{
			Buffered.erase(0, End + 4);
			continue;
		}
		break;
	}
	const std::string Head = Buffered.substr(0, End);
	Buffered.erase(0, End + 4);
	size_t LineEnd = Head.find("\r\n");
	const std::string StatusLine = Head.substr(0, LineEnd);
	// The status line needs "HTTP/1.1 " plus three digits, which is 12 characters. atoi reads the
	// digits, so "HTTP/1.1 200 OK" gives 200.
	if (StatusLine.size() < 12 || StatusLine.compare(0, 9, "HTTP/1.1 ") != 0)
	{
		return false;
	}
	Out.Status = std::atoi(StatusLine.c_str() + 9);
	// Each following line is split at its first colon. The name is lower-cased and leading spaces
	// are trimmed from the value. Lines without a colon are skipped, and repeated names are all
	// kept in order for CountHeaders.
	while (LineEnd != std::string::npos)
	{
		const size_t Start = LineEnd + 2;
		LineEnd = Head.find("\r\n", Start);
		const std::string Line = Head.substr(Start, LineEnd == std::string::npos ? std::string::npos : LineEnd - Start);
		const size_t Colon = Line.find(':');
		if (Colon != std::string::npos)
		{
			const size_t ValueStart = Line.find_first_not_of(' ', Colon + 1);
			Out.Headers.emplace_back(ToLower(Line.substr(0, Colon)), ValueStart == std::string::npos ? std::string() : Line.substr(ValueStart));
		}
	}
	return true;
}

bool FTestHttpClient::ReadAnswer(FHttpAnswer& Out, double TimeoutSeconds)
{
	if (!ReadHead(Out, TimeoutSeconds))
	{
		return false;
	}
	const std::string* Length = Out.Header("content-length");
	if (Length != nullptr)
	{
		const size_t Wanted = size_t(std::stoull(*Length));
		if (!Fill(Wanted, TimeoutSeconds))
		{
			return false;
		}
		// Exactly Wanted bytes form the body. Any bytes after them stay in Buffered for a next
		// answer on the same connection.
		Out.Body = Buffered.substr(0, Wanted);
		Buffered.erase(0, Wanted);
		return true;
	}
	// No length: the answer runs to the end of the connection.
	while (ReadSome(Buffered, 0.1))
	{
	}
	// Everything read so far becomes the body, and Buffered is left empty.
	Out.Body.swap(Buffered);
	Buffered.clear();
	return true;
}

bool FTestHttpClient::WaitForClose(double TimeoutSeconds)
{
	const FClock::time_point Deadline = After(TimeoutSeconds);
	// Data that arrives is thrown away. The result is true only when a read reports the connection
	// closed.
	while (Socket >= 0 && MillisecondsLeft(Deadline) > 0)
	{
		std::string Ignored;
		if (!ReadSome(Ignored, double(MillisecondsLeft(Deadline)) / 1000.0))
		{
			return true;
		}
	}
	return false;
}

std::string FTestHttpClient::MakeRequest(const std::string& Method, const std::string& Target, int Port, const FTestHeaders& Headers, const std::string* Body)
{
	// Host is added first unless the headers give one. Content-Length is added only for a body,
	// and only when neither Content-Length nor Transfer-Encoding is given, so a test can send its
	// own lengths verbatim.
	std::string Request = Method + " " + Target + " HTTP/1.1\r\n";
	bool bHasHost = false;
	bool bHasLength = false;
	for (const auto& Header : Headers)
	{
		bHasHost = bHasHost || ToLower(Header.first) == "host";
		bHasLength = bHasLength || ToLower(Header.first) == "content-length" || ToLower(Header.first) == "transfer-encoding";
	}
	if (!bHasHost)
	{
		Request += "Host: 127.0.0.1:" + std::to_string(Port) + "\r\n";
	}
	for (const auto& Header : Headers)
	{
		Request += Header.first + ": " + Header.second + "\r\n";
	}
	if (Body != nullptr && !bHasLength)
	{
		Request += "Content-Length: " + std::to_string(Body->size()) + "\r\n";
	}
	Request += "\r\n";
	if (Body != nullptr)
	{
		Request += *Body;
	}
	return Request;
}

// If connect, send or the read fails, the returned answer keeps Status 0.
FHttpAnswer FTestHttpClient::Exchange(int Port, const std::string& Request, double TimeoutSeconds)
{
	FTestHttpClient Client(Port);
	FHttpAnswer Answer;
	if (Client.Connect() && Client.SendAll(Request))
	{
		Client.ReadAnswer(Answer, TimeoutSeconds);
	}
	return Answer;
}

// An event ends at a blank line, and the block keeps its last newline, so every line ends in '\n'.
// Lines that start with a colon, or have none, are skipped. One space after the colon is removed,
// and repeated data lines are joined with '\n'. A block with no event or data field is dropped.
// Example: "event: ack\ndata: {\"seq\":7}\n\n" gives Name "ack" and Data {"seq":7}.
std::vector<FTestEvent> TakeEvents(std::string& Buffer)
{
	std::vector<FTestEvent> Events;
	for (;;)
	{
		const size_t End = Buffer.find("\n\n");
		if (End == std::string::npos)
		{
			return Events;
		}
		const std::string Block = Buffer.substr(0, End + 1);
		Buffer.erase(0, End + 2);
		FTestEvent Event;
		bool bAny = false;
		bool bHasData = false;
		size_t Start = 0;
		while (Start < Block.size())
		{
			const size_t LineEnd = Block.find('\n', Start);
			const std::string Line = Block.substr(Start, LineEnd - Start);
			Start = LineEnd + 1;
			const size_t Colon = Line.find(':');
			if (Colon == 0 || Colon == std::string::npos)
			{
				continue;
			}
			const std::string Field = Line.substr(0, Colon);
			std::string Value = Line.substr(Colon + 1);
			if (!Value.empty() && Value[0] == ' ')
			{
				Value.erase(0, 1);
			}
			if (Field == "event")
			{
				Event.Name = Value;
				bAny = true;
			}
			else if (Field == "id")
			{
				Event.Id = Value;
			}
			else if (Field == "data")
			{
				Event.Data += (bHasData ? "\n" : "") + Value;
				bHasData = true;
				bAny = true;
			}
		}
		if (bAny)
		{
			Events.push_back(std::move(Event));
		}
	}
}
