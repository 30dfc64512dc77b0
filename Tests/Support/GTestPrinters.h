// How GoogleTest shows the engine's strings, names, texts and keys in failure messages.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const FString& Value, std::ostream* Out)
{
	*Out << '"' << TCHAR_TO_UTF8(*Value) << '"';
}

inline void PrintTo(const FName& Value, std::ostream* Out)
{
	*Out << TCHAR_TO_UTF8(*Value.ToString());
}

inline void PrintTo(const FText& Value, std::ostream* Out)
{
	*Out << "FText \"" << TCHAR_TO_UTF8(*Value.ToString()) << '"';
}

inline void PrintTo(const FKey& Value, std::ostream* Out)
{
	*Out << "FKey " << TCHAR_TO_UTF8(*Value.ToString());
}

template<typename ElementType>
void PrintTo(const TArray<ElementType>& Array, std::ostream* Out)
{
	*Out << "{ ";
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		*Out << (Index > 0 ? ", " : "") << ::testing::PrintToString(Array[Index]);
	}
	*Out << " }";
}
