// Platform types and compiler switches, as the engine defines them for Linux.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::uint8_t uint8;
typedef std::uint16_t uint16;
typedef std::uint32_t uint32;
typedef std::uint64_t uint64;
typedef std::int8_t int8;
typedef std::int16_t int16;
typedef std::int32_t int32;
typedef std::int64_t int64;
typedef std::size_t SIZE_T;
typedef std::intptr_t PTRINT;
typedef std::uintptr_t UPTRINT;

typedef char ANSICHAR;
typedef char16_t WIDECHAR;
typedef char UTF8CHAR;
typedef char16_t UTF16CHAR;
// The engine's TCHAR on Linux is a UTF-16 code unit.
typedef char16_t TCHAR;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

#define DLLEXPORT __attribute__((visibility("default")))
#define DLLIMPORT __attribute__((visibility("default")))

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define RESTRICT __restrict
#define LINE_TERMINATOR TEXT("\n")

#define PLATFORM_LITTLE_ENDIAN 1
#define PLATFORM_64BITS 1

#ifndef PLATFORM_LINUX
#define PLATFORM_LINUX 1
#endif
#ifndef PLATFORM_WINDOWS
#define PLATFORM_WINDOWS 0
#endif
#ifndef PLATFORM_MAC
#define PLATFORM_MAC 0
#endif

// The name Linux registers its own socket subsystem under.
#define PLATFORM_SOCKETSUBSYSTEM FName(TEXT("UNIX"))

// Around third-party headers, which are not written to the engine's warning rules.
#define THIRD_PARTY_INCLUDES_START \
	_Pragma("GCC diagnostic push") \
	_Pragma("GCC diagnostic ignored \"-Wshadow\"") \
	_Pragma("GCC diagnostic ignored \"-Wundef\"") \
	_Pragma("GCC diagnostic ignored \"-Wdeprecated-declarations\"")
#define THIRD_PARTY_INCLUDES_END _Pragma("GCC diagnostic pop")
