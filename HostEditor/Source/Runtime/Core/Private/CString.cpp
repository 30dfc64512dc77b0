#include "Misc/CString.h"
#include "Containers/UnrealString.h"

#include <unicode/uchar.h>

#include <cstdlib>
#include <string>

TCHAR FChar::ToLower(TCHAR Char)
{
	if (Char < 128)
	{
		return (Char >= TEXT('A') && Char <= TEXT('Z')) ? TCHAR(Char + 32) : Char;
	}
	if (Char >= 0xD800 && Char <= 0xDFFF)
	{
		return Char;
	}
	const UChar32 Lower = u_tolower(UChar32(Char));
	return Lower <= 0xFFFF ? TCHAR(Lower) : Char;
}

TCHAR FChar::ToUpper(TCHAR Char)
{
	if (Char < 128)
	{
		return (Char >= TEXT('a') && Char <= TEXT('z')) ? TCHAR(Char - 32) : Char;
	}
	if (Char >= 0xD800 && Char <= 0xDFFF)
	{
		return Char;
	}
	const UChar32 Upper = u_toupper(UChar32(Char));
	return Upper <= 0xFFFF ? TCHAR(Upper) : Char;
}

bool FChar::IsWhitespace(TCHAR Char)
{
	switch (Char)
	{
		case TEXT(' '):
		case TEXT('\t'):
		case TEXT('\n'):
		case TEXT('\r'):
		case TEXT('\v'):
		case TEXT('\f'):
			return true;
		default:
			return Char >= 128 && !(Char >= 0xD800 && Char <= 0xDFFF) && u_isUWhiteSpace(UChar32(Char));
	}
}

int32 FCString::Strlen(const TCHAR* String)
{
	int32 Len = 0;
	while (String[Len])
	{
		++Len;
	}
	return Len;
}

int32 FCString::Strcmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		if (*A != *B)
		{
			return int32(*A) - int32(*B);
		}
		if (!*A)
		{
			return 0;
		}
	}
}

int32 FCString::Stricmp(const TCHAR* A, const TCHAR* B)
{
	for (;; ++A, ++B)
	{
		const TCHAR LA = FChar::ToLower(*A);
		const TCHAR LB = FChar::ToLower(*B);
		if (LA != LB)
		{
			return int32(LA) - int32(LB);
		}
		if (!LA)
		{
			return 0;
		}
	}
}

int32 FCString::Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		if (*A != *B)
		{
			return int32(*A) - int32(*B);
		}
		if (!*A)
		{
			return 0;
		}
	}
	return 0;
}

int32 FCString::Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
{
	for (; Count > 0; --Count, ++A, ++B)
	{
		const TCHAR LA = FChar::ToLower(*A);
		const TCHAR LB = FChar::ToLower(*B);
		if (LA != LB)
		{
			return int32(LA) - int32(LB);
		}
		if (!LA)
		{
			return 0;
		}
	}
	return 0;
}

int64 FCString::Atoi64(const TCHAR* String)
{
	return std::strtoll(TCHAR_TO_UTF8(String), nullptr, 10);
}

int32 FCString::Atoi(const TCHAR* String)
{
	return (int32)std::strtol(TCHAR_TO_UTF8(String), nullptr, 10);
}

float FCString::Atof(const TCHAR* String)
{
	return std::strtof(TCHAR_TO_UTF8(String), nullptr);
}

double FCString::Atod(const TCHAR* String)
{
	return std::strtod(TCHAR_TO_UTF8(String), nullptr);
}

bool FCString::IsNumeric(const TCHAR* String)
{
	if (*String == TEXT('-') || *String == TEXT('+'))
	{
		++String;
	}
	bool bHasDot = false;
	bool bHasDigit = false;
	for (; *String; ++String)
	{
		if (*String == TEXT('.'))
		{
			if (bHasDot)
			{
				return false;
			}
			bHasDot = true;
		}
		else if (!FChar::IsDigit(*String))
		{
			return false;
		}
		else
		{
			bHasDigit = true;
		}
	}
	return bHasDigit;
}
