// Reading and writing property values as text: the pieces every property family shares.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace PropertyText
{
	FORCEINLINE bool IsWhitespaceChar(TCHAR Char)
	{
		return Char == TEXT(' ') || Char == TEXT('\t') || Char == TEXT('\r') || Char == TEXT('\n');
	}

	const TCHAR* SkipWhitespace(const TCHAR* Buffer);

	/** Reads a double-quoted string with backslash escapes; null when it is not closed. */
	const TCHAR* ReadQuotedString(const TCHAR* Buffer, FString& Out);

	bool IsTokenChar(TCHAR Char, bool bDottedNames);

	/** A quoted string, or a run of name characters. */
	const TCHAR* ReadToken(const TCHAR* Buffer, FString& Out, bool bDottedNames = false);

	FString QuoteString(const FString& Value);

	/** Skips one value of any kind up to the ',' or ')' that ends it, minding quotes and parentheses. */
	const TCHAR* SkipValue(const TCHAR* Buffer);

	/** A value of a property's type in memory of its own, destroyed with this. */
	class FScopedValue
	{
	public:
		explicit FScopedValue(const FProperty* InProperty)
			: Property(InProperty)
			, Alignment(std::max<int32>(InProperty->GetMinAlignment(), (int32)alignof(std::max_align_t)))
			, Data(::operator new((size_t)std::max(InProperty->GetElementSize(), 1), std::align_val_t((size_t)Alignment)))
		{
			Property->InitializeValue(Data);
		}
		~FScopedValue()
		{
			Property->DestroyValue(Data);
			::operator delete(Data, std::align_val_t((size_t)Alignment));
		}
		FScopedValue(const FScopedValue&) = delete;
		FScopedValue& operator=(const FScopedValue&) = delete;
		void* Get() const { return Data; }

	private:
		const FProperty* Property;
		int32 Alignment;
		void* Data;
	};

	std::string ToNarrow(const FString& Text);

	/** The shortest decimal form that reads back as the same value, with a fraction or exponent. */
	template<typename T>
	FString FloatToString(T Value)
	{
		if (std::isnan(Value))
		{
			return FString(TEXT("NaN"));
		}
		if (std::isinf(Value))
		{
			return FString(Value < 0 ? TEXT("-Inf") : TEXT("Inf"));
		}
		char Buffer[64];
		const int32 MaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
		int32 Digits = 1;
		for (; Digits < MaxDigits; ++Digits)
		{
			std::snprintf(Buffer, sizeof(Buffer), "%.*g", Digits, (double)Value);
			if ((T)std::strtod(Buffer, nullptr) == Value)
			{
				break;
			}
		}
		std::snprintf(Buffer, sizeof(Buffer), "%.*g", Digits, (double)Value);
		std::string Text(Buffer);
		const size_t Exponent = Text.find('e');
		if (Exponent != std::string::npos)
		{
			// Plain decimals where they stay short, as the engine writes floats.
			const int32 Power = std::atoi(Text.c_str() + Exponent + 1);
			if (Power >= -6 && Power < 16)
			{
				std::snprintf(Buffer, sizeof(Buffer), "%.*f", std::max(0, Digits - 1 - Power), (double)Value);
				Text = Buffer;
			}
		}
		if (Text.find_first_of(".e") == std::string::npos)
		{
			Text += ".0";
		}
		return FString(Text.c_str());
	}

	/** Reads the characters a number may have. */
	const TCHAR* ReadNumberText(const TCHAR* Buffer, bool bFloat, FString& Out);
}
