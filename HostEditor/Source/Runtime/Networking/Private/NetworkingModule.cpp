/*
 * Module startup fills FIPv4Endpoint's cached socket subsystem.
 */
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "Modules/ModuleManager.h"

class FNetworkingModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		FIPv4Endpoint::Initialize();
	}
};

IMPLEMENT_MODULE(FNetworkingModule, Networking);
