#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity);

	FORCEINLINE bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const { return (VerbosityLevel & ELogVerbosity::VerbosityMask) > Verbosity; }
	FORCEINLINE const FName& GetCategoryName() const { return CategoryName; }
	FORCEINLINE ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
	void SetVerbosity(ELogVerbosity::Type NewVerbosity) { Verbosity = NewVerbosity; }

private:
	ELogVerbosity::Type Verbosity;
	FName CategoryName;
};
