#include "Containers/UnrealString.h"

#include "StringConversion.h"

#include <cstring>

namespace
{
	void AppendUtf16FromCodePoint(std::u16string& Out, uint32 CodePoint)
	{
		if (CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
		{
			CodePoint = 0xFFFD;
		}
		if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Out.push_back(char16_t(0xD800 + (CodePoint >> 10)));
			Out.push_back(char16_t(0xDC00 + (CodePoint & 0x3FF)));
		}
		else
		{
			Out.push_back(char16_t(CodePoint));
		}
	}

	void AppendUtf8FromCodePoint(std::string& Out, uint32 CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out.push_back(char(CodePoint));
		}
		else if (CodePoint < 0x800)
		{
			Out.push_back(char(0xC0 | (CodePoint >> 6)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
		else if (CodePoint < 0x10000)
		{
			Out.push_back(char(0xE0 | (CodePoint >> 12)));
			Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
		else
		{
			Out.push_back(char(0xF0 | (CodePoint >> 18)));
			Out.push_back(char(0x80 | ((CodePoint >> 12) & 0x3F)));
			Out.push_back(char(0x80 | ((CodePoint >> 6) & 0x3F)));
			Out.push_back(char(0x80 | (CodePoint & 0x3F)));
		}
	}
}

namespace StringConversion
{
	std::u16string Utf8ToUtf16(const char* Source, size_t Len)
	{
		std::u16string Out;
		Out.reserve(Len);
		const unsigned char* S = reinterpret_cast<const unsigned char*>(Source);
		size_t i = 0;
		while (i < Len)
		{
			const unsigned char Lead = S[i];
			uint32 CodePoint = 0;
			int32 Extra = 0;
			uint32 Min = 0;
			if (Lead < 0x80)
			{
				CodePoint = Lead;
			}
			else if ((Lead & 0xE0) == 0xC0)
			{
				CodePoint = Lead & 0x1F;
				Extra = 1;
				Min = 0x80;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				CodePoint = Lead & 0x0F;
				Extra = 2;
				Min = 0x800;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				CodePoint = Lead & 0x07;
				Extra = 3;
				Min = 0x10000;
			}
			else
			{
				Out.push_back(char16_t(0xFFFD));
				++i;
				continue;
			}
			bool bValid = i + Extra < Len;
			for (int32 k = 1; bValid && k <= Extra; ++k)
			{
				if ((S[i + k] & 0xC0) != 0x80)
				{
					bValid = false;
				}
				else
				{
					CodePoint = (CodePoint << 6) | (S[i + k] & 0x3F);
				}
			}
			if (!bValid || CodePoint < Min)
			{
				Out.push_back(char16_t(0xFFFD));
				++i;
				continue;
			}
			AppendUtf16FromCodePoint(Out, CodePoint);
			i += Extra + 1;
		}
		return Out;
	}

	std::string Utf16ToUtf8(const char16_t* Source, size_t Len)
	{
		std::string Out;
		Out.reserve(Len);
		for (size_t i = 0; i < Len; ++i)
		{
			uint32 CodePoint = Source[i];
			if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && i + 1 < Len && Source[i + 1] >= 0xDC00 && Source[i + 1] <= 0xDFFF)
			{
				CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Source[i + 1] - 0xDC00);
				++i;
			}
			else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
			{
				CodePoint = 0xFFFD;
			}
			AppendUtf8FromCodePoint(Out, CodePoint);
		}
		return Out;
	}
}

using namespace StringConversion;

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source)
	: Converted(Source ? Utf16ToUtf8(Source, FCString::Strlen(Source)) : std::string())
{
}

FTCHARToUTF8::FTCHARToUTF8(const TCHAR* Source, int32 SourceLen)
	: Converted(Utf16ToUtf8(Source, SourceLen))
{
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source)
	: Converted(Source ? Utf8ToUtf16(Source, std::strlen(Source)) : std::u16string())
{
}

FUTF8ToTCHAR::FUTF8ToTCHAR(const ANSICHAR* Source, int32 SourceLen)
	: Converted(Utf8ToUtf16(Source, SourceLen))
{
}
