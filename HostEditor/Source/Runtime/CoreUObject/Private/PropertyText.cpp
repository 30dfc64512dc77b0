#include "PropertyText.h"

#include "Misc/Parse.h"

namespace PropertyText
{
	const TCHAR* SkipWhitespace(const TCHAR* Buffer)
	{
		while (IsWhitespaceChar(*Buffer))
		{
			++Buffer;
		}
		return Buffer;
	}

	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& Out)
	{
		int32 NumCharsRead = 0;
		return FParse::QuotedString(Buffer, Out, &NumCharsRead) ? Buffer + NumCharsRead : nullptr;
	}

	bool IsTokenChar(TCHAR Char, bool bDottedNames)
	{
		return FChar::IsAlnum(Char) || Char == TEXT('_') || Char == TEXT('-') || Char == TEXT('+') || Char >= 0x80 || (bDottedNames && (Char == TEXT('.') || Char == TEXT(':') || Char == TEXT('/')));
	}

	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDottedNames)
	{
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		while (IsTokenChar(*Buffer, bDottedNames))
		{
			Out.AppendChar(*Buffer++);
		}
		return Buffer;
	}

	FString QuoteString(const FString& Value)
	{
		return FString(TEXT("\"")) + Value.ReplaceCharWithEscapedChar() + TEXT("\"");
	}

	const TCHAR* SkipValue(const TCHAR* Buffer)
	{
		int32 Depth = 0;
		while (*Buffer)
		{
			if (*Buffer == TEXT('"'))
			{
				FString Ignored;
				Buffer = ReadQuotedString(Buffer, Ignored);
				if (!Buffer)
				{
					return nullptr;
				}
				continue;
			}
			if (*Buffer == TEXT('('))
			{
				++Depth;
			}
			else if (*Buffer == TEXT(')'))
			{
				if (Depth == 0)
				{
					return Buffer;
				}
				--Depth;
			}
			else if (*Buffer == TEXT(',') && Depth == 0)
			{
				return Buffer;
			}
			++Buffer;
		}
		return Depth == 0 ? Buffer : nullptr;
	}

	std::string ToNarrow(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	const TCHAR* ReadNumberText(const TCHAR* Buffer, bool bFloat, FString& Out)
	{
		const TCHAR* Start = Buffer;
		if (*Buffer == TEXT('-') || *Buffer == TEXT('+'))
		{
			++Buffer;
		}
		if (!bFloat && Buffer[0] == TEXT('0') && (Buffer[1] == TEXT('x') || Buffer[1] == TEXT('X')))
		{
			Buffer += 2;
			while (FChar::IsHexDigit(*Buffer))
			{
				++Buffer;
			}
		}
		else if (bFloat && (!FCString::Strnicmp(Buffer, TEXT("Inf"), 3) || !FCString::Strnicmp(Buffer, TEXT("NaN"), 3)))
		{
			Buffer += 3;
		}
		else
		{
			while (FChar::IsDigit(*Buffer) || (bFloat && (*Buffer == TEXT('.'))))
			{
				++Buffer;
			}
			if (bFloat && (*Buffer == TEXT('e') || *Buffer == TEXT('E')))
			{
				++Buffer;
				if (*Buffer == TEXT('-') || *Buffer == TEXT('+'))
				{
					++Buffer;
				}
				while (FChar::IsDigit(*Buffer))
				{
					++Buffer;
				}
			}
		}
		Out = FString((int32)(Buffer - Start), Start);
		if (bFloat && *Buffer == TEXT('f'))
		{
			++Buffer;
		}
		return Buffer;
	}
}
