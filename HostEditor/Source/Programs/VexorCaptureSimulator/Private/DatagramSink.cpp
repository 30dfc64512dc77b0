/*
 * Provides two sinks for finished datagrams. The UDP sink sends each one, without connecting, to a
 * single IPv4 address and port. The dump sink writes each datagram to its own numbered file and
 * then passes it on to the next sink. Neither stops on a failed send or write: both count the
 * failures and keep the last message.
 */
#include "DatagramSink.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/socket.h>
#include <unistd.h>

FUdpDatagramSink::~FUdpDatagramSink()
{
	// A negative Socket means Open never obtained one.
	if (Socket >= 0)
	{
		close(Socket);
	}
}

bool FUdpDatagramSink::Open(const std::string& Address, uint16_t Port, std::string& OutError)
{
	Target = sockaddr_in{};
	Target.sin_family = AF_INET;
	Target.sin_port = htons(Port);
	// inet_pton accepts only a dotted IPv4 address, so host names are refused here.
	if (inet_pton(AF_INET, Address.c_str(), &Target.sin_addr) != 1)
	{
		OutError = "not an IPv4 address: " + Address;
		return false;
	}
	// SOCK_CLOEXEC keeps the socket out of any program started by exec.
	Socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
	if (Socket < 0)
	{
		OutError = std::string("no UDP socket: ") + std::strerror(errno);
		return false;
	}
	// A capture server may stream to a subnet's broadcast address.
	const int bBroadcast = 1;
	setsockopt(Socket, SOL_SOCKET, SO_BROADCAST, &bBroadcast, sizeof(bBroadcast));
	return true;
}

void FUdpDatagramSink::Send(const std::vector<uint8_t>& Datagram)
{
	// Sends before a successful Open are dropped silently.
	if (Socket < 0)
	{
		return;
	}
	// Not connected: a listener that is not there yet must not turn later sends into errors.
	const ssize_t Sent = sendto(Socket, Datagram.data(), Datagram.size(), 0, reinterpret_cast<const sockaddr*>(&Target), sizeof(Target));
	if (Sent < 0)
	{
		// Errors are only counted here; main reports the total once at the end.
		++NumSendErrors;
		LastSendError = std::strerror(errno);
	}
}

bool FDumpDatagramSink::Open(const std::string& InFolder, std::string& OutError)
{
	std::error_code ErrorCode;
	std::filesystem::create_directories(InFolder, ErrorCode);
	// The result of create_directories is not used on its own; is_directory decides, so an
	// existing folder is accepted.
	if (!std::filesystem::is_directory(InFolder, ErrorCode))
	{
		OutError = "cannot make the dump folder " + InFolder + (ErrorCode ? ": " + ErrorCode.message() : std::string());
		return false;
	}
	Folder = InFolder;
	return true;
}

std::string FDumpDatagramSink::FileName(uint64_t Index)
{
	char Name[32];
	// Zero-padded to eight digits, so the names sort in sending order: index 42 becomes
	// 00000042.bin.
	std::snprintf(Name, sizeof(Name), "%08llu.bin", static_cast<unsigned long long>(Index));
	return Name;
}

void FDumpDatagramSink::Send(const std::vector<uint8_t>& Datagram)
{
	// The index advances even when the write fails, so file numbers stay in sending order and a
	// failed write leaves a gap.
	const std::filesystem::path Path = std::filesystem::path(Folder) / FileName(NumWritten++);
	std::ofstream File(Path, std::ios::binary | std::ios::trunc);
	File.write(reinterpret_cast<const char*>(Datagram.data()), std::streamsize(Datagram.size()));
	File.close();
	// Checked after close, so a failure while flushing also counts.
	if (!File)
	{
		++NumWriteErrors;
		LastWriteError = "cannot write " + Path.string();
	}
	// Passes the datagram on whether or not the file was written.
	if (Next)
	{
		Next->Send(Datagram);
	}
}
