#include "Misc/Parse.h"

namespace
{
	bool IsOctalDigit(TCHAR Char)
	{
		return Char >= TEXT('0') && Char <= TEXT('7');
	}

	int32 HexDigitValue(TCHAR Char)
	{
		if (Char >= TEXT('0') && Char <= TEXT('9'))
		{
			return Char - TEXT('0');
		}
		if (Char >= TEXT('a') && Char <= TEXT('f'))
		{
			return Char - TEXT('a') + 10;
		}
		if (Char >= TEXT('A') && Char <= TEXT('F'))
		{
			return Char - TEXT('A') + 10;
		}
		return -1;
	}

	/** Reads up to MaxDigits digits of the base; Buffer is left after the last one. */
	uint32 ReadCode(const TCHAR*& Buffer, uint32 Base, int32 MaxDigits)
	{
		uint32 Code = 0;
		for (int32 Digits = 0; Digits < MaxDigits; ++Digits)
		{
			const int32 Digit = Base == 8 ? (IsOctalDigit(*Buffer) ? *Buffer - TEXT('0') : -1) : HexDigitValue(*Buffer);
			if (Digit < 0)
			{
				break;
			}
			Code = Code * Base + uint32(Digit);
			++Buffer;
		}
		return Code;
	}

	/** A code point as UTF-16: a pair of surrogates above the basic plane; beyond Unicode, U+FFFD. */
	void AppendCodePoint(FString& Value, uint32 Code)
	{
		if (Code > 0x10FFFF)
		{
			Value.AppendChar(TCHAR(0xFFFD));
		}
		else if (Code >= 0x10000)
		{
			Code -= 0x10000;
			Value.AppendChar(TCHAR(0xD800 + (Code >> 10)));
			Value.AppendChar(TCHAR(0xDC00 + (Code & 0x3FF)));
		}
		else
		{
			Value.AppendChar(TCHAR(Code));
		}
	}
}

bool FParse::QuotedString(const TCHAR* Buffer, FString& Value, int32* OutNumCharsRead)
{
	if (OutNumCharsRead)
	{
		*OutNumCharsRead = 0;
	}
	const TCHAR* const Start = Buffer;
	if (*Buffer != TEXT('"'))
	{
		return false;
	}
	++Buffer;
	for (;;)
	{
		const TCHAR Char = *Buffer;
		if (Char == 0 || Char == TEXT('"') || Char == TEXT('\n') || Char == TEXT('\r'))
		{
			break;
		}
		++Buffer;
		if (Char != TEXT('\\'))
		{
			Value.AppendChar(Char);
			continue;
		}
		const TCHAR Escaped = *Buffer;
		switch (Escaped)
		{
			case 0:
				// A backslash that ends the text leaves the string unclosed.
				return false;
			case TEXT('\\'):
			case TEXT('"'):
			case TEXT('\''):
				Value.AppendChar(Escaped);
				++Buffer;
				break;
			case TEXT('n'):
				Value.AppendChar(TEXT('\n'));
				++Buffer;
				break;
			case TEXT('r'):
				Value.AppendChar(TEXT('\r'));
				++Buffer;
				break;
			case TEXT('t'):
				Value.AppendChar(TEXT('\t'));
				++Buffer;
				break;
			default:
				if (IsOctalDigit(Escaped))
				{
					Value.AppendChar(TCHAR(ReadCode(Buffer, 8, 3)));
				}
				else if (Escaped == TEXT('x') && HexDigitValue(Buffer[1]) >= 0)
				{
					++Buffer;
					uint32 Code = 0;
					while (HexDigitValue(*Buffer) >= 0)
					{
						Code = (Code << 4) | uint32(HexDigitValue(*Buffer++));
					}
					Value.AppendChar(TCHAR(Code));
				}
				else if (Escaped == TEXT('u') && HexDigitValue(Buffer[1]) >= 0)
				{
					++Buffer;
					Value.AppendChar(TCHAR(ReadCode(Buffer, 16, 4)));
				}
				else if (Escaped == TEXT('U') && HexDigitValue(Buffer[1]) >= 0)
				{
					++Buffer;
					AppendCodePoint(Value, ReadCode(Buffer, 16, 8));
				}
				else
				{
					Value.AppendChar(TEXT('\\'));
					Value.AppendChar(Escaped);
					++Buffer;
				}
				break;
		}
	}
	if (*Buffer != TEXT('"'))
	{
		return false;
	}
	++Buffer;
	if (OutNumCharsRead)
	{
		*OutNumCharsRead = int32(Buffer - Start);
	}
	return true;
}
