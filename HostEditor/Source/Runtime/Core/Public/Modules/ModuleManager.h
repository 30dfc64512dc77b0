// Loads modules by name. A module linked into the host registers itself statically; any other module
// is a shared library libHostEditor-<Name>.so, opened from the binaries folders, whose unmangled
// InitializeModule returns the module object.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Modules/ModuleInterface.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

#include <memory>

namespace EModuleChangeReason
{
	enum Type
	{
		ModuleLoaded,
		ModuleUnloaded,
		PluginDirectoryChanged
	};
}

namespace EModuleLoadResult
{
	enum Type
	{
		Success,
		FileNotFound,
		FileIncompatible,
		CouldNotBeLoadedByOS,
		FailedToInitialize
	};
}

typedef IModuleInterface* (*FInitializeModuleFunctionPtr)(void);
struct FModuleManagerState;
DECLARE_DELEGATE_RetVal(IModuleInterface*, FInitializeStaticallyLinkedModule);
DECLARE_MULTICAST_DELEGATE_TwoParams(FModulesChangedEvent, FName, EModuleChangeReason::Type);

class CORE_API FModuleManager : private FNoncopyable
{
public:
	static FModuleManager& Get();

	IModuleInterface* LoadModule(const FName InModuleName);
	IModuleInterface* LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult::Type& OutFailureReason);
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	bool IsModuleLoaded(const FName InModuleName) const;
	IModuleInterface* GetModule(const FName InModuleName);
	/** Shuts the module down and, unless the host is shutting down, closes its library. */
	bool UnloadModule(const FName InModuleName, bool bIsShutdown = false);
	/** Shuts every module down in the reverse of the order they were loaded in. */
	void UnloadModulesAtShutdown();
	bool ModuleExists(const TCHAR* ModuleName) const;
	void AddBinariesDirectory(const TCHAR* InDirectory, bool bIsGameDirectory);
	void RegisterStaticallyLinkedModule(const FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializerDelegate);
	/**
	 * Keeps the library holding AddressInLibrary in the process until it exits, as a module linked into
	 * the engine stays. A host module's library may come in only as a dependency of a plug-in library,
	 * and closing the plug-in must not take away the code behind the host module's registration.
	 */
	static void KeepLibraryLoaded(const void* AddressInLibrary);
	/** File name of a module's library, as this host names module libraries. */
	FString GetModuleFilename(FName ModuleName) const;
	void FindModules(const TCHAR* WildcardWithoutExtension, TArray<FName>& OutModules) const;
	int32 GetModuleCount() const;
	FModulesChangedEvent& OnModulesChanged() { return ModulesChangedEvent; }

	template<typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName ModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(ModuleName));
	}
	template<typename TModuleInterface>
	static TModuleInterface* LoadModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().LoadModule(ModuleName));
	}
	template<typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName ModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(ModuleName));
	}
	template<typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName ModuleName)
	{
		IModuleInterface* Module = Get().GetModule(ModuleName);
		check(Module);
		return static_cast<TModuleInterface&>(*Module);
	}

private:
	FModuleManager();
	~FModuleManager();

	std::unique_ptr<struct FModuleManagerState> State;
	FModulesChangedEvent ModulesChangedEvent;
};

/** Registers a module linked into the host when the host starts. */
template<class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName),
			FInitializeStaticallyLinkedModule::CreateStatic(&FStaticallyLinkedModuleRegistrant::InitializeModule));
		FModuleManager::KeepLibraryLoaded(reinterpret_cast<const void*>(&FStaticallyLinkedModuleRegistrant::InitializeModule));
	}
	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

#if defined(HOST_STATICALLY_LINKED_MODULE) && HOST_STATICALLY_LINKED_MODULE
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName) \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));
#else
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)         \
	extern "C" DLLEXPORT IModuleInterface* InitializeModule() \
	{                                                         \
		return new ModuleImplClass();                         \
	}                                                         \
	extern "C" void IMPLEMENT_MODULE_##ModuleName() {}
#endif

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
