// The interface over a platform's sockets API; subsystems are found by name through the Sockets module.
#pragma once

#include "CoreMinimal.h"
#include "IPAddress.h"

class FOutputDevice;

class SOCKETS_API ISocketSubsystem
{
public:
	/** The subsystem registered under the name, the platform's own for NAME_None; null when there is none. */
	static ISocketSubsystem* Get(const FName& SubsystemName = NAME_None);

	virtual ~ISocketSubsystem() {}

	virtual bool Init(FString& Error) = 0;
	virtual void Shutdown() = 0;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr() = 0;
	virtual bool GetHostName(FString& HostName) = 0;

	/**
	 * The address this machine is reached at: the first adapter address that is not loopback, else the
	 * first adapter address; an invalid address when the machine reports none.
	 */
	virtual TSharedRef<FInternetAddr> GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll);

	/** This machine's adapter addresses in the order the platform lists them. */
	virtual bool GetLocalAdapterAddresses(TArray<TSharedPtr<FInternetAddr>>& OutAddresses) = 0;
	virtual const TCHAR* GetSocketAPIName() const = 0;
	virtual bool HasNetworkDevice() = 0;
};
