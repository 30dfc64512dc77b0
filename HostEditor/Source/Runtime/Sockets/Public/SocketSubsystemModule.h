// The Sockets module keeps the socket subsystems by name; the platform's own is created at start-up.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class ISocketSubsystem;

class SOCKETS_API FSocketSubsystemModule : public IModuleInterface
{
public:
	virtual ~FSocketSubsystemModule();

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Null when no subsystem is registered under the name (the default name for NAME_None). */
	virtual ISocketSubsystem* GetSocketSubsystem(const FName InSubsystemName = NAME_None);

	/** The caller keeps ownership of the subsystem and must unregister it before destroying it. */
	virtual void RegisterSocketSubsystem(const FName SubsystemName, ISocketSubsystem* Factory, bool bMakeDefault = false);
	virtual void UnregisterSocketSubsystem(const FName SubsystemName);

private:
	FName DefaultSocketSubsystem;
	TMap<FName, ISocketSubsystem*> SocketSubsystems;
	/** Owned by this module; the others belong to whoever registered them. */
	ISocketSubsystem* PlatformSocketSubsystem = nullptr;
};
