// Creates and sets up a UDP socket in one expression: FUdpSocketBuilder(TEXT("Name")).BoundToPort(7010).Build().
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

// Each chained call sets one option and returns the builder; no socket exists until Build. Each
// Build makes a new socket from the same options, so one builder can produce several.
class FUdpSocketBuilder
{
public:
	/** Non-blocking, not reusable, not bound, no broadcast, the platform's buffer sizes. */
	FUdpSocketBuilder(const FString& InDescription)
		: AllowBroadcast(false)
		, Blocking(false)
		, Bound(false)
		, BoundEndpoint(FIPv4Address::Any, 0)
		, Description(InDescription)
		, ReceiveBufferSize(0)
		, Reusable(false)
		, SendBufferSize(0)
	{
	}

	FUdpSocketBuilder& AsBlocking()
	{
		Blocking = true;
		return *this;
	}
	FUdpSocketBuilder& AsNonBlocking()
	{
		Blocking = false;
		return *this;
	}
	FUdpSocketBuilder& AsReusable()
	{
		Reusable = true;
		return *this;
	}
	FUdpSocketBuilder& BoundToAddress(const FIPv4Address& Address)
	{
		BoundEndpoint = FIPv4Endpoint(Address, BoundEndpoint.Port);
		Bound = true;
		return *this;
	}
	FUdpSocketBuilder& BoundToEndpoint(const FIPv4Endpoint& Endpoint)
	{
		BoundEndpoint = Endpoint;
		Bound = true;
		return *this;
	}
	FUdpSocketBuilder& BoundToPort(int32 Port)
	{
		// Only the low 16 bits of Port are kept, and the address set so far stays.
		BoundEndpoint = FIPv4Endpoint(BoundEndpoint.Address, uint16(Port));
		Bound = true;
		return *this;
	}
	FUdpSocketBuilder& WithBroadcast()
	{
		AllowBroadcast = true;
		return *this;
	}
	FUdpSocketBuilder& WithReceiveBufferSize(int32 SizeInBytes)
	{
		ReceiveBufferSize = SizeInBytes;
		return *this;
	}
	FUdpSocketBuilder& WithSendBufferSize(int32 SizeInBytes)
	{
		SendBufferSize = SizeInBytes;
		return *this;
	}

	// Lets a builder expression stand wherever an FSocket* is wanted. Every conversion runs Build,
	// so converting twice creates two sockets.
	operator FSocket*() const
	{
		return Build();
	}

	/**
	 * The socket, or null when it cannot be created, set up or bound; the socket subsystem's
	 * GetLastErrorCode then tells why. Buffer sizes the platform refuses are not failures.
	 */
	FSocket* Build() const
	{
		ISocketSubsystem* SocketSubsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
		if (SocketSubsystem == nullptr)
		{
			GLog->Log(TEXT("FUdpSocketBuilder: Failed to load socket subsystem"));
			return nullptr;
		}
		TSharedRef<FInternetAddr> RemoteAddr = BoundEndpoint.ToInternetAddr();
		FSocket* Socket = SocketSubsystem->CreateSocket(FName(TEXT("DGram")), *Description, FName(TEXT("IPv4")));
		if (Socket == nullptr)
		{
			GLog->Log(FString::Printf(TEXT("FUdpSocketBuilder: Failed to create socket %s"), *Description));
			return nullptr;
		}
		// Options are applied before Bind, since address reuse affects only binds made after it is
		// set. The || chain stops at the first setter that fails, and the socket is destroyed so
		// that the caller never receives a partly configured one.
		if (!Socket->SetNonBlocking(!Blocking) || !Socket->SetReuseAddr(Reusable) || !Socket->SetBroadcast(AllowBroadcast) || !Socket->SetRecvErr())
		{
			const ESocketErrors SocketError = SocketSubsystem->GetLastErrorCode();
			GLog->Log(FString::Printf(TEXT("FUdpSocketBuilder: Failed to configure %s (blocking: %i, reusable: %i, broadcast: %i). Error code %d."), *Description, int32(Blocking), int32(Reusable), int32(AllowBroadcast), int32(SocketError)));
			SocketSubsystem->DestroySocket(Socket);
			return nullptr;
		}
		// Sockets with no Bound* call skip binding entirely. After only BoundToAddress, the port
		// bound is the default 0.
		if (Bound && !Socket->Bind(*RemoteAddr))
		{
			const ESocketErrors SocketError = SocketSubsystem->GetLastErrorCode();
			GLog->Log(FString::Printf(TEXT("FUdpSocketBuilder: Failed to bind %s to %s. Error code %d."), *Description, *BoundEndpoint.ToString(), int32(SocketError)));
			SocketSubsystem->DestroySocket(Socket);
			return nullptr;
		}
		int32 OutNewSize;
		// A size of zero, the default, leaves the platform's size alone. The size actually
		// granted, written to OutNewSize, is not inspected.
		if (ReceiveBufferSize > 0)
		{
			Socket->SetReceiveBufferSize(ReceiveBufferSize, OutNewSize);
		}
		if (SendBufferSize > 0)
		{
			Socket->SetSendBufferSize(SendBufferSize, OutNewSize);
		}
		return Socket;
	}

private:
	bool AllowBroadcast;
	bool Blocking;
	// Set by each Bound* call, and BoundEndpoint is used for binding only when this is true.
	bool Bound;
	FIPv4Endpoint BoundEndpoint;
	// Names the socket to the subsystem and appears in every log line Build writes.
	FString Description;
	int32 ReceiveBufferSize;
	bool Reusable;
	int32 SendBufferSize;
};
