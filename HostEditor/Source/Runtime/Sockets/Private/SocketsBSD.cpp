#include "SocketsBSD.h"

#include "InternetAddrBSD.h"
#include "SocketSubsystem.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
	bool ToSockAddr(const FInternetAddr& Addr, sockaddr_in& Out)
	{
		uint32 Ip = 0;
		Addr.GetIp(Ip);
		Out = sockaddr_in{};
		Out.sin_family = AF_INET;
		Out.sin_addr.s_addr = htonl(Ip);
		Out.sin_port = htons(uint16(Addr.GetPort()));
		return true;
	}

	void FromSockAddr(const sockaddr_in& In, FInternetAddr& Out)
	{
		Out.SetIp(ntohl(In.sin_addr.s_addr));
		Out.SetPort(ntohs(In.sin_port));
	}
}

bool FSocket::SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination)
{
	BytesSent = 0;
	return false;
}

bool FSocket::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
	BytesSent = 0;
	return false;
}

bool FSocket::RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source, ESocketReceiveFlags::Type Flags)
{
	BytesRead = 0;
	return false;
}

bool FSocket::Recv(uint8* Data, int32 BufferSize, int32& BytesRead, ESocketReceiveFlags::Type Flags)
{
	BytesRead = 0;
	return false;
}

FSocketBSD::FSocketBSD(int InDescriptor, ESocketType InSocketType, const FString& InSocketDescription, ISocketSubsystem* InSubsystem)
	: FSocket(InSocketType, InSocketDescription, FName(TEXT("IPv4")))
	, Descriptor(InDescriptor)
{
}

FSocketBSD::~FSocketBSD()
{
	Close();
}

bool FSocketBSD::Shutdown(ESocketShutdownMode Mode)
{
	const int How = Mode == ESocketShutdownMode::Read ? SHUT_RD : (Mode == ESocketShutdownMode::Write ? SHUT_WR : SHUT_RDWR);
	return Descriptor >= 0 && shutdown(Descriptor, How) == 0;
}

bool FSocketBSD::Close()
{
	if (Descriptor < 0)
	{
		return false;
	}
	const bool bClosed = close(Descriptor) == 0;
	Descriptor = -1;
	return bClosed;
}

bool FSocketBSD::Bind(const FInternetAddr& Addr)
{
	sockaddr_in Native;
	ToSockAddr(Addr, Native);
	return bind(Descriptor, reinterpret_cast<const sockaddr*>(&Native), sizeof(Native)) == 0;
}

bool FSocketBSD::Connect(const FInternetAddr& Addr)
{
	sockaddr_in Native;
	ToSockAddr(Addr, Native);
	const int Result = connect(Descriptor, reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
	return Result == 0 || errno == EINPROGRESS || errno == EWOULDBLOCK;
}

bool FSocketBSD::HasPendingData(uint32& PendingDataSize)
{
	PendingDataSize = 0;
	pollfd Poll = { Descriptor, POLLIN, 0 };
	if (poll(&Poll, 1, 0) <= 0 || !(Poll.revents & POLLIN))
	{
		return false;
	}
	int Size = 0;
	if (ioctl(Descriptor, FIONREAD, &Size) != 0)
	{
		return false;
	}
	PendingDataSize = uint32(Size);
	return true;
}

bool FSocketBSD::SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination)
{
	sockaddr_in Native;
	ToSockAddr(Destination, Native);
	const ssize_t Result = sendto(Descriptor, Data, size_t(Count), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
	BytesSent = Result >= 0 ? int32(Result) : 0;
	return Result >= 0;
}

bool FSocketBSD::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
	const ssize_t Result = send(Descriptor, Data, size_t(Count), MSG_NOSIGNAL);
	BytesSent = Result >= 0 ? int32(Result) : 0;
	return Result >= 0;
}

bool FSocketBSD::RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source, ESocketReceiveFlags::Type Flags)
{
	sockaddr_in Native{};
	socklen_t Length = sizeof(Native);
	const int NativeFlags = (Flags & ESocketReceiveFlags::Peek) ? MSG_PEEK : 0;
	const ssize_t Result = recvfrom(Descriptor, Data, size_t(BufferSize > 0 ? BufferSize : 0), NativeFlags, reinterpret_cast<sockaddr*>(&Native), &Length);
	if (Result < 0)
	{
		BytesRead = 0;
		return false;
	}
	BytesRead = int32(Result);
	FromSockAddr(Native, Source);
	return true;
}

