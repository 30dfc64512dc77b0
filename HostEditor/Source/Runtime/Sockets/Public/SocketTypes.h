// The kinds, states and flags of sockets.
#pragma once

#include "CoreMinimal.h"
#include "Net/Common/Sockets/SocketErrors.h"

enum ESocketType
{
	SOCKTYPE_Unknown,
	SOCKTYPE_Datagram,
	SOCKTYPE_Streaming
};

enum ESocketConnectionState
{
	SCS_NotConnected,
	SCS_Connected,
	SCS_ConnectionError
};

namespace ESocketReceiveFlags
{
	enum Type
	{
		None = 0,
		Peek = 2,
		WaitAll = 0x100
	};
}

namespace ESocketWaitConditions
{
	enum Type
	{
		WaitForRead,
		WaitForWrite,
		WaitForReadOrWrite
	};
}

enum class ESocketShutdownMode
{
	Read,
	Write,
	ReadWrite
};
