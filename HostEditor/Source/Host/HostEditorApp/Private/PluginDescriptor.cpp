/*
 * Reads a plug-in descriptor's JSON and picks the modules an editor process loads. Load reads the
 * whole file and passes it to Parse, then puts the path in front of any error. Parse fills a local
 * result and assigns it only on success, so a failure leaves OutDescriptor untouched. Loading
 * phase names are looked up in a table whose order matches the enum.
 */
#include "PluginDescriptor.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{
	// The index of each name is cast back to ELoadingPhase::Type, so this order must match the
	// enum. Max has no name and can never be parsed.
	const TCHAR* const PhaseNames[] = {
		TEXT("EarliestPossible"),
		TEXT("PostConfigInit"),
		TEXT("PostSplashScreen"),
		TEXT("PreEarlyLoadingScreen"),
		TEXT("PreLoadingScreen"),
		TEXT("PreDefault"),
		TEXT("Default"),
		TEXT("PostDefault"),
		TEXT("PostEngineInit"),
		TEXT("None"),
	};

	/** Module types an editor process loads. */
	bool IsEditorLoadedType(const FString& Type)
	{
		// FString's == ignores case, so "editor" counts as Editor. Any other type string is left
		// out.
		return Type == TEXT("Runtime") || Type == TEXT("RuntimeNoCommandlet") || Type == TEXT("RuntimeAndProgram") || Type == TEXT("Developer") || Type == TEXT("DeveloperTool") || Type == TEXT("Editor") || Type == TEXT("EditorNoCommandlet") || Type == TEXT("UncookedOnly");
	}
}

bool ELoadingPhase::FromString(const FString& Text, Type& OutPhase)
{
	// The comparison ignores case here as well, so "postdefault" reads as PostDefault.
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(PhaseNames)); ++Index)
	{
		if (Text == PhaseNames[Index])
		{
			OutPhase = Type(Index);
			return true;
		}
	}
	return false;
}

bool FPluginDescriptor::Load(const FString& FilePath, FPluginDescriptor& OutDescriptor, FString& OutError)
{
	// Binary mode passes the bytes to the parser unchanged.
	std::ifstream File(TCHAR_TO_UTF8(*FilePath), std::ios::binary);
	if (!File)
	{
		OutError = FString::Printf(TEXT("%s: cannot be opened"), *FilePath);
		return false;
	}
	std::stringstream Buffer;
	Buffer << File.rdbuf();
	FString ParseError;
	if (!Parse(Buffer.str(), OutDescriptor, ParseError))
	{
		OutError = FString::Printf(TEXT("%s: %s"), *FilePath, *ParseError);
		return false;
	}
	return true;
}

bool FPluginDescriptor::Parse(const std::string& Json, FPluginDescriptor& OutDescriptor, FString& OutError)
{
	// With exceptions off, malformed text gives a discarded value instead of throwing.
	const nlohmann::json Root = nlohmann::json::parse(Json, nullptr, /*allow_exceptions=*/false);
	if (Root.is_discarded() || !Root.is_object())
	{
		OutError = TEXT("not a JSON object");
		return false;
	}
	FPluginDescriptor Result;
	// FriendlyName and VersionName are optional, and a value of the wrong type is simply skipped.
	// A bad Modules entry, by contrast, fails the whole parse.
	if (Root.contains("FriendlyName") && Root["FriendlyName"].is_string())
	{
		Result.FriendlyName = UTF8_TO_TCHAR(Root["FriendlyName"].get<std::string>().c_str());
	}
	if (Root.contains("VersionName") && Root["VersionName"].is_string())
	{
		Result.VersionName = UTF8_TO_TCHAR(Root["VersionName"].get<std::string>().c_str());
	}
	if (Root.contains("Modules"))
	{
		const nlohmann::json& Modules = Root["Modules"];
		if (!Modules.is_array())
		{
			OutError = TEXT("\"Modules\" is not an array");
			return false;
		}
		for (size_t Index = 0; Index < Modules.size(); ++Index)
		{
			const nlohmann::json& Entry = Modules[Index];
			// Index counts from zero in the error text.
			if (!Entry.is_object() || !Entry.contains("Name") || !Entry["Name"].is_string() || !Entry.contains("Type") || !Entry["Type"].is_string())
			{
				OutError = FString::Printf(TEXT("module %d needs a \"Name\" and a \"Type\" string"), int32(Index));
				return false;
			}
			FModuleDescriptor Module;
			const FString Name(UTF8_TO_TCHAR(Entry["Name"].get<std::string>().c_str()));
			if (Name.IsEmpty())
			{
				OutError = FString::Printf(TEXT("module %d has an empty name"), int32(Index));
				return false;
			}
			Module.Name = FName(*Name);
			Module.Type = UTF8_TO_TCHAR(Entry["Type"].get<std::string>().c_str());
			// A missing LoadingPhase keeps Default. A non-string value becomes an empty name,
			// which matches nothing and fails.
			if (Entry.contains("LoadingPhase"))
			{
				const FString Phase = Entry["LoadingPhase"].is_string() ? FString(UTF8_TO_TCHAR(Entry["LoadingPhase"].get<std::string>().c_str())) : FString();
				if (!ELoadingPhase::FromString(Phase, Module.LoadingPhase))
				{
					OutError = FString::Printf(TEXT("module %s has an unknown loading phase \"%s\""), *Name, *Phase);
					return false;
				}
			}
			Result.Modules.Add(Module);
		}
	}
	OutDescriptor = MoveTemp(Result);
	return true;
}

TArray<FModuleDescriptor> FPluginDescriptor::GetEditorModulesInLoadOrder() const
{
	// Modules in the None phase are left out. The stable sort keeps file order within a phase: A
	// (Default), B (PreDefault), C (Default) gives B, A, C.
	TArray<FModuleDescriptor> Result = Modules.FilterByPredicate([](const FModuleDescriptor& Module)
		{ return IsEditorLoadedType(Module.Type) && Module.LoadingPhase != ELoadingPhase::None; });
	Result.StableSort([](const FModuleDescriptor& A, const FModuleDescriptor& B)
		{ return A.LoadingPhase < B.LoadingPhase; });
	return Result;
}
