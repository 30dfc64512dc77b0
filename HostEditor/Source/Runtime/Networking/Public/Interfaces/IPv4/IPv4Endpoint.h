// An IPv4 address with a port.
#pragma once

#include "CoreMinimal.h"
#include "IPAddress.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "SocketSubsystem.h"

// Plain value type: compared, hashed and printed by its address and port together.
struct FIPv4Endpoint
{
	FIPv4Address Address;
	uint16 Port;

public:
	// Leaves Address and Port unset, so they must be assigned before being read.
	FIPv4Endpoint() {}
	FIPv4Endpoint(const FIPv4Address& InAddress, uint16 InPort)
		: Address(InAddress)
		, Port(InPort)
	{
	}
	// Copies the IP and port out of a platform address. The pointer must be valid or the check
	// fires, and the port is narrowed to uint16.
	FIPv4Endpoint(const TSharedPtr<FInternetAddr>& InternetAddr)
	{
		check(InternetAddr.IsValid());
		InternetAddr->GetIp(Address.Value);
		Port = uint16(InternetAddr->GetPort());
	}

	bool operator==(const FIPv4Endpoint& Other) const
	{
		return Address == Other.Address && Port == Other.Port;
	}
	bool operator!=(const FIPv4Endpoint& Other) const
	{
		return Address != Other.Address || Port != Other.Port;
	}

	/** An address of the platform's socket subsystem for this endpoint. */
	NETWORKING_API TSharedRef<FInternetAddr> ToInternetAddr() const;
	/** "a.b.c.d:port". */
	NETWORKING_API FString ToString() const;
	FText ToText() const
	{
		return FText::FromString(ToString());
	}

	// Equal endpoints hash equally. The port is multiplied by a fixed constant before the XOR
	// rather than being XORed in raw.
	friend uint32 GetTypeHash(const FIPv4Endpoint& Endpoint)
	{
		return GetTypeHash(Endpoint.Address) ^ (uint32(Endpoint.Port) * 0x9E3779B1u);
	}

	static NETWORKING_API void Initialize();
	/** Reads "a.b.c.d:port"; false, leaving OutEndpoint alone, for anything else. */
	static NETWORKING_API bool Parse(const FString& EndpointString, FIPv4Endpoint& OutEndpoint);

	static NETWORKING_API const FIPv4Endpoint Any;

private:
	// Null until Initialize runs, and ToInternetAddr falls back to ISocketSubsystem::Get while it
	// is null.
	static NETWORKING_API ISocketSubsystem* CachedSocketSubsystem;
};
