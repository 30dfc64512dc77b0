#include "SocketSubsystem.h"
#include "SocketSubsystemModule.h"
#include "SocketSubsystemUnix.h"
#include "Modules/ModuleManager.h"

ISocketSubsystem* ISocketSubsystem::Get(const FName& SubsystemName)
{
	return FModuleManager::LoadModuleChecked<FSocketSubsystemModule>(TEXT("Sockets")).GetSocketSubsystem(SubsystemName);
}

TSharedRef<FInternetAddr> ISocketSubsystem::GetLocalHostAddr(FOutputDevice& Out, bool& bCanBindAll)
{
	bCanBindAll = true;
	TArray<TSharedPtr<FInternetAddr>> Addresses;
	GetLocalAdapterAddresses(Addresses);
	const uint32 LoopbackNet = 0x7F000000;
	TSharedPtr<FInternetAddr> Found;
	for (const TSharedPtr<FInternetAddr>& Address : Addresses)
	{
		uint32 Ip = 0;
		Address->GetIp(Ip);
		if (Address->IsValid() && (Ip & 0xFF000000) != LoopbackNet)
		{
			Found = Address;
			break;
		}
		if (!Found && Address->IsValid())
		{
			Found = Address;
		}
	}
	return Found.IsValid() ? Found.ToSharedRef() : CreateInternetAddr();
}

const TCHAR* ISocketSubsystem::GetSocketError(ESocketErrors Code)
{
	if (Code == SE_GET_LAST_ERROR_CODE)
	{
		Code = GetLastErrorCode();
	}
	switch (Code)
	{
		case SE_NO_ERROR:
			return TEXT("SE_NO_ERROR");
		case SE_EWOULDBLOCK:
			return TEXT("SE_EWOULDBLOCK");
		case SE_EADDRINUSE:
			return TEXT("SE_EADDRINUSE");
		case SE_EADDRNOTAVAIL:
			return TEXT("SE_EADDRNOTAVAIL");
		case SE_EACCES:
			return TEXT("SE_EACCES");
		case SE_EINVAL:
			return TEXT("SE_EINVAL");
		case SE_EMFILE:
			return TEXT("SE_EMFILE");
		case SE_ENOBUFS:
			return TEXT("SE_ENOBUFS");
		case SE_ENETDOWN:
			return TEXT("SE_ENETDOWN");
		case SE_ENETUNREACH:
			return TEXT("SE_ENETUNREACH");
		case SE_ECONNREFUSED:
			return TEXT("SE_ECONNREFUSED");
		case SE_EBADF:
			return TEXT("SE_EBADF");
		default:
			return TEXT("Unknown error");
	}
}

bool FInternetAddr::operator==(const FInternetAddr& Other) const
{
	uint32 Ip = 0;
	uint32 OtherIp = 0;
	GetIp(Ip);
	Other.GetIp(OtherIp);
	return Ip == OtherIp && GetPort() == Other.GetPort();
}

FSocketSubsystemModule::~FSocketSubsystemModule()
{
	ShutdownModule();
}

void FSocketSubsystemModule::StartupModule()
{
	DefaultSocketSubsystem = PLATFORM_SOCKETSUBSYSTEM;
	PlatformSocketSubsystem = new FSocketSubsystemUnix();
	FString Error;
	if (PlatformSocketSubsystem->Init(Error))
	{
		RegisterSocketSubsystem(DefaultSocketSubsystem, PlatformSocketSubsystem, true);
	}
}

void FSocketSubsystemModule::ShutdownModule()
{
	SocketSubsystems.Empty();
	if (PlatformSocketSubsystem)
	{
		PlatformSocketSubsystem->Shutdown();
		delete PlatformSocketSubsystem;
		PlatformSocketSubsystem = nullptr;
	}
}

ISocketSubsystem* FSocketSubsystemModule::GetSocketSubsystem(const FName InSubsystemName)
{
	return SocketSubsystems.FindRef(InSubsystemName.IsNone() ? DefaultSocketSubsystem : InSubsystemName);
}

void FSocketSubsystemModule::RegisterSocketSubsystem(const FName SubsystemName, ISocketSubsystem* Factory, bool bMakeDefault)
{
	SocketSubsystems.Add(SubsystemName, Factory);
	if (bMakeDefault)
	{
		DefaultSocketSubsystem = SubsystemName;
	}
}

void FSocketSubsystemModule::UnregisterSocketSubsystem(const FName SubsystemName)
{
	SocketSubsystems.Remove(SubsystemName);
}

IMPLEMENT_MODULE(FSocketSubsystemModule, Sockets);
