// An IPv4 address, kept in host byte order.
#pragma once

#include "CoreMinimal.h"

struct FIPv4Address
{
	union
	{
		struct
		{
			// Host byte order on little-endian machines, the only ones the host runs on.
			uint8 D, C, B, A;
		};
		uint32 Value;
	};

public:
	FIPv4Address() {}
	FIPv4Address(uint8 InA, uint8 InB, uint8 InC, uint8 InD)
		: D(InD)
		, C(InC)
		, B(InB)
		, A(InA)
	{
	}
	FIPv4Address(uint32 InValue)
		: Value(InValue)
	{
	}

	bool operator==(const FIPv4Address& Other) const
	{
		return Value == Other.Value;
	}
	bool operator!=(const FIPv4Address& Other) const
	{
		return Value != Other.Value;
	}

	bool IsLoopbackAddress() const
	{
		return A == 127;
	}
	bool IsMulticastAddress() const
	{
		return A >= 224 && A <= 239;
	}

	/** Dotted text, e.g. "127.0.0.1". */
	NETWORKING_API FString ToString() const;
	FText ToText() const
	{
		return FText::FromString(ToString());
	}

	friend uint32 GetTypeHash(const FIPv4Address& Address)
	{
		return Address.Value;
	}

	/** Reads exactly four dotted decimal numbers of 0 to 255; false, leaving OutAddress alone, for anything else. */
	static NETWORKING_API bool Parse(const FString& AddressString, FIPv4Address& OutAddress);

	static NETWORKING_API const FIPv4Address Any;
	static NETWORKING_API const FIPv4Address InternalLoopback;
	static NETWORKING_API const FIPv4Address LanBroadcast;
};
