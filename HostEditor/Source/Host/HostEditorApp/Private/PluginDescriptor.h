// What the host reads from a .uplugin file: the plug-in's modules and when to load them.
#pragma once

#include "CoreMinimal.h"

namespace ELoadingPhase
{
	/** The engine's loading phases, in the order the engine goes through them. */
	enum Type
	{
		EarliestPossible,
		PostConfigInit,
		PostSplashScreen,
		PreEarlyLoadingScreen,
		PreLoadingScreen,
		PreDefault,
		Default,
		PostDefault,
		PostEngineInit,
		None,
		Max
	};

	/** Reads a phase name; false for a name the engine does not know. */
	bool FromString(const FString& Text, Type& OutPhase);
}

struct FModuleDescriptor
{
	FName Name;
	FString Type;
	ELoadingPhase::Type LoadingPhase = ELoadingPhase::Default;
};

struct FPluginDescriptor
{
	FString FriendlyName;
	FString VersionName;
	TArray<FModuleDescriptor> Modules;

	/** Reads a descriptor file; on failure OutError says which file and why. */
	static bool Load(const FString& FilePath, FPluginDescriptor& OutDescriptor, FString& OutError);
	/** Reads descriptor text; on failure OutError says why. */
	static bool Parse(const std::string& Json, FPluginDescriptor& OutDescriptor, FString& OutError);

	/** Modules the editor loads, runtime and editor ones, in loading-phase order (stable). */
	TArray<FModuleDescriptor> GetEditorModulesInLoadOrder() const;
};
