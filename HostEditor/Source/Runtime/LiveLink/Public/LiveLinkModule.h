// The Live Link module: owns the editor's one Live Link client while it is loaded.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FLiveLinkClient;

class LIVELINK_API FLiveLinkModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** Loads the module when it is not loaded yet. */
	static FLiveLinkModule& Get();
	/** Null outside StartupModule and ShutdownModule. */
	TSharedPtr<FLiveLinkClient> GetClient() const { return Client; }

private:
	TSharedPtr<FLiveLinkClient> Client;
};
