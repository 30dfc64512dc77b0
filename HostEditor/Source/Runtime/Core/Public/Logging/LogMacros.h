#pragma once

#include "CoreTypes.h"
#include "CoreGlobals.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Misc/OutputDevice.h"

struct CORE_API FMsg
{
	/** Writes a formatted line to GLog; a fatal one ends the process. */
	static void Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)             \
	extern struct FLogCategory##CategoryName : public FLogCategoryBase                                \
	{                                                                                                 \
		FLogCategory##CategoryName() : FLogCategoryBase(TEXT(#CategoryName), ELogVerbosity::DefaultVerbosity) {} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)             \
	static struct FLogCategory##CategoryName : public FLogCategoryBase                                \
	{                                                                                                 \
		FLogCategory##CategoryName() : FLogCategoryBase(TEXT(#CategoryName), ELogVerbosity::DefaultVerbosity) {} \
	} CategoryName;

#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                  \
	do                                                                                                \
	{                                                                                                 \
		if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                     \
		{                                                                                             \
			FMsg::Logf(CategoryName, ELogVerbosity::Verbosity, FString::Printf(Format, ##__VA_ARGS__)); \
		}                                                                                             \
	} while (false)

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
