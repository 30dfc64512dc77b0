// The sockets API of Linux and the other Unix platforms.
#pragma once

#include "SocketSubsystem.h"

class FSocketSubsystemUnix : public ISocketSubsystem
{
public:
	virtual bool Init(FString& Error) override;
	virtual void Shutdown() override;
	using ISocketSubsystem::CreateSocket;
	virtual FSocket* CreateSocket(const FName& SocketType, const FString& SocketDescription, const FName& ProtocolName) override;
	virtual void DestroySocket(FSocket* Socket) override;
	virtual ESocketErrors GetLastErrorCode() override;
	virtual ESocketErrors TranslateErrorCode(int32 Code) override;
	virtual TSharedRef<FInternetAddr> CreateInternetAddr() override;
	virtual bool GetHostName(FString& HostName) override;
	virtual bool GetLocalAdapterAddresses(TArray<TSharedPtr<FInternetAddr>>& OutAddresses) override;
	virtual const TCHAR* GetSocketAPIName() const override;
	virtual bool HasNetworkDevice() override;
};
