#pragma once

#include "CoreTypes.h"

/** What every module implements; the module manager drives it. */
class IModuleInterface
{
public:
	virtual ~IModuleInterface() {}
	virtual void StartupModule() {}
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};

/** A module that needs no code of its own. */
class FDefaultModuleImpl : public IModuleInterface
{
};
