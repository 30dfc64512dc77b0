// Where finished datagrams go: the network, a folder, a test's list.
#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <string>
#include <vector>

class IDatagramSink
{
public:
	virtual ~IDatagramSink() = default;
	virtual void Send(const std::vector<uint8_t>& Datagram) = 0;
};

/** UDP datagrams to one IPv4 address and port. */
class FUdpDatagramSink : public IDatagramSink
{
public:
	FUdpDatagramSink() = default;
	~FUdpDatagramSink() override;
	FUdpDatagramSink(const FUdpDatagramSink&) = delete;
	FUdpDatagramSink& operator=(const FUdpDatagramSink&) = delete;

	/** Opens the socket; false with OutError when it cannot. Address is dotted IPv4 text. */
	bool Open(const std::string& Address, uint16_t Port, std::string& OutError);
	void Send(const std::vector<uint8_t>& Datagram) override;
	/** Datagrams the system refused to send (a full buffer, no route). */
	uint64_t GetNumSendErrors() const { return NumSendErrors; }
	const std::string& GetLastSendError() const { return LastSendError; }

private:
	int Socket = -1;
	sockaddr_in Target{};
	uint64_t NumSendErrors = 0;
	std::string LastSendError;
};

/** Writes each datagram to a file of its own, numbered in sending order, then passes it on. */
class FDumpDatagramSink : public IDatagramSink
{
public:
	explicit FDumpDatagramSink(IDatagramSink* InNext)
		: Next(InNext)
	{
	}

	/** Makes the folder when it is missing; false with OutError when it cannot be written. */
	bool Open(const std::string& Folder, std::string& OutError);
	void Send(const std::vector<uint8_t>& Datagram) override;
	uint64_t GetNumWriteErrors() const { return NumWriteErrors; }
	const std::string& GetLastWriteError() const { return LastWriteError; }

	/** The file name of the datagram sent as number Index (from 0), e.g. "00000042.bin". */
	static std::string FileName(uint64_t Index);

private:
	IDatagramSink* Next = nullptr;
	std::string Folder;
	uint64_t NumWritten = 0;
	uint64_t NumWriteErrors = 0;
	std::string LastWriteError;
};
