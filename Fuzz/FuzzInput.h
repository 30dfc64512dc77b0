// The fuzz targets' inputs read front to back, so that seeds are plain text: a byte below 0x80 is that
// character, a newline ends a text, and a byte from 0x80 up brings the next two bytes as any UTF-16
// code unit (little-endian), newlines, nulls and lone surrogates included.
#pragma once

#include "CoreMinimal.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

class FFuzzInput
{
public:
	FFuzzInput(const uint8_t* InData, size_t InSize)
		: Data(InData)
		, Size(InSize)
	{
	}

	bool IsEmpty() const { return Position >= Size; }

	/** One byte's lowest bit ('0' or '1' in a seed); false when the input is used up. */
	bool ConsumeBool() { return !IsEmpty() && (Data[Position++] & 1) != 0; }

	/** A text of up to MaxLen characters, ended by a newline or by the end of the input. */
	FString ConsumeLine(int32 MaxLen = MAX_int32)
	{
		FString Text;
		while (!IsEmpty() && Text.Len() < MaxLen)
		{
			if (Data[Position] == '\n')
			{
				++Position;
				break;
			}
			Text.AppendChar(ConsumeChar());
		}
		return Text;
	}

	/** The rest of the input as one text, newlines included. */
	FString ConsumeRest()
	{
		FString Text;
		while (!IsEmpty())
		{
			Text.AppendChar(ConsumeChar());
		}
		return Text;
	}

	/** The text with every character outside printable ASCII, and the backslash, as \uXXXX, for reports. */
	static FString Escape(const FString& Text)
	{
		FString Escaped;
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			const TCHAR Char = Text[Index];
			if (Char >= TEXT(' ') && Char <= TEXT('~') && Char != TEXT('\\'))
			{
				Escaped.AppendChar(Char);
			}
			else
			{
				Escaped += FString::Printf(TEXT("\\u%04x"), unsigned(Char));
			}
		}
		return Escaped;
	}

	/** Reports a broken property and stops, so that the fuzzer keeps the input. */
	[[noreturn]] static void Fail(const char* Property, const FString& Detail)
	{
		fprintf(stderr, "Property broken: %s\n  %s\n", Property, TCHAR_TO_UTF8(*Detail));
		abort();
	}

private:
	TCHAR ConsumeChar()
	{
		const uint8_t Byte = Data[Position++];
		if (Byte < 0x80)
		{
			return TCHAR(Byte);
		}
		uint16_t Unit = 0;
		for (int32 Shift = 0; Shift < 16 && !IsEmpty(); Shift += 8)
		{
			Unit |= uint16_t(Data[Position++] << Shift);
		}
		return TCHAR(Unit);
	}

	const uint8_t* Data;
	size_t Size;
	size_t Position = 0;
};
