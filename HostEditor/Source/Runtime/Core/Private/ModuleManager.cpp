#include "Modules/ModuleManager.h"
#include "Containers/Map.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"

#include <algorithm>
#include <dlfcn.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

struct FModuleManagerState
{
	struct FModuleInfo
	{
		std::unique_ptr<IModuleInterface> Module;
		void* Handle = nullptr;
		int32 LoadOrder = 0;
	};

	TMap<FName, std::shared_ptr<FModuleInfo>> Modules;
	TMap<FName, FInitializeStaticallyLinkedModule> StaticInitializers;
	TArray<FString> BinariesDirectories;
	int32 NextLoadOrder = 1;
};

namespace
{
	bool FileExists(const FString& Path)
	{
		struct stat Info;
		return stat(TCHAR_TO_UTF8(*Path), &Info) == 0 && S_ISREG(Info.st_mode);
	}

	/** The folder this library was loaded from: the host's binaries folder. */
	FString GetCoreBinariesDirectory()
	{
		Dl_info Info;
		if (dladdr(reinterpret_cast<void*>(&GetCoreBinariesDirectory), &Info) && Info.dli_fname)
		{
			FString Path(Info.dli_fname);
			int32 Slash;
			if (Path.FindLastChar(TEXT('/'), Slash))
			{
				return Path.Left(Slash);
			}
		}
		return FString(TEXT("."));
	}
}

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: modules are shut down by the host, not by static destruction.
	static FModuleManager* Singleton = new FModuleManager();
	return *Singleton;
}

FModuleManager::FModuleManager()
	: State(new FModuleManagerState())
{
	State->BinariesDirectories.Add(GetCoreBinariesDirectory());
}

FModuleManager::~FModuleManager() = default;

void FModuleManager::AddBinariesDirectory(const TCHAR* InDirectory, bool bIsGameDirectory)
{
	State->BinariesDirectories.AddUnique(FString(InDirectory));
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName, const FInitializeStaticallyLinkedModule& InInitializerDelegate)
{
	State->StaticInitializers.Add(InModuleName, InInitializerDelegate);
}

FString FModuleManager::GetModuleFilename(FName ModuleName) const
{
	return FString(TEXT("libHostEditor-")) + ModuleName.ToString() + TEXT(".so");
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	const FName Name(ModuleName);
	if (State->StaticInitializers.Contains(Name) || State->Modules.Contains(Name))
	{
		return true;
	}
	for (const FString& Directory : State->BinariesDirectories)
	{
		if (FileExists(Directory / GetModuleFilename(Name)))
		{
			return true;
		}
	}
	return false;
}

void FModuleManager::FindModules(const TCHAR* WildcardWithoutExtension, TArray<FName>& OutModules) const
{
	OutModules.Reset();
	const FString Wanted(WildcardWithoutExtension);
	for (const auto& Pair : State->Modules)
	{
		if (Wanted == TEXT("*") || Pair.Key.ToString() == Wanted)
		{
			OutModules.Add(Pair.Key);
		}
	}
}

int32 FModuleManager::GetModuleCount() const
{
	return State->Modules.Num();
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	const std::shared_ptr<FModuleManagerState::FModuleInfo>* Info = State->Modules.Find(InModuleName);
	return Info && (*Info)->Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName)
{
	std::shared_ptr<FModuleManagerState::FModuleInfo>* Info = State->Modules.Find(InModuleName);
	return Info ? (*Info)->Module.get() : nullptr;
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	EModuleLoadResult::Type FailureReason;
	return LoadModuleWithFailureReason(InModuleName, FailureReason);
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	checkf(Module, "Module could not be loaded");
	if (!Module)
	{
		FDebug::AssertFailed("LoadModuleChecked", __FILE__, __LINE__, TCHAR_TO_UTF8(*InModuleName.ToString()));
	}
	return *Module;
}

