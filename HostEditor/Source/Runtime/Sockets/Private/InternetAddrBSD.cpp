#include "InternetAddrBSD.h"

#include <arpa/inet.h>
#include <cstring>

FInternetAddrBSD::FInternetAddrBSD()
{
	std::memset(&Addr, 0, sizeof(Addr));
	Addr.sin_family = AF_INET;
}

FInternetAddrBSD::FInternetAddrBSD(const sockaddr_in& InAddr)
	: Addr(InAddr)
{
}

void FInternetAddrBSD::SetIp(uint32 InAddr)
{
	Addr.sin_addr.s_addr = htonl(InAddr);
}

void FInternetAddrBSD::GetIp(uint32& OutAddr) const
{
	OutAddr = ntohl(Addr.sin_addr.s_addr);
}

void FInternetAddrBSD::SetPort(int32 InPort)
{
	Addr.sin_port = htons(uint16(InPort));
}

int32 FInternetAddrBSD::GetPort() const
{
	return ntohs(Addr.sin_port);
}

FString FInternetAddrBSD::ToString(bool bAppendPort) const
{
	const uint32 Ip = ntohl(Addr.sin_addr.s_addr);
	FString Result = FString::Printf(TEXT("%u.%u.%u.%u"), (Ip >> 24) & 0xFF, (Ip >> 16) & 0xFF, (Ip >> 8) & 0xFF, Ip & 0xFF);
	if (bAppendPort)
	{
		Result += FString::Printf(TEXT(":%d"), GetPort());
	}
	return Result;
}

uint32 FInternetAddrBSD::GetTypeHash() const
{
	return ntohl(Addr.sin_addr.s_addr) ^ (uint32(GetPort()) << 16);
}

bool FInternetAddrBSD::IsValid() const
{
	return Addr.sin_addr.s_addr != 0;
}

TSharedRef<FInternetAddr> FInternetAddrBSD::Clone() const
{
	return MakeShared<FInternetAddrBSD>(Addr);
}
