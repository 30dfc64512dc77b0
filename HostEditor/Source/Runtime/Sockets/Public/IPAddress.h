// A network endpoint as the socket subsystems hand it out.
#pragma once

#include "CoreMinimal.h"

class SOCKETS_API FInternetAddr
{
protected:
	FInternetAddr() {}

public:
	virtual ~FInternetAddr() {}

	/** Host byte order, as the engine takes IPv4 addresses. */
	virtual void SetIp(uint32 InAddr) = 0;
	virtual void GetIp(uint32& OutAddr) const = 0;
	virtual void SetPort(int32 InPort) = 0;
	virtual int32 GetPort() const = 0;
	virtual FString ToString(bool bAppendPort) const = 0;
	virtual bool operator==(const FInternetAddr& Other) const;
	bool operator!=(const FInternetAddr& Other) const { return !(*this == Other); }
	virtual uint32 GetTypeHash() const = 0;
	/** False for an address that names no host, such as the unset address 0.0.0.0. */
	virtual bool IsValid() const = 0;
	virtual TSharedRef<FInternetAddr> Clone() const = 0;
};
