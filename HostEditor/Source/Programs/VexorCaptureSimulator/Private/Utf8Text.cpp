/*
 * Checks, repairs and trims UTF-8 text. CharacterLength measures one character against the
 * well-formed byte ranges, refusing NUL, overlong forms, surrogates and code points above
 * U+10FFFF. The whole-string functions walk the text one character at a time with it.
 */
#include "Utf8Text.h"

namespace
{
	/** The length of the well-formed character at Text[Index], or 0. */
	size_t CharacterLength(const std::string& Text, size_t Index)
	{
		const auto Byte = [&Text](size_t At)
		{ return static_cast<unsigned char>(Text[At]); };
		const unsigned char Lead = Byte(Index);
		if (Lead >= 0x01 && Lead <= 0x7F)
		{
			return 1;
		}
		size_t Length = 0;
		unsigned char Low = 0x80;
		unsigned char High = 0xBF;
		if (Lead >= 0xC2 && Lead <= 0xDF)
		{
			Length = 2;
		}
		else if (Lead >= 0xE0 && Lead <= 0xEF)
		{
			Length = 3;
			// E0 requires a second byte of A0 or more to refuse overlong forms, ED caps it at 9F
			// to refuse surrogates, and F0 and F4 do the same below U+10000 and above U+10FFFF.
			Low = Lead == 0xE0 ? 0xA0 : 0x80;
			High = Lead == 0xED ? 0x9F : 0xBF;
		}
		else if (Lead >= 0xF0 && Lead <= 0xF4)
		{
			Length = 4;
			Low = Lead == 0xF0 ? 0x90 : 0x80;
			High = Lead == 0xF4 ? 0x8F : 0xBF;
		}
		else
		{
			return 0;
		}
		// The size test runs first, so a character cut short by the end of the text is refused
		// before any byte past the end is read.
		if (Text.size() - Index < Length || Byte(Index + 1) < Low || Byte(Index + 1) > High)
		{
			return 0;
		}
		for (size_t Next = 2; Next < Length; ++Next)
		{
			if (Byte(Index + Next) < 0x80 || Byte(Index + Next) > 0xBF)
			{
				return 0;
			}
		}
		return Length;
	}
}

bool IsStreamableUtf8(const std::string& Text)
{
	for (size_t Index = 0; Index < Text.size();)
	{
		const size_t Length = CharacterLength(Text, Index);
		if (Length == 0)
		{
			return false;
		}
		Index += Length;
	}
	return true;
}

std::string ToStreamableUtf8(const std::string& Text)
{
	std::string Result;
	for (size_t Index = 0; Index < Text.size();)
	{
		const size_t Length = CharacterLength(Text, Index);
		if (Length == 0)
		{
			// Each bad byte becomes one U+FFFD, and the scan resumes at the next byte, so "A\xC3"
			// becomes "A" followed by U+FFFD.
			Result += "\xEF\xBF\xBD";
			++Index;
			continue;
		}
		Result.append(Text, Index, Length);
		Index += Length;
	}
	return Result;
}

std::string CutUtf8(const std::string& Text, size_t MaxBytes)
{
	if (Text.size() <= MaxBytes)
	{
		return Text;
	}
	size_t End = MaxBytes;
	// Backs up while Text[End] is a continuation byte; for "é" (C3 A9) with MaxBytes 1, End drops
	// to 0 and the result is empty.
	while (End > 0 && (static_cast<unsigned char>(Text[End]) & 0xC0) == 0x80)
	{
		--End;
	}
	return Text.substr(0, End);
}
