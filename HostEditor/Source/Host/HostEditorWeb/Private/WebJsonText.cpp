/*
 * Turns editor strings and numbers into JSON text appended to a std::string. Both AppendString
 * overloads escape quote, backslash and every byte or unit below 0x20. The FString overload also
 * re-encodes UTF-16 units as UTF-8 and joins surrogate pairs. Numbers go through std::to_chars, so
 * the locale never changes how they are printed.
 */
#include "WebJsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
	void AppendEscape(std::string& Out, uint32 Char)
	{
		switch (Char)
		{
			case '"':
				Out += "\\\"";
				return;
			case '\\':
				Out += "\\\\";
				return;
			case '\n':
				Out += "\\n";
				return;
			case '\r':
				Out += "\\r";
				return;
			case '\t':
				Out += "\\t";
				return;
			default:
			{
				char Escaped[8];
				std::snprintf(Escaped, sizeof(Escaped), "\\u%04x", unsigned(Char));
				Out += Escaped;
				return;
			}
		}
	}

	// Picks the UTF-8 length by range: one byte below 0x80, two below 0x800, three below 0x10000,
	// else four. For example, U+00E9 gives 0xC3 0xA9.
	void AppendUtf8(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out += char(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Out += char(0xC0 | (CodePoint >> 6));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Out += char(0xE0 | (CodePoint >> 12));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Out += char(0xF0 | (CodePoint >> 18));
			Out += char(0x80 | ((CodePoint >> 12) & 0x3F));
			Out += char(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += char(0x80 | (CodePoint & 0x3F));
		}
	}
}

void WebJsonText::AppendString(std::string& Out, const FString& Text)
{
	Out += '"';
	const int32 Length = Text.Len();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		uint32 Char = uint32(Text[Index]);
		if (Char < 0x20 || Char == '"' || Char == '\\')
		{
			AppendEscape(Out, Char);
			continue;
		}
		if (Char >= 0xD800 && Char <= 0xDBFF && Index + 1 < Length && uint32(Text[Index + 1]) >= 0xDC00 && uint32(Text[Index + 1]) <= 0xDFFF)
		{
			// A high unit followed by a low unit makes one code point. For example, 0xD83D then
			// 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low unit is then
			// skipped.
			Char = 0x10000 + ((Char - 0xD800) << 10) + (uint32(Text[Index + 1]) - 0xDC00);
			++Index;
		}
		else if (Char >= 0xD800 && Char <= 0xDFFF)
		{
			Char = 0xFFFD;
		}
		AppendUtf8(Out, Char);
	}
	Out += '"';
}

void WebJsonText::AppendString(std::string& Out, const char* Utf8)
{
	Out += '"';
	for (const char* Char = Utf8; *Char != '\0'; ++Char)
	{
		const unsigned char Byte = (unsigned char)*Char;
		if (Byte < 0x20 || Byte == '"' || Byte == '\\')
		{
			AppendEscape(Out, Byte);
		}
		else
		{
			// Bytes of 0x80 and up pass through unchanged, so the result is valid UTF-8 only if
			// the input already is.
			Out += *Char;
		}
	}
	Out += '"';
}

void WebJsonText::AppendNumber(std::string& Out, double Value)
{
	// NaN and the infinities have no JSON form.
	if (!std::isfinite(Value))
	{
		Out += "null";
		return;
	}
	char Buffer[32];
	// to_chars without a format gives the shortest text that reads back as the same double, and 32
	// bytes hold the longest such text.
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	Out.append(Buffer, Result.ptr);
}

void WebJsonText::AppendInteger(std::string& Out, int64 Value)
{
	char Buffer[24];
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	Out.append(Buffer, Result.ptr);
}

void WebJsonText::AppendUnsigned(std::string& Out, uint64 Value)
{
	char Buffer[24];
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	Out.append(Buffer, Result.ptr);
}
