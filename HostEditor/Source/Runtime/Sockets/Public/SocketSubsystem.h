// The interface over a platform's sockets API; subsystems are found by name through the Sockets module.
#pragma once

#include "CoreMinimal.h"
#include "IPAddress.h"
#include "SocketTypes.h"

class FOutputDevice;
class FSocket;

class SOCKETS_API ISocketSubsystem
{
public:
	/** The subsystem registered under the name, the platform's own for NAME_None; null when there is none. */
	static ISocketSubsystem* Get(const FName& SubsystemName = NAME_None);

	virtual ~ISocketSubsystem() {}

	virtual bool Init(FString& Error) = 0;
	virtual void Shutdown() = 0;

	/** A UDP socket when bForceUDP is true, else a socket of SocketType ("DGram" or "Stream"); null on failure. */
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, bool bForceUDP = false)
	{
		const FName NoProtocolTypeName(NAME_None);
		return CreateSocket(SocketType, SocketDescription, NoProtocolTypeName);
	}
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, const FName& ProtocolName) = 0;
	/** Closes the socket and deletes it. */
	virtual void DestroySocket(FSocket* Socket) = 0;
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

	/** The last error of a socket call on the calling thread. */
	virtual ESocketErrors GetLastErrorCode() = 0;
	virtual ESocketErrors TranslateErrorCode(int32 Code) = 0;
	/** The error's name, e.g. TEXT("SE_EADDRINUSE"); the calling thread's last error by default. */
	const TCHAR* GetSocketError(ESocketErrors Code = SE_GET_LAST_ERROR_CODE);
};
