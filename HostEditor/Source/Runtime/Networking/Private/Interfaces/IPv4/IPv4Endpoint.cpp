/*
 * Defines the any-endpoint and the socket subsystem cache, and converts endpoints to platform
 * addresses and to and from "a.b.c.d:port" text. Initialize fills the cache at module startup.
 * ToInternetAddr looks the subsystem up itself while the cache is still null.
 */
#include "Interfaces/IPv4/IPv4Endpoint.h"

const FIPv4Endpoint FIPv4Endpoint::Any(FIPv4Address(0, 0, 0, 0), 0);
ISocketSubsystem* FIPv4Endpoint::CachedSocketSubsystem = nullptr;

void FIPv4Endpoint::Initialize()
{
	CachedSocketSubsystem = ISocketSubsystem::Get();
}

TSharedRef<FInternetAddr> FIPv4Endpoint::ToInternetAddr() const
{
	// The engine fills the cache when the Networking module starts; the host's modules start lazily.
	ISocketSubsystem* SocketSubsystem = CachedSocketSubsystem ? CachedSocketSubsystem : ISocketSubsystem::Get();
	check(SocketSubsystem != nullptr);
	TSharedRef<FInternetAddr> InternetAddr = SocketSubsystem->CreateInternetAddr();
	InternetAddr->SetIp(Address.Value);
	InternetAddr->SetPort(Port);
	return InternetAddr;
}

FString FIPv4Endpoint::ToString() const
{
	return FString::Printf(TEXT("%s:%i"), *Address.ToString(), int32(Port));
}

bool FIPv4Endpoint::Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint)
{
	int32 Colon = INDEX_NONE;
	if (!EndpointString.FindLastChar(TEXT(':'), Colon))
	{
		return false;
	}
	FIPv4Address Address;
	if (!FIPv4Address::Parse(EndpointString.Left(Colon), Address))
	{
		return false;
	}
	const FString PortText = EndpointString.Mid(Colon + 1);
	if (PortText.IsEmpty() || PortText.Len() > 5)
	{
		return false;
	}
	int32 Port = 0;
	for (int32 Index = 0; Index < PortText.Len(); ++Index)
	{
		if (PortText[Index] < TEXT('0') || PortText[Index] > TEXT('9'))
		{
			return false;
		}
		Port = Port * 10 + (PortText[Index] - TEXT('0'));
	}
	if (Port > 65535)
	{
		return false;
	}
	OutEndpoint = FIPv4Endpoint(Address, uint16(Port));
	return true;
}
