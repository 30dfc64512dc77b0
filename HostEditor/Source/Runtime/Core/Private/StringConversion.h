// Conversions between the UTF-8 of the outside world and the UTF-16 that TCHAR strings hold.
#pragma once

#include "CoreTypes.h"

#include <string>

namespace StringConversion
{
	/** A byte that does not begin a well-formed, shortest-form sequence becomes U+FFFD. */
	std::u16string Utf8ToUtf16(const char* Source, size_t Len);

	/** Unpaired surrogates become U+FFFD. */
	std::string Utf16ToUtf8(const char16_t* Source, size_t Len);
}
