// A socket of the platform's sockets API, created and destroyed by its socket subsystem.
#pragma once

#include "CoreMinimal.h"
#include "Misc/Timespan.h"
#include "SocketTypes.h"

class FInternetAddr;

class SOCKETS_API FSocket
{
protected:
	const ESocketType SocketType;
	FString SocketDescription;
	FName SocketProtocol;

public:
	inline FSocket()
		: SocketType(SOCKTYPE_Unknown)
		, SocketDescription(TEXT(""))
		, SocketProtocol(NAME_None)
	{
	}
	inline FSocket(ESocketType InSocketType, const FString& InSocketDescription, const FName& InSocketProtocol)
		: SocketType(InSocketType)
		, SocketDescription(InSocketDescription)
		, SocketProtocol(InSocketProtocol)
	{
	}
	virtual ~FSocket() {}

	virtual bool Shutdown(ESocketShutdownMode Mode) = 0;
	virtual bool Close() = 0;
	virtual bool Bind(const FInternetAddr& Addr) = 0;
	virtual bool Connect(const FInternetAddr& Addr) = 0;
	virtual bool HasPendingData(uint32& PendingDataSize) = 0;
	virtual bool SendTo(const uint8* Data, int32 Count, int32& BytesSent, const FInternetAddr& Destination);
	virtual bool Send(const uint8* Data, int32 Count, int32& BytesSent);
	virtual bool RecvFrom(uint8* Data, int32 BufferSize, int32& BytesRead, FInternetAddr& Source, ESocketReceiveFlags::Type Flags = ESocketReceiveFlags::None);
	virtual bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead, ESocketReceiveFlags::Type Flags = ESocketReceiveFlags::None);
	/** True when the condition holds before the time is up; false on a timeout or an error. */
	virtual bool Wait(ESocketWaitConditions::Type Condition, FTimespan WaitTime) = 0;
	virtual ESocketConnectionState GetConnectionState() = 0;
	virtual void GetAddress(FInternetAddr& OutAddr) = 0;
	virtual bool GetPeerAddress(FInternetAddr& OutAddr) = 0;
	virtual bool SetNonBlocking(bool bIsNonBlocking = true) = 0;
	virtual bool SetBroadcast(bool bAllowBroadcast = true) = 0;
	virtual bool SetReuseAddr(bool bAllowReuse = true) = 0;
	virtual bool SetRecvErr(bool bUseErrorQueue = true) = 0;
	virtual bool SetSendBufferSize(int32 Size, int32& NewSize) = 0;
	virtual bool SetReceiveBufferSize(int32 Size, int32& NewSize) = 0;
	virtual int32 GetPortNo() = 0;

	FORCEINLINE ESocketType GetSocketType() const
	{
		return SocketType;
	}
	FORCEINLINE FString GetDescription() const
	{
		return SocketDescription;
	}
	FORCEINLINE FName GetProtocol() const
	{
		return SocketProtocol;
	}
};
