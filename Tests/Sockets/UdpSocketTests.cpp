/*
 * Tests of UDP sockets over loopback: datagrams arriving in order with their sender's address, a
 * taken port refused with its error code, the dotted forms that IPv4 addresses and endpoints
 * accept, and a runnable thread that receives until stopped. Sockets are made with
 * FUdpSocketBuilder and held in FOwnedSocket, which destroys them when the test's scope ends, so a
 * failing assertion does not leave a socket open.
 */
#include "CoreMinimal.h"
#include "Common/UdpSocketBuilder.h"
#include "HAL/PlatformProcess.h"
#include "HAL/Runnable.h"
#include "HAL/RunnableThread.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <atomic>
#include <gtest/gtest.h>

namespace
{
	// Port 0 lets the system pick a free port, which the tests read back with GetPortNo.
	const FIPv4Endpoint LoopbackAnyPort(FIPv4Address::InternalLoopback, 0);

	/** A socket the test owns, destroyed with it. */
	struct FOwnedSocket
	{
		explicit FOwnedSocket(FSocket* InSocket)
			: Socket(InSocket)
		{
		}
		// The builder returns null when it fails, so only a non-null socket is destroyed. A test
		// that destroys the socket itself sets Socket to null first so the destructor skips it.
		~FOwnedSocket()
		{
			if (Socket)
			{
				ISocketSubsystem::Get()->DestroySocket(Socket);
			}
		}
		FSocket* operator->() const { return Socket; }
		FSocket* Socket;
	};

	TSharedRef<FInternetAddr> LoopbackAddress(int32 Port)
	{
		return FIPv4Endpoint(FIPv4Address::InternalLoopback, uint16(Port)).ToInternetAddr();
	}

	bool SendText(FSocket& From, const char* Text, int32 ToPort)
	{
		int32 Sent = 0;
		const int32 Size = int32(strlen(Text));
		// Succeeds only if the send succeeds and every byte goes out; strlen leaves out the
		// terminating zero, so "first" sends 5 bytes.
		return From.SendTo(reinterpret_cast<const uint8*>(Text), Size, Sent, *LoopbackAddress(ToPort)) && Sent == Size;
	}
}

TEST(UdpSocketTests, DatagramsTravelOverLoopbackWithTheirSender)
{
	// The receiver is non-blocking, so a receive with nothing queued returns false at once with
	// SE_EWOULDBLOCK instead of waiting.
	FOwnedSocket Receiver(FUdpSocketBuilder(TEXT("Receiver")).AsNonBlocking().BoundToEndpoint(LoopbackAnyPort).WithReceiveBufferSize(1 << 20).Build());
	FOwnedSocket Sender(FUdpSocketBuilder(TEXT("Sender")).BoundToEndpoint(LoopbackAnyPort).Build());
	ASSERT_NE(Receiver.Socket, nullptr);
	ASSERT_NE(Sender.Socket, nullptr);
	EXPECT_EQ(Receiver->GetSocketType(), SOCKTYPE_Datagram);
	const int32 Port = Receiver->GetPortNo();
	ASSERT_GT(Port, 0);

	uint8 Buffer[64];
	int32 Read = -1;
	TSharedRef<FInternetAddr> Source = ISocketSubsystem::Get()->CreateInternetAddr();
	EXPECT_FALSE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *Source)) << "nothing sent yet";
	EXPECT_EQ(ISocketSubsystem::Get()->GetLastErrorCode(), SE_EWOULDBLOCK);
	// Nothing has been sent yet, so a 1 ms wait for read reports no data.
	EXPECT_FALSE(Receiver->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromMilliseconds(1)));

	ASSERT_TRUE(SendText(*Sender.Socket, "first", Port));
	ASSERT_TRUE(SendText(*Sender.Socket, "second one", Port));
	ASSERT_TRUE(Receiver->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5)));
	uint32 Pending = 0;
	EXPECT_TRUE(Receiver->HasPendingData(Pending));
	// The test expects 5, the size of the first queued datagram "first", not 15 for both.
	EXPECT_EQ(Pending, 5u);
	// The datagrams must come back in sending order, and each receive returns exactly one of them.
	for (const char* Expected : { "first", "second one" })
	{
		ASSERT_TRUE(Receiver->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(5)));
		ASSERT_TRUE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *Source));
		EXPECT_EQ(std::string(reinterpret_cast<const char*>(Buffer), Read), Expected);
		// RecvFrom fills Source with the sender's address: loopback and the port the sender was
		// bound to.
		EXPECT_EQ(FIPv4Endpoint(Source.ToSharedPtr()), FIPv4Endpoint(FIPv4Address::InternalLoopback, uint16(Sender->GetPortNo())));
	}
}

