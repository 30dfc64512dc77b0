// Small helpers shared by the object system's tests.
#pragma once

#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

/** Marks an object for destruction with the engine line's own call and collects garbage. */
inline void DestroyForTest(UObject* Object)
{
#if ENGINE_MAJOR_VERSION >= 5
	Object->MarkAsGarbage();
#else
	Object->MarkPendingKill();
#endif
	CollectGarbage();
}

#include <ostream>

/** Readable values in test failure messages. */
inline std::ostream& operator<<(std::ostream& Out, const FString& Value)
{
	return Out << TCHAR_TO_UTF8(*Value);
}

inline std::ostream& operator<<(std::ostream& Out, const FName& Value)
{
	return Out << Value.ToString();
}

inline void PrintTo(const FString& Value, std::ostream* Out)
{
	*Out << '"' << Value << '"';
}

inline void PrintTo(const FName& Value, std::ostream* Out)
{
	*Out << Value;
}
