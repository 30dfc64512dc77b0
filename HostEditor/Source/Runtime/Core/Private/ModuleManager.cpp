#include "Modules/ModuleManager.h"
#include "Containers/Map.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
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

	/** The libraries an ELF shared library names as needed (DT_NEEDED); none when it cannot be read. */
	std::vector<std::string> ReadNeededLibraries(const std::string& Path)
	{
		std::vector<std::string> Needed;
		const int File = open(Path.c_str(), O_RDONLY | O_CLOEXEC);
		if (File < 0)
		{
			return Needed;
		}
		auto ReadAt = [File](void* Buffer, size_t Size, uint64 Offset)
		{
			return pread(File, Buffer, Size, off_t(Offset)) == ssize_t(Size);
		};
		Elf64_Ehdr Header;
		std::vector<Elf64_Phdr> Segments;
		if (ReadAt(&Header, sizeof(Header), 0) && memcmp(Header.e_ident, ELFMAG, SELFMAG) == 0 && Header.e_ident[EI_CLASS] == ELFCLASS64 && Header.e_phentsize == sizeof(Elf64_Phdr))
		{
			Segments.resize(Header.e_phnum);
			if (!ReadAt(Segments.data(), Segments.size() * sizeof(Elf64_Phdr), Header.e_phoff))
			{
				Segments.clear();
			}
		}
		auto FileOffsetOf = [&Segments](uint64 Address, uint64& OutOffset)
		{
			for (const Elf64_Phdr& Segment : Segments)
			{
				if (Segment.p_type == PT_LOAD && Address >= Segment.p_vaddr && Address < Segment.p_vaddr + Segment.p_filesz)
				{
					OutOffset = Address - Segment.p_vaddr + Segment.p_offset;
					return true;
				}
			}
			return false;
		};
		for (const Elf64_Phdr& Segment : Segments)
		{
			if (Segment.p_type != PT_DYNAMIC)
			{
				continue;
			}
			std::vector<Elf64_Dyn> Entries(Segment.p_filesz / sizeof(Elf64_Dyn));
			if (!ReadAt(Entries.data(), Entries.size() * sizeof(Elf64_Dyn), Segment.p_offset))
			{
				break;
			}
			uint64 StringsAddress = 0;
			uint64 StringsSize = 0;
			std::vector<uint64> NameOffsets;
			for (const Elf64_Dyn& Entry : Entries)
			{
				if (Entry.d_tag == DT_NEEDED)
				{
					NameOffsets.push_back(Entry.d_un.d_val);
				}
				else if (Entry.d_tag == DT_STRTAB)
				{
					StringsAddress = Entry.d_un.d_ptr;
				}
				else if (Entry.d_tag == DT_STRSZ)
				{
					StringsSize = Entry.d_un.d_val;
				}
			}
			uint64 StringsOffset = 0;
			std::vector<char> Strings(StringsSize + 1, '\0');
			if (StringsSize > 0 && FileOffsetOf(StringsAddress, StringsOffset) && ReadAt(Strings.data(), StringsSize, StringsOffset))
			{
				for (const uint64 NameOffset : NameOffsets)
				{
					if (NameOffset < StringsSize)
					{
						Needed.emplace_back(&Strings[NameOffset]);
					}
				}
			}
			break;
		}
		close(File);
		return Needed;
	}

	/**
	 * Opens a library after the libraries of the binaries folder it needs, each after its own. A library
	 * that comes in as another's dependency is linked within that library's scope, where the other
	 * library's copies of shared template code and type information come first; a host library bound to
	 * a plug-in's copies would keep the plug-in in the process for good. Opened in this order, every
	 * library finds what it needs among libraries already there, as the engine's own modules are all
	 * loaded before any plug-in. OutOpened receives the handles of the dependencies opened here.
	 */
	void* OpenAfterDependencies(const std::string& Path, const std::string& Folder, std::vector<std::string>& InOutVisited, std::vector<void*>& OutOpened)
	{
		for (const std::string& Needed : ReadNeededLibraries(Path))
		{
			const std::string NeededPath = Folder + "/" + Needed;
			struct stat Info;
			if (std::find(InOutVisited.begin(), InOutVisited.end(), NeededPath) != InOutVisited.end() || stat(NeededPath.c_str(), &Info) != 0)
			{
				continue;
			}
			InOutVisited.push_back(NeededPath);
			if (void* Loaded = dlopen(NeededPath.c_str(), RTLD_LAZY | RTLD_NOLOAD))
			{
				dlclose(Loaded);
				continue;
			}
			if (void* Dependency = OpenAfterDependencies(NeededPath, Folder, InOutVisited, OutOpened))
			{
				OutOpened.push_back(Dependency);
			}
		}
		return dlopen(Path.c_str(), RTLD_NOW | RTLD_LOCAL);
	}

	/** Opens a module library as OpenAfterDependencies does, then lets the library hold its dependencies alone. */
	void* OpenModuleLibrary(const FString& LibraryPath)
	{
		const std::string Path = TCHAR_TO_UTF8(*LibraryPath);
		const std::string Folder = Path.substr(0, Path.find_last_of('/'));
		std::vector<std::string> Visited;
		std::vector<void*> Dependencies;
		void* Handle = OpenAfterDependencies(Path, Folder, Visited, Dependencies);
		for (void* Dependency : Dependencies)
		{
			dlclose(Dependency);
		}
		return Handle;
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

void FModuleManager::KeepLibraryLoaded(const void* AddressInLibrary)
{
	Dl_info Info;
	if (!dladdr(AddressInLibrary, &Info) || !Info.dli_fname)
	{
		return;
	}
	// RTLD_NOLOAD only finds the library already in the process; the extra reference can go at once,
	// since a library opened with RTLD_NODELETE stays whatever is closed later.
	if (void* Handle = dlopen(Info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE))
	{
		dlclose(Handle);
	}
	else
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Library '%s' could not be kept loaded: %s"), UTF8_TO_TCHAR(Info.dli_fname), UTF8_TO_TCHAR(dlerror()));
	}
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
		Info->Handle = OpenModuleLibrary(LibraryPath);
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
	std::sort(Order.begin(), Order.end(), [](const std::pair<int32, FName>& A, const std::pair<int32, FName>& B)
		{ return A.first > B.first; });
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
