/*
 * Tests of the socket subsystem: lookup by name, the local adapter addresses the platform reports,
 * address text, equality and cloning, and installing or hiding subsystems for a scope. A fake
 * subsystem under a scoped installer shows that registration lasts only as long as the scope, and
 * the default lookup still gives the platform subsystem while another name is installed.
 */
#include "CoreMinimal.h"
#include "SocketSubsystem.h"
#include "Support/FakeSocketSubsystem.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace
{
	// Gathers each adapter's address as text without a port. A failed query is recorded as a
	// non-fatal test failure, and whatever was gathered is still returned.
	TArray<FString> AdapterTexts(ISocketSubsystem& Subsystem)
	{
		TArray<TSharedPtr<FInternetAddr>> Addresses;
		EXPECT_TRUE(Subsystem.GetLocalAdapterAddresses(Addresses));
		TArray<FString> Texts;
		for (const TSharedPtr<FInternetAddr>& Address : Addresses)
		{
			Texts.Add(Address->ToString(false));
		}
		return Texts;
	}

	/** Whether the kernel reports the loopback adapter up with an IPv4 address; containers may lack it. */
	bool IsLoopbackUp()
	{
		ifaddrs* Interfaces = nullptr;
		if (getifaddrs(&Interfaces) != 0)
		{
			return false;
		}
		bool bFound = false;
		// Walks the kernel's linked list of interfaces. Entries without an address have a null
		// ifa_addr, so it is checked before its family is read.
		for (const ifaddrs* Interface = Interfaces; Interface; Interface = Interface->ifa_next)
		{
			bFound |= Interface->ifa_addr && Interface->ifa_addr->sa_family == AF_INET && (Interface->ifa_flags & IFF_UP) && (Interface->ifa_flags & IFF_LOOPBACK);
		}
		// The list is freed before returning, whether or not loopback was found.
		freeifaddrs(Interfaces);
		return bFound;
	}
}

TEST(SocketSubsystemTests, PlatformSubsystemIsTheDefault)
{
	ISocketSubsystem* Platform = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
	ASSERT_NE(Platform, nullptr);
	EXPECT_EQ(ISocketSubsystem::Get(), Platform);
	// No subsystem is registered under this name on this platform until one is installed there, as
	// the last test does.
	EXPECT_EQ(ISocketSubsystem::Get(TEXT("WINDOWS")), nullptr);
	EXPECT_EQ(ISocketSubsystem::Get(TEXT("NoSuchSubsystem")), nullptr);
}

TEST(SocketSubsystemTests, RealAdaptersAreReported)
{
	ISocketSubsystem* Platform = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
	ASSERT_NE(Platform, nullptr);
	TArray<TSharedPtr<FInternetAddr>> Addresses;
	ASSERT_TRUE(Platform->GetLocalAdapterAddresses(Addresses));
	for (const TSharedPtr<FInternetAddr>& Address : Addresses)
	{
		ASSERT_TRUE(Address.IsValid());
		EXPECT_TRUE(Address->IsValid());
		EXPECT_FALSE(Address->ToString(false).Contains(TEXT(":")));
	}
	if (IsLoopbackUp())
	{
		EXPECT_TRUE(AdapterTexts(*Platform).Contains(FString(TEXT("127.0.0.1"))));
	}

	bool bCanBindAll = false;
	const TSharedRef<FInternetAddr> LocalHost = Platform->GetLocalHostAddr(*GLog, bCanBindAll);
	// The local host address is valid exactly when at least one adapter was reported.
	EXPECT_EQ(LocalHost->IsValid(), Addresses.Num() > 0);
	if (LocalHost->IsValid())
	{
		const TArray<FString> Texts = AdapterTexts(*Platform);
		EXPECT_TRUE(Texts.Contains(LocalHost->ToString(false)));
		// Loopback is the answer only on a machine that has nothing else.
		const bool bOnlyLoopback = !Texts.ContainsByPredicate([](const FString& Text)
			{ return !Text.StartsWith(TEXT("127.")); });
		EXPECT_EQ(LocalHost->ToString(false).StartsWith(TEXT("127.")), bOnlyLoopback);
	}
}

TEST(SocketSubsystemTests, AddressText)
{
	// Each IP is in host order, first octet in the top byte, so 0x7F000001 reads as 127.0.0.1. Of
	// the four cases, only the all-zero address is invalid.
	const struct
	{
		uint32 Ip;
		int32 Port;
		const TCHAR* WithoutPort;
		const TCHAR* WithPort;
		bool bValid;
	} Cases[] = {
		{ 0xC0A80114, 0, TEXT("192.168.1.20"), TEXT("192.168.1.20:0"), true },
		{ 0x7F000001, 14043, TEXT("127.0.0.1"), TEXT("127.0.0.1:14043"), true },
		{ 0xFFFFFFFF, 65535, TEXT("255.255.255.255"), TEXT("255.255.255.255:65535"), true },
		{ 0, 7000, TEXT("0.0.0.0"), TEXT("0.0.0.0:7000"), false },
	};
	ISocketSubsystem* Platform = ISocketSubsystem::Get();
	ASSERT_NE(Platform, nullptr);
	for (const auto& Case : Cases)
	{
		const TSharedRef<FInternetAddr> Address = Platform->CreateInternetAddr();
		Address->SetIp(Case.Ip);
		Address->SetPort(Case.Port);
		EXPECT_TRUE(Address->ToString(false).Equals(Case.WithoutPort)) << Case.Ip;
		EXPECT_TRUE(Address->ToString(true).Equals(Case.WithPort)) << Case.Ip;
		EXPECT_EQ(Address->IsValid(), Case.bValid) << Case.Ip;
		// Ip starts at 1, which matches no case, so a GetIp that wrote nothing fails the check.
		uint32 Ip = 1;
		Address->GetIp(Ip);
		EXPECT_EQ(Ip, Case.Ip);

		const TSharedRef<FInternetAddr> Copy = Address->Clone();
		EXPECT_TRUE(*Copy == *Address);
		EXPECT_EQ(Copy->GetTypeHash(), Address->GetTypeHash());
		// Changing only the port makes the clone unequal, so equality covers the port as well as
		// the IP.
		Copy->SetPort(Case.Port + 1);
		EXPECT_TRUE(*Copy != *Address);
	}
}

TEST(SocketSubsystemTests, SubsystemsAreFoundByNameWhileRegistered)
{
	ISocketSubsystem* Platform = ISocketSubsystem::Get();
	FFakeSocketSubsystem Fake({ TEXT("10.0.0.7") });
	{
		FScopedSocketSubsystem Installed(TEXT("WINDOWS"), &Fake);
		EXPECT_EQ(ISocketSubsystem::Get(TEXT("WINDOWS")), &Fake);
		// Lookup by name ignores case.
		EXPECT_EQ(ISocketSubsystem::Get(TEXT("windows")), &Fake);
		// Installing a subsystem under another name leaves the default unchanged.
		EXPECT_EQ(ISocketSubsystem::Get(), Platform);
	}
	// Leaving the scope unregisters the fake.
	EXPECT_EQ(ISocketSubsystem::Get(TEXT("WINDOWS")), nullptr);
	{
		FScopedNoSocketSubsystems None;
		EXPECT_EQ(ISocketSubsystem::Get(), nullptr);
		EXPECT_EQ(ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM), nullptr);
	}
	EXPECT_EQ(ISocketSubsystem::Get(), Platform);
}
