// A socket subsystem that reports the adapters a test chooses, and scoped helpers that install it
// under a name or take every subsystem away, restoring the host's own afterwards.
#pragma once

#include "CoreMinimal.h"
#include "IPAddress.h"
#include "SocketSubsystem.h"
#include "SocketSubsystemModule.h"
#include "Modules/ModuleManager.h"

#include <arpa/inet.h>

/** An address that is whatever text the test gave it. */
class FFakeInternetAddr : public FInternetAddr
{
public:
	explicit FFakeInternetAddr(const FString& InText, bool bInValid = true)
		: Text(InText)
		, bValid(bInValid)
	{
	}

	virtual void SetIp(uint32 InAddr) override
	{
		Text = FString::Printf(TEXT("%u.%u.%u.%u"), (InAddr >> 24) & 0xFF, (InAddr >> 16) & 0xFF, (InAddr >> 8) & 0xFF, InAddr & 0xFF);
	}
	virtual void GetIp(uint32& OutAddr) const override
	{
		in_addr Parsed;
		OutAddr = inet_pton(AF_INET, TCHAR_TO_UTF8(*Text), &Parsed) == 1 ? ntohl(Parsed.s_addr) : 0;
	}
	virtual void SetPort(int32 InPort) override { Port = InPort; }
	virtual int32 GetPort() const override { return Port; }
	virtual FString ToString(bool bAppendPort) const override
	{
		return bAppendPort ? FString::Printf(TEXT("%s:%d"), *Text, Port) : Text;
	}
	virtual uint32 GetTypeHash() const override { return ::GetTypeHash(Text); }
	virtual bool IsValid() const override { return bValid; }
	virtual TSharedRef<FInternetAddr> Clone() const override { return MakeShared<FFakeInternetAddr>(*this); }

private:
	FString Text;
	int32 Port = 0;
	bool bValid;
};

class FFakeSocketSubsystem : public ISocketSubsystem
{
public:
	/** The local host address is the first adapter, or an invalid address when there is none. */
	explicit FFakeSocketSubsystem(const TArray<FString>& InAdapterAddresses)
		: AdapterAddresses(InAdapterAddresses)
		, LocalHostAddress(InAdapterAddresses.Num() > 0 ? InAdapterAddresses[0] : FString(TEXT("0.0.0.0")))
		, bLocalHostAddressValid(InAdapterAddresses.Num() > 0)
	{
	}
	FFakeSocketSubsystem(const TArray<FString>& InAdapterAddresses, const FString& InLocalHostAddress, bool bInLocalHostAddressValid)
		: AdapterAddresses(InAdapterAddresses)
		, LocalHostAddress(InLocalHostAddress)
		, bLocalHostAddressValid(bInLocalHostAddressValid)
	{
	}

	virtual bool Init(FString& Error) override { return true; }
	virtual void Shutdown() override {}
	using ISocketSubsystem::CreateSocket;
	/** Adapter lists are all this fake offers: it opens no sockets. */
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, const FName& ProtocolName) override { return nullptr; }
	virtual void DestroySocket(FSocket* Socket) override {}
	virtual ESocketErrors GetLastErrorCode() override { return SE_NO_ERROR; }
	virtual ESocketErrors TranslateErrorCode(int32 Code) override { return SE_NO_ERROR; }
	virtual TSharedRef<FInternetAddr> CreateInternetAddr() override { return MakeShared<FFakeInternetAddr>(FString(TEXT("0.0.0.0")), false); }
	virtual bool GetHostName(FString& HostName) override
	{
		HostName = TEXT("fakehost");
		return true;
	}
	virtual TSharedRef<FInternetAddr> GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll) override
	{
		bCanBindAll = true;
		return MakeShared<FFakeInternetAddr>(LocalHostAddress, bLocalHostAddressValid);
	}
	virtual bool GetLocalAdapterAddresses(TArray<TSharedPtr<FInternetAddr>>& OutAddresses) override
	{
		for (const FString& Address : AdapterAddresses)
		{
			OutAddresses.Add(MakeShared<FFakeInternetAddr>(Address));
		}
		return true;
	}
	virtual const TCHAR* GetSocketAPIName() const override { return TEXT("FAKE"); }
	virtual bool HasNetworkDevice() override { return AdapterAddresses.Num() > 0; }

	TArray<FString> AdapterAddresses;
	FString LocalHostAddress;
	bool bLocalHostAddressValid;
};

/** Registers a subsystem under a name while in scope; whatever was registered there before comes back. */
class FScopedSocketSubsystem
{
public:
	FScopedSocketSubsystem(const FName InName, ISocketSubsystem* Subsystem)
		: Name(InName)
	{
		FSocketSubsystemModule& Module = GetModule();
		Previous = Name.IsNone() ? nullptr : Module.GetSocketSubsystem(Name);
		Module.RegisterSocketSubsystem(Name, Subsystem);
	}
	~FScopedSocketSubsystem()
	{
		FSocketSubsystemModule& Module = GetModule();
		Module.UnregisterSocketSubsystem(Name);
		if (Previous)
		{
			Module.RegisterSocketSubsystem(Name, Previous);
		}
	}
	FScopedSocketSubsystem(const FScopedSocketSubsystem&) = delete;
	FScopedSocketSubsystem& operator=(const FScopedSocketSubsystem&) = delete;

	static FSocketSubsystemModule& GetModule() { return FModuleManager::LoadModuleChecked<FSocketSubsystemModule>(TEXT("Sockets")); }

private:
	FName Name;
	ISocketSubsystem* Previous = nullptr;
};

/** A machine without networking: while in scope no socket subsystem is found, by any name. */
class FScopedNoSocketSubsystems
{
public:
	FScopedNoSocketSubsystems()
		: Platform(FScopedSocketSubsystem::GetModule().GetSocketSubsystem(PLATFORM_SOCKETSUBSYSTEM))
	{
		// The host registers only its platform subsystem; fakes come and go with their own scopes.
		FScopedSocketSubsystem::GetModule().UnregisterSocketSubsystem(PLATFORM_SOCKETSUBSYSTEM);
	}
	~FScopedNoSocketSubsystems()
	{
		if (Platform)
		{
			FScopedSocketSubsystem::GetModule().RegisterSocketSubsystem(PLATFORM_SOCKETSUBSYSTEM, Platform, true);
		}
	}
	FScopedNoSocketSubsystems(const FScopedNoSocketSubsystems&) = delete;
	FScopedNoSocketSubsystems& operator=(const FScopedNoSocketSubsystems&) = delete;

private:
	ISocketSubsystem* Platform;
};
