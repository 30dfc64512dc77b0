#include "Containers/UnrealString.h"

#include <cstdarg>
#include <cstdio>

FString FString::Printf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	FString Result;
	for (const TCHAR* P = Fmt; *P; ++P)
	{
		if (*P != TEXT('%'))
		{
			Result.AppendChar(*P);
			continue;
		}
		++P;
		if (*P == TEXT('%'))
		{
			Result.AppendChar(TEXT('%'));
			continue;
		}
		// Flags, width, precision and length, passed on to the C formatter for numbers.
		std::string CFormat = "%";
		int32 Width = 0;
		bool bLeftAlign = false;
		while (*P == TEXT('-') || *P == TEXT('+') || *P == TEXT(' ') || *P == TEXT('0') || *P == TEXT('#'))
		{
			bLeftAlign |= *P == TEXT('-');
			CFormat.push_back(char(*P++));
		}
		if (*P == TEXT('*'))
		{
			Width = va_arg(Args, int);
			CFormat += std::to_string(Width);
			++P;
		}
		while (FChar::IsDigit(*P))
		{
			Width = Width * 10 + (*P - TEXT('0'));
			CFormat.push_back(char(*P++));
		}
		if (*P == TEXT('.'))
		{
			CFormat.push_back(char(*P++));
			if (*P == TEXT('*'))
			{
				CFormat += std::to_string(va_arg(Args, int));
				++P;
			}
			while (FChar::IsDigit(*P))
			{
				CFormat.push_back(char(*P++));
			}
		}
		int32 LongCount = 0;
		bool bSizeT = false;
		while (*P == TEXT('l') || *P == TEXT('h') || *P == TEXT('z') || *P == TEXT('j') || *P == TEXT('I'))
		{
			if (*P == TEXT('l'))
			{
				++LongCount;
			}
			else if (*P == TEXT('z'))
			{
				bSizeT = true;
			}
			else if (*P == TEXT('I') && P[1] == TEXT('6') && P[2] == TEXT('4'))
			{
				LongCount = 2;
				P += 2;
			}
			++P;
		}
		char Buffer[128];
		const TCHAR Conversion = *P;
		switch (Conversion)
		{
			case TEXT('d'):
			case TEXT('i'):
			{
				CFormat += "lld";
				const long long Value = LongCount >= 2 ? va_arg(Args, long long) : (LongCount == 1 || bSizeT) ? (long long)va_arg(Args, long)
																											  : (long long)va_arg(Args, int);
				std::snprintf(Buffer, sizeof(Buffer), CFormat.c_str(), Value);
				Result += Buffer;
				break;
			}
			case TEXT('u'):
			case TEXT('x'):
			case TEXT('X'):
			case TEXT('o'):
			{
				CFormat += "ll";
				CFormat.push_back(char(Conversion));
				const unsigned long long Value = LongCount >= 2 ? va_arg(Args, unsigned long long) : (LongCount == 1 || bSizeT) ? (unsigned long long)va_arg(Args, unsigned long)
																																: (unsigned long long)va_arg(Args, unsigned int);
				std::snprintf(Buffer, sizeof(Buffer), CFormat.c_str(), Value);
				Result += Buffer;
				break;
			}
			case TEXT('f'):
			case TEXT('F'):
			case TEXT('e'):
			case TEXT('E'):
			case TEXT('g'):
			case TEXT('G'):
			{
				CFormat.push_back(char(Conversion));
				const double Value = va_arg(Args, double);
				std::vector<char> Big(std::snprintf(nullptr, 0, CFormat.c_str(), Value) + 1);
				std::snprintf(Big.data(), Big.size(), CFormat.c_str(), Value);
				Result += Big.data();
				break;
			}
			case TEXT('p'):
			{
				std::snprintf(Buffer, sizeof(Buffer), "%p", va_arg(Args, void*));
				Result += Buffer;
				break;
			}
			case TEXT('c'):
			{
				const TCHAR Char = TCHAR(va_arg(Args, int));
				const int32 Pad = Width > 1 ? Width - 1 : 0;
				if (!bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				Result.AppendChar(Char);
				if (bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				break;
			}
			case TEXT('s'):
			{
				const TCHAR* Str = va_arg(Args, const TCHAR*);
				const FString Value(Str ? Str : TEXT("(null)"));
				const int32 Pad = Width > Value.Len() ? Width - Value.Len() : 0;
				if (!bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				Result += Value;
				if (bLeftAlign)
				{
					Result += ChrN(Pad, TEXT(' '));
				}
				break;
			}
			default:
				// An unknown conversion is copied as written, as the engine's formatter does.
				Result.AppendChar(TEXT('%'));
				if (Conversion)
				{
					Result.AppendChar(Conversion);
				}
				break;
		}
		if (!*P)
		{
			break;
		}
	}
	va_end(Args);
	return Result;
}
