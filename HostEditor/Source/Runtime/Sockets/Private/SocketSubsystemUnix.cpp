#include "SocketSubsystemUnix.h"
#include "InternetAddrBSD.h"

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