bool FSocketBSD::Recv(uint8* Data, int32 BufferSize, int32& BytesRead, ESocketReceiveFlags::Type Flags)
{
	const int NativeFlags = ((Flags & ESocketReceiveFlags::Peek) ? MSG_PEEK : 0) | ((Flags & ESocketReceiveFlags::WaitAll) ? MSG_WAITALL : 0);
	const ssize_t Result = recv(Descriptor, Data, size_t(BufferSize > 0 ? BufferSize : 0), NativeFlags);
	BytesRead = Result >= 0 ? int32(Result) : 0;
	return Result >= 0;
}

bool FSocketBSD::Wait(ESocketWaitConditions::Type Condition, FTimespan WaitTime)
{
	if (Descriptor < 0)
	{
		return false;
	}
	short Events = 0;
	if (Condition == ESocketWaitConditions::WaitForRead || Condition == ESocketWaitConditions::WaitForReadOrWrite)
	{
		Events |= POLLIN;
	}
	if (Condition == ESocketWaitConditions::WaitForWrite || Condition == ESocketWaitConditions::WaitForReadOrWrite)
	{
		Events |= POLLOUT;
	}
	pollfd Poll = { Descriptor, Events, 0 };
	const double Milliseconds = WaitTime.GetTotalMilliseconds();
	const int Timeout = Milliseconds <= 0 ? 0 : (Milliseconds > 2147483647.0 ? 2147483647 : int(Milliseconds + 0.5));
	return poll(&Poll, 1, Timeout) > 0 && (Poll.revents & Events) != 0;
}

ESocketConnectionState FSocketBSD::GetConnectionState()
{
	sockaddr_in Native{};
	socklen_t Length = sizeof(Native);
	return getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Native), &Length) == 0 ? SCS_Connected : SCS_NotConnected;
}

void FSocketBSD::GetAddress(FInternetAddr& OutAddr)
{
	sockaddr_in Native{};
	socklen_t Length = sizeof(Native);
	if (getsockname(Descriptor, reinterpret_cast<sockaddr*>(&Native), &Length) == 0)
	{
		FromSockAddr(Native, OutAddr);
	}
}

bool FSocketBSD::GetPeerAddress(FInternetAddr& OutAddr)
{
	sockaddr_in Native{};
	socklen_t Length = sizeof(Native);
	if (getpeername(Descriptor, reinterpret_cast<sockaddr*>(&Native), &Length) != 0)
	{
		return false;
	}
	FromSockAddr(Native, OutAddr);
	return true;
}

bool FSocketBSD::SetNonBlocking(bool bIsNonBlocking)
{
	const int Flags = fcntl(Descriptor, F_GETFL, 0);
	if (Flags < 0)
	{
		return false;
	}
	return fcntl(Descriptor, F_SETFL, bIsNonBlocking ? (Flags | O_NONBLOCK) : (Flags & ~O_NONBLOCK)) == 0;
}

bool FSocketBSD::SetBroadcast(bool bAllowBroadcast)
{
	const int Value = bAllowBroadcast ? 1 : 0;
	return setsockopt(Descriptor, SOL_SOCKET, SO_BROADCAST, &Value, sizeof(Value)) == 0;
}

bool FSocketBSD::SetReuseAddr(bool bAllowReuse)
{
	const int Value = bAllowReuse ? 1 : 0;
	return setsockopt(Descriptor, SOL_SOCKET, SO_REUSEADDR, &Value, sizeof(Value)) == 0;
}

bool FSocketBSD::SetRecvErr(bool bUseErrorQueue)
{
	const int Value = bUseErrorQueue ? 1 : 0;
	return setsockopt(Descriptor, IPPROTO_IP, IP_RECVERR, &Value, sizeof(Value)) == 0;
}

bool FSocketBSD::SetSendBufferSize(int32 Size, int32& NewSize)
{
	const int Value = Size;
	const bool bSet = setsockopt(Descriptor, SOL_SOCKET, SO_SNDBUF, &Value, sizeof(Value)) == 0;
	int Actual = 0;
	socklen_t Length = sizeof(Actual);
	getsockopt(Descriptor, SOL_SOCKET, SO_SNDBUF, &Actual, &Length);
	NewSize = Actual;
	return bSet;
}

bool FSocketBSD::SetReceiveBufferSize(int32 Size, int32& NewSize)
{
	const int Value = Size;
	const bool bSet = setsockopt(Descriptor, SOL_SOCKET, SO_RCVBUF, &Value, sizeof(Value)) == 0;
	int Actual = 0;
	socklen_t Length = sizeof(Actual);
	getsockopt(Descriptor, SOL_SOCKET, SO_RCVBUF, &Actual, &Length);
	NewSize = Actual;
	return bSet;
}

int32 FSocketBSD::GetPortNo()
{
	sockaddr_in Native{};
	socklen_t Length = sizeof(Native);
	if (getsockname(Descriptor, reinterpret_cast<sockaddr*>(&Native), &Length) != 0)
	{
		return 0;
	}
	return ntohs(Native.sin_port);
}
