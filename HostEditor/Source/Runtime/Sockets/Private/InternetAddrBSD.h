// An IPv4 endpoint kept in the form the BSD sockets API takes.
#pragma once

#include "IPAddress.h"

#include <netinet/in.h>

class FInternetAddrBSD : public FInternetAddr
{
public:
	FInternetAddrBSD();
	explicit FInternetAddrBSD(const sockaddr_in& InAddr);

	virtual void SetIp(uint32 InAddr) override;
	virtual void GetIp(uint32& OutAddr) const override;
	virtual void SetPort(int32 InPort) override;
	virtual int32 GetPort() const override;
	virtual FString ToString(bool bAppendPort) const override;
	virtual uint32 GetTypeHash() const override;
	virtual bool IsValid() const override;
	virtual TSharedRef<FInternetAddr> Clone() const override;

private:
	sockaddr_in Addr;
};