TEST(UdpSocketTests, APortTakenWithoutReuseIsRefusedAndSaysWhy)
{
	FOwnedSocket First(FUdpSocketBuilder(TEXT("First")).BoundToEndpoint(FIPv4Endpoint(FIPv4Address::Any, 0)).Build());
	ASSERT_NE(First.Socket, nullptr);
	const int32 Port = First->GetPortNo();
	// The port is still held by First, and the second socket asks for it without reuse, so the
	// builder returns null and the last error is SE_EADDRINUSE.
	FOwnedSocket Second(FUdpSocketBuilder(TEXT("Second")).BoundToPort(Port).Build());
	EXPECT_EQ(Second.Socket, nullptr);
	EXPECT_EQ(ISocketSubsystem::Get()->GetLastErrorCode(), SE_EADDRINUSE);
	// GetSocketError gives the error code's name as text.
	EXPECT_EQ(FString(ISocketSubsystem::Get()->GetSocketError(SE_EADDRINUSE)), TEXT("SE_EADDRINUSE"));

	// Unbound sockets are fine, and a closed socket's port is free again.
	FOwnedSocket Unbound(FUdpSocketBuilder(TEXT("Unbound")).Build());
	EXPECT_NE(Unbound.Socket, nullptr);
	// First's socket is destroyed here and its pointer cleared, so its destructor does not destroy
	// it a second time.
	ISocketSubsystem::Get()->DestroySocket(First.Socket);
	First.Socket = nullptr;
	// Once First is closed, the same port can be bound again.
	FOwnedSocket Third(FUdpSocketBuilder(TEXT("Third")).BoundToPort(Port).Build());
	EXPECT_NE(Third.Socket, nullptr);
}

TEST(UdpSocketTests, AddressesAndEndpointsParseOnlyTheirDottedForm)
{
	const struct
	{
		const TCHAR* Text;
		bool bValid;
		uint8 A, B, C, D;
	} Addresses[] = {
		{ TEXT("127.0.0.1"), true, 127, 0, 0, 1 },
		{ TEXT("0.0.0.0"), true, 0, 0, 0, 0 },
		{ TEXT("255.255.255.255"), true, 255, 255, 255, 255 },
		{ TEXT("192.168.001.020"), true, 192, 168, 1, 20 },
		{ TEXT("256.0.0.1"), false, 0, 0, 0, 0 },
		{ TEXT("1.2.3"), false, 0, 0, 0, 0 },
		{ TEXT("1.2.3.4.5"), false, 0, 0, 0, 0 },
		{ TEXT("1..3.4"), false, 0, 0, 0, 0 },
		{ TEXT("1.2.3.4 "), false, 0, 0, 0, 0 },
		{ TEXT("-1.2.3.4"), false, 0, 0, 0, 0 },
		{ TEXT("1.2.3.0004"), false, 0, 0, 0, 0 },
		{ TEXT("localhost"), false, 0, 0, 0, 0 },
		{ TEXT(""), false, 0, 0, 0, 0 },
	};
	for (const auto& Case : Addresses)
	{
		FIPv4Address Parsed(9, 9, 9, 9);
		EXPECT_EQ(FIPv4Address::Parse(Case.Text, Parsed), Case.bValid) << TCHAR_TO_UTF8(Case.Text);
		const FIPv4Address Expected = Case.bValid ? FIPv4Address(Case.A, Case.B, Case.C, Case.D) : FIPv4Address(9, 9, 9, 9);
		EXPECT_EQ(Parsed, Expected) << TCHAR_TO_UTF8(Case.Text);
	}
	EXPECT_EQ(FIPv4Address(10, 1, 2, 3).ToString(), TEXT("10.1.2.3"));
	// Value keeps the first octet in the top byte: 127 << 24 | 1 gives 0x7F000001.
	EXPECT_EQ(FIPv4Address(127, 0, 0, 1).Value, 0x7F000001u);

	FIPv4Endpoint Endpoint;
	ASSERT_TRUE(FIPv4Endpoint::Parse(TEXT("10.0.0.7:7010"), Endpoint));
	EXPECT_EQ(Endpoint, FIPv4Endpoint(FIPv4Address(10, 0, 0, 7), 7010));
	EXPECT_EQ(Endpoint.ToString(), TEXT("10.0.0.7:7010"));
	// An endpoint needs a dotted address followed by a colon and a port made only of digits no
	// greater than 65535; a host name or a missing part is refused.
	for (const TCHAR* Bad : { TEXT("10.0.0.7"), TEXT("10.0.0.7:"), TEXT("10.0.0.7:65536"), TEXT("10.0.0.7:7a"), TEXT(":7010"), TEXT("host:7010") })
	{
		EXPECT_FALSE(FIPv4Endpoint::Parse(Bad, Endpoint)) << TCHAR_TO_UTF8(Bad);
	}
	const TSharedRef<FInternetAddr> Internet = FIPv4Endpoint(FIPv4Address(10, 0, 0, 7), 7010).ToInternetAddr();
	EXPECT_EQ(Internet->ToString(true), TEXT("10.0.0.7:7010"));
}

