#include "SocketSubsystemUnix.h"
#include "InternetAddrBSD.h"
#include "SocketsBSD.h"

#include <cerrno>
#include <netdb.h>
#include <sys/socket.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

bool FSocketSubsystemUnix::Init(FString& Error)
{
	return true;
}

void FSocketSubsystemUnix::Shutdown()
{
}

FSocket* FSocketSubsystemUnix::CreateSocket(const FName& SocketType, const FString& SocketDescription, const FName& ProtocolName)
{
	// IPv4 only: the host offers no IPv6 addresses.
	const bool bDatagram = SocketType == FName(TEXT("DGram"));
	if (!bDatagram && SocketType != FName(TEXT("Stream")))
	{
		errno = EINVAL;
		return nullptr;
	}
	const int Descriptor = socket(AF_INET, (bDatagram ? SOCK_DGRAM : SOCK_STREAM) | SOCK_CLOEXEC, bDatagram ? IPPROTO_UDP : IPPROTO_TCP);
	if (Descriptor < 0)
	{
		return nullptr;
	}
	return new FSocketBSD(Descriptor, bDatagram ? SOCKTYPE_Datagram : SOCKTYPE_Streaming, SocketDescription, this);
}

void FSocketSubsystemUnix::DestroySocket(FSocket* Socket)
{
	// The error of the call that failed stays readable after the socket is gone.
	const int SavedError = errno;
	delete Socket;
	errno = SavedError;
}

ESocketErrors FSocketSubsystemUnix::GetLastErrorCode()
{
	return TranslateErrorCode(errno);
}

ESocketErrors FSocketSubsystemUnix::TranslateErrorCode(int32 Code)
{
	switch (Code)
	{
		case 0:
			return SE_NO_ERROR;
		case EINTR:
			return SE_EINTR;
		case EBADF:
			return SE_EBADF;
		case EACCES:
			return SE_EACCES;
		case EFAULT:
			return SE_EFAULT;
		case EINVAL:
			return SE_EINVAL;
		case EMFILE:
			return SE_EMFILE;
		case EWOULDBLOCK:
			return SE_EWOULDBLOCK;
		case EINPROGRESS:
			return SE_EINPROGRESS;
		case EALREADY:
			return SE_EALREADY;
		case ENOTSOCK:
			return SE_ENOTSOCK;
		case EDESTADDRREQ:
			return SE_EDESTADDRREQ;
		case EMSGSIZE:
			return SE_EMSGSIZE;
		case EPROTOTYPE:
			return SE_EPROTOTYPE;
		case ENOPROTOOPT:
			return SE_ENOPROTOOPT;
		case EPROTONOSUPPORT:
			return SE_EPROTONOSUPPORT;
		case ESOCKTNOSUPPORT:
			return SE_ESOCKTNOSUPPORT;
		case EOPNOTSUPP:
			return SE_EOPNOTSUPP;
		case EPFNOSUPPORT:
			return SE_EPFNOSUPPORT;
		case EAFNOSUPPORT:
			return SE_EAFNOSUPPORT;
		case EADDRINUSE:
			return SE_EADDRINUSE;
		case EADDRNOTAVAIL:
			return SE_EADDRNOTAVAIL;
		case ENETDOWN:
			return SE_ENETDOWN;
		case ENETUNREACH:
			return SE_ENETUNREACH;
		case ENETRESET:
			return SE_ENETRESET;
		case ECONNABORTED:
			return SE_ECONNABORTED;
		case ECONNRESET:
			return SE_ECONNRESET;
		case ENOBUFS:
			return SE_ENOBUFS;
		case EISCONN:
			return SE_EISCONN;
		case ENOTCONN:
			return SE_ENOTCONN;
		case ESHUTDOWN:
			return SE_ESHUTDOWN;
		case ETOOMANYREFS:
			return SE_ETOOMANYREFS;
		case ETIMEDOUT:
			return SE_ETIMEDOUT;
		case ECONNREFUSED:
			return SE_ECONNREFUSED;
		case ELOOP:
			return SE_ELOOP;
		case ENAMETOOLONG:
			return SE_ENAMETOOLONG;
		case EHOSTDOWN:
			return SE_EHOSTDOWN;
		case EHOSTUNREACH:
			return SE_EHOSTUNREACH;
		case ENOTEMPTY:
			return SE_ENOTEMPTY;
		case EUSERS:
			return SE_EUSERS;
		case EDQUOT:
			return SE_EDQUOT;
		case ESTALE:
			return SE_ESTALE;
		case EREMOTE:
			return SE_EREMOTE;
		case ENODEV:
			return SE_NODEV;
		default:
			return SE_EINVAL;
	}
}

TSharedRef<FInternetAddr> FSocketSubsystemUnix::CreateInternetAddr()
{
	return MakeShared<FInternetAddrBSD>();
}

bool FSocketSubsystemUnix::GetHostName(FString& HostName)
{
	char Buffer[256] = {};
	if (gethostname(Buffer, sizeof(Buffer) - 1) != 0)
	{
		return false;
	}
	HostName = FString(UTF8_TO_TCHAR(Buffer));
	return true;
}

bool FSocketSubsystemUnix::GetLocalAdapterAddresses(TArray<TSharedPtr<FInternetAddr>>& OutAddresses)
{
	ifaddrs* Interfaces = nullptr;
	if (getifaddrs(&Interfaces) != 0)
	{
		return false;
	}
	for (const ifaddrs* Interface = Interfaces; Interface; Interface = Interface->ifa_next)
	{
		// An adapter that is down cannot be reached, and IPv6 addresses are not offered to users.
		if (Interface->ifa_addr && Interface->ifa_addr->sa_family == AF_INET && (Interface->ifa_flags & IFF_UP))
		{
			OutAddresses.Add(MakeShared<FInternetAddrBSD>(*reinterpret_cast<const sockaddr_in*>(Interface->ifa_addr)));
		}
	}
	freeifaddrs(Interfaces);
	return true;
}

const TCHAR* FSocketSubsystemUnix::GetSocketAPIName() const
{
	return TEXT("UNIX");
}

bool FSocketSubsystemUnix::HasNetworkDevice()
{
	return true;
}
