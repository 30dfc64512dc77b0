// Bone name lists in and out of the filter, as plain strings so that failures print readably.
#pragma once

#include "CoreMinimal.h"

#include <string>
#include <vector>

namespace BoneNameLists
{
	inline TArray<TSharedPtr<FName>> Make(const std::vector<std::string>& Names)
	{
		TArray<TSharedPtr<FName>> Result;
		for (const std::string& Name : Names)
		{
			Result.Add(MakeShared<FName>(UTF8_TO_TCHAR(Name.c_str())));
		}
		return Result;
	}

	inline std::vector<std::string> ToStrings(const TArray<TSharedPtr<FName>>& Names)
	{
		std::vector<std::string> Result;
		for (const TSharedPtr<FName>& Name : Names)
		{
			Result.push_back(Name.IsValid() ? TCHAR_TO_UTF8(*Name->ToString()) : "<null>");
		}
		return Result;
	}

	inline FText Text(const std::string& Utf8)
	{
		return FText::FromString(FString(UTF8_TO_TCHAR(Utf8.c_str())));
	}
}