namespace
{
	/** Receives on a thread of its own, waiting with a timeout so that it notices Stop. */
	class FCountingReceiver : public FRunnable
	{
	public:
		// The socket stays owned by the test's FOwnedSocket; the runnable only reads from it.
		explicit FCountingReceiver(FSocket* InSocket)
			: Socket(InSocket)
		{
		}
		virtual bool Init() override
		{
			bInitialized = true;
			return true;
		}
		// Each wait lasts at most 20 ms, so bStop is checked again at least that often. Every
		// datagram received after a wait reports data adds one to Received.
		virtual uint32 Run() override
		{
			uint8 Buffer[256];
			TSharedRef<FInternetAddr> Source = ISocketSubsystem::Get()->CreateInternetAddr();
			while (!bStop)
			{
				if (Socket->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromMilliseconds(20)))
				{
					int32 Read = 0;
					while (Socket->RecvFrom(Buffer, sizeof(Buffer), Read, *Source))
					{
						++Received;
					}
				}
			}
			return 0;
		}
		virtual void Stop() override { bStop = true; }
		virtual void Exit() override { bExited = true; }

		FSocket* Socket;
		// These flags are atomic because the test thread reads them, and Stop sets bStop, while
		// Run works on the receiving thread.
		std::atomic<bool> bStop{ false };
		std::atomic<bool> bInitialized{ false };
		std::atomic<bool> bExited{ false };
		std::atomic<int32> Received{ 0 };
	};
}

TEST(UdpSocketTests, AReceivingThreadDeliversAndStopsWhenKilled)
{
	FOwnedSocket Receiver(FUdpSocketBuilder(TEXT("Receiver")).BoundToEndpoint(LoopbackAnyPort).Build());
	// The sender is left unbound; the system gives it a port on its first send.
	FOwnedSocket Sender(FUdpSocketBuilder(TEXT("Sender")).Build());
	ASSERT_NE(Receiver.Socket, nullptr);
	FCountingReceiver Runnable(Receiver.Socket);
	FRunnableThread* Thread = FRunnableThread::Create(&Runnable, TEXT("TestReceiver"));
	ASSERT_NE(Thread, nullptr);
	EXPECT_EQ(Thread->GetThreadName(), TEXT("TestReceiver"));
	EXPECT_NE(Thread->GetThreadID(), 0u);

	for (int32 Index = 0; Index < 20; ++Index)
	{
		ASSERT_TRUE(SendText(*Sender.Socket, "datagram", Receiver->GetPortNo()));
	}
	// Polls every millisecond until the receiving thread has counted all 20 datagrams.
	while (Runnable.Received < 20)
	{
		FPlatformProcess::Sleep(0.001f);
	}
	// Kill asks the runnable to stop and returns once the thread has ended, after Exit.
	EXPECT_TRUE(Thread->Kill(true));
	EXPECT_TRUE(Runnable.bInitialized);
	EXPECT_TRUE(Runnable.bExited);
	// Kill has already waited for the thread to end, so deleting it does not stop anything.
	delete Thread;
	// The count is still 20 once the thread has ended.
	EXPECT_EQ(Runnable.Received, 20);

	// Deleting a thread that still runs stops it first, so the runnable may go next.
	FCountingReceiver Second(Receiver.Socket);
	// The thread is deleted right after it is created. As the comment above says, deletion stops
	// it first, so Second's flags are set by the time the checks below run.
	delete FRunnableThread::Create(&Second, TEXT("TestReceiver2"));
	EXPECT_TRUE(Second.bStop);
	EXPECT_TRUE(Second.bExited);
}
