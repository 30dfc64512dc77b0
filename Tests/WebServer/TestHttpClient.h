// A client that speaks HTTP/1.1 to the server byte for byte as the test writes it: well-formed
// requests, and the broken, slow, huge and hostile ones a well-behaved library would never send.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using FTestHeaders = std::vector<std::pair<std::string, std::string>>;

struct FHttpAnswer
{
	int Status = 0;
	std::string Body;
	/** Names in lower case. */
	FTestHeaders Headers;

	nlohmann::json Json() const { return nlohmann::json::parse(Body, nullptr, false); }
	/** The first header of that (lower-case) name, or null. */
	const std::string* Header(const std::string& Name) const;
	size_t CountHeaders(const std::string& Name) const;
};

class FTestHttpClient
{
public:
	explicit FTestHttpClient(int Port);
	~FTestHttpClient();
	FTestHttpClient(const FTestHttpClient&) = delete;
	FTestHttpClient& operator=(const FTestHttpClient&) = delete;

	bool Connect();
	bool IsConnected() const { return Socket >= 0; }
	void Close();

	/** False when the server has closed the connection (or reset it) before all was sent. */
	bool SendAll(const std::string& Bytes);
	/** Reads one answer: by its length, or to the end of the connection. False when none came in time. */
	bool ReadAnswer(FHttpAnswer& Out, double TimeoutSeconds = 30.0);
	/** Reads an answer's head only (status and headers) and leaves what follows, for streams. */
	bool ReadHead(FHttpAnswer& Out, double TimeoutSeconds = 30.0);
	/** Waits up to the time for bytes, then appends what has arrived to Out; false when the server closed the connection. */
	bool ReadSome(std::string& Out, double TimeoutSeconds);
	/** Whether the server closes (or resets) the connection within the time. */
	bool WaitForClose(double TimeoutSeconds);
	/** Bytes read past the last answer. */
	std::string& GetBuffered() { return Buffered; }

	/** One request, Host header first (unless the headers give one) and a Content-Length for a body. */
	static std::string MakeRequest(const std::string& Method, const std::string& Target, int Port, const FTestHeaders& Headers = FTestHeaders(), const std::string* Body = nullptr);

	/** Sends a request and reads its answer on a new connection. */
	static FHttpAnswer Exchange(int Port, const std::string& Request, double TimeoutSeconds = 30.0);

private:
	/** Reads into Buffered until it holds Wanted bytes or the time passes; false when the connection closed first. */
	bool Fill(size_t Wanted, double TimeoutSeconds);
	bool FillUntil(const char* Marker, size_t& OutAt, double TimeoutSeconds);

	int Port;
	int Socket = -1;
	std::string Buffered;
};

/** The server-sent events of a stream, read off the client's connection as they arrive. */
struct FTestEvent
{
	std::string Name;
	std::string Id;
	std::string Data;
};

/** Splits off every whole event in Buffer (comments dropped); what is left is the start of the next. */
std::vector<FTestEvent> TakeEvents(std::string& Buffer);