IModuleInterface* FModuleManager::LoadModuleWithFailureReason(const FName InModuleName, EModuleLoadResult::Type& OutFailureReason)
{
	OutFailureReason = EModuleLoadResult::Success;
	if (IModuleInterface* Existing = GetModule(InModuleName))
	{
		return Existing;
	}

	std::shared_ptr<FModuleManagerState::FModuleInfo> Info = std::make_shared<FModuleManagerState::FModuleInfo>();
	if (const FInitializeStaticallyLinkedModule* Initializer = State->StaticInitializers.Find(InModuleName))
	{
		Info->Module.reset(Initializer->Execute());
	}
	else
	{
		FString LibraryPath;
		for (const FString& Directory : State->BinariesDirectories)
		{
			const FString Candidate = Directory / GetModuleFilename(InModuleName);
			if (FileExists(Candidate))
			{
				LibraryPath = Candidate;
				break;
			}
		}
		if (LibraryPath.IsEmpty())
		{
			OutFailureReason = EModuleLoadResult::FileNotFound;
			UE_LOG(LogModuleManager, Warning, TEXT("Module '%s' not found in the binaries folders."), *InModuleName.ToString());
			return nullptr;
		}
		Info->Handle = dlopen(TCHAR_TO_UTF8(*LibraryPath), RTLD_NOW | RTLD_LOCAL);
		if (!Info->Handle)
		{
			OutFailureReason = EModuleLoadResult::CouldNotBeLoadedByOS;
			UE_LOG(LogModuleManager, Warning, TEXT("Module '%s' could not be loaded: %s"), *InModuleName.ToString(), UTF8_TO_TCHAR(dlerror()));
			return nullptr;
		}
		// A host module registers itself when its library loads; the linker may have left it out of
		// the process until now, when a module asked for it by name.
		if (const FInitializeStaticallyLinkedModule* LateInitializer = State->StaticInitializers.Find(InModuleName))
		{
			Info->Module.reset(LateInitializer->Execute());
		}
		FInitializeModuleFunctionPtr InitializeModule = Info->Module ? nullptr : reinterpret_cast<FInitializeModuleFunctionPtr>(dlsym(Info->Handle, "InitializeModule"));
		if (!Info->Module && !InitializeModule)
		{
			OutFailureReason = EModuleLoadResult::FailedToInitialize;
			UE_LOG(LogModuleManager, Warning, TEXT("Module '%s' has no InitializeModule entry point."), *InModuleName.ToString());
			dlclose(Info->Handle);
			return nullptr;
		}
		if (!Info->Module)
		{
			Info->Module.reset(InitializeModule());
		}
	}
	if (!Info->Module)
	{
		OutFailureReason = EModuleLoadResult::FailedToInitialize;
		if (Info->Handle)
		{
			dlclose(Info->Handle);
		}
		return nullptr;
	}

	Info->LoadOrder = State->NextLoadOrder++;
	State->Modules.Add(InModuleName, Info);
	Info->Module->StartupModule();
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleLoaded);
	return Info->Module.get();
}

bool FModuleManager::UnloadModule(const FName InModuleName, bool bIsShutdown)
{
	std::shared_ptr<FModuleManagerState::FModuleInfo>* Found = State->Modules.Find(InModuleName);
	if (!Found || !(*Found)->Module)
	{
		return false;
	}
	std::shared_ptr<FModuleManagerState::FModuleInfo> Info = *Found;
	Info->Module->ShutdownModule();
	Info->Module.reset();
	State->Modules.Remove(InModuleName);
	if (Info->Handle && !bIsShutdown)
	{
		dlclose(Info->Handle);
	}
	Info->Handle = nullptr;
	ModulesChangedEvent.Broadcast(InModuleName, EModuleChangeReason::ModuleUnloaded);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	std::vector<std::pair<int32, FName>> Order;
	for (const auto& Pair : State->Modules)
	{
		if (Pair.Value->Module)
		{
			Order.emplace_back(Pair.Value->LoadOrder, Pair.Key);
		}
	}
	std::sort(Order.begin(), Order.end(), [](const std::pair<int32, FName>& A, const std::pair<int32, FName>& B) { return A.first > B.first; });
	for (const auto& Entry : Order)
	{
		if (IModuleInterface* Module = GetModule(Entry.second))
		{
			Module->PreUnloadCallback();
		}
	}
	for (const auto& Entry : Order)
	{
		IModuleInterface* Module = GetModule(Entry.second);
		if (Module && Module->SupportsAutomaticShutdown())
		{
			UnloadModule(Entry.second, true);
		}
	}
}
