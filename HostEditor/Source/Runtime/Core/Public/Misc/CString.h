// Character and C-string helpers over TCHAR, with the engine's names.
#pragma once

#include "CoreTypes.h"

struct CORE_API FChar
{
	static TCHAR ToLower(TCHAR Char);
	static TCHAR ToUpper(TCHAR Char);
	static bool IsWhitespace(TCHAR Char);
	static FORCEINLINE bool IsDigit(TCHAR Char) { return Char >= TEXT('0') && Char <= TEXT('9'); }
	static FORCEINLINE bool IsAlpha(TCHAR Char) { return (Char >= TEXT('a') && Char <= TEXT('z')) || (Char >= TEXT('A') && Char <= TEXT('Z')); }
	static FORCEINLINE bool IsAlnum(TCHAR Char) { return IsAlpha(Char) || IsDigit(Char); }
	static FORCEINLINE bool IsHexDigit(TCHAR Char) { return IsDigit(Char) || (Char >= TEXT('a') && Char <= TEXT('f')) || (Char >= TEXT('A') && Char <= TEXT('F')); }
};

typedef FChar TChar;

struct CORE_API FCString
{
	static int32 Strlen(const TCHAR* String);
	static int32 Strcmp(const TCHAR* A, const TCHAR* B);
	static int32 Stricmp(const TCHAR* A, const TCHAR* B);
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count);
	static int32 Atoi(const TCHAR* String);
	static int64 Atoi64(const TCHAR* String);
	static float Atof(const TCHAR* String);
	static double Atod(const TCHAR* String);
	static bool IsNumeric(const TCHAR* String);
};
