// The host editor: starts like the engine editor, loads the plug-in's modules by name in their
// loading phases, and shows what they registered.

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"
#include "PluginDescriptor.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"

#include <cstdio>

namespace
{
	void PrintLine(const FString& Line)
	{
		std::printf("%s\n", TCHAR_TO_UTF8(*Line));
	}

	int32 PrintUsage()
	{
		std::fprintf(stderr, "Usage: HostEditor --plugin <path to .uplugin>\n");
		return 2;
	}

	/** Prints every reflected class the module registered in its script package. */
	void PrintReflectedClasses(const FName& ModuleName)
	{
		const FString PackageName = FString(TEXT("/Script/")) + ModuleName.ToString();
		for (TObjectIterator<UClass> It; It; ++It)
		{
			UClass* Class = *It;
			if (Class->GetOutermost()->GetName() == PackageName)
			{
				PrintLine(FString::Printf(TEXT("  %s"), *Class->GetPathName()));
			}
		}
	}
}

int main(int argc, char** argv)
{
	FString PluginPath;
	for (int32 Index = 1; Index < argc; ++Index)
	{
		const FString Argument(UTF8_TO_TCHAR(argv[Index]));
		if (Argument == TEXT("--plugin") && Index + 1 < argc)
		{
			PluginPath = UTF8_TO_TCHAR(argv[++Index]);
		}
		else
		{
			return PrintUsage();
		}
	}
	if (PluginPath.IsEmpty())
	{
		return PrintUsage();
	}

	FPluginDescriptor Descriptor;
	FString Error;
	if (!FPluginDescriptor::Load(PluginPath, Descriptor, Error))
	{
		std::fprintf(stderr, "Error: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}

	PrintLine(FString::Printf(TEXT("Plug-in: %s %s"), *Descriptor.FriendlyName, *Descriptor.VersionName));
	for (const FModuleDescriptor& Module : Descriptor.GetEditorModulesInLoadOrder())
	{
		if (!FModuleManager::Get().ModuleExists(*Module.Name.ToString()))
		{
			PrintLine(FString::Printf(TEXT("Module %s: not built, skipped"), *Module.Name.ToString()));
			continue;
		}
		if (!FModuleManager::Get().LoadModule(Module.Name))
		{
			std::fprintf(stderr, "Error: module %s could not be loaded\n", TCHAR_TO_UTF8(*Module.Name.ToString()));
			return 1;
		}
		PrintLine(FString::Printf(TEXT("Module %s: loaded and started; reflected classes:"), *Module.Name.ToString()));
		PrintReflectedClasses(Module.Name);
	}

	GIsRequestingExit = true;
	FModuleManager::Get().UnloadModulesAtShutdown();
	PrintLine(TEXT("Modules shut down."));
	return 0;
}
