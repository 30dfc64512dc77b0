// Names made from any text: the name spells its text again, equal texts (ignoring case) make equal
// names, and the orderings agree with each other.
#include "FuzzInput.h"

namespace
{
	// Lower-cases each UTF-16 code unit on its own with FChar::ToLower, so the result always has
	// the same length as the text.
	FString LowerCase(const FString& Text)
	{
		FString Lower = Text;
		for (int32 Index = 0; Index < Lower.Len(); ++Index)
		{
			Lower[Index] = FChar::ToLower(Lower[Index]);
		}
		return Lower;
	}

	// The name is made from a length and a pointer, but comparing it with *Text reads only up to
	// the first null, so a text holding a null is kept out of that comparison.
	bool HasNull(const FString& Text)
	{
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			if (Text[Index] == 0)
			{
				return true;
			}
		}
		return false;
	}

	// Compare may return any magnitude, so only its sign is compared.
	int32 Sign(int32 Value)
	{
		return Value < 0 ? -1 : (Value > 0 ? 1 : 0);
	}

	// The checks run in order: an empty text and a text too long for the table each return early,
	// since neither is spelled back as its own text.
	void CheckName(const FString& Text)
	{
		const FName Name(Text.Len(), *Text);
		const FString Spelled = Name.ToString();
		if (Text.IsEmpty())
		{
			if (!Name.IsNone())
			{
				FFuzzInput::Fail("an empty text makes None", Spelled);
			}
			return;
		}
		// A text of NAME_SIZE characters or more cannot be held, so only the error name's spelling
		// is expected and the later checks would not hold for it.
		if (Text.Len() >= NAME_SIZE)
		{
			if (!Spelled.Equals(TEXT("ERROR_NAME_SIZE_EXCEEDED"), ESearchCase::CaseSensitive))
			{
				FFuzzInput::Fail("a text too long for a name makes the error name", Spelled);
			}
			return;
		}
		if (!Spelled.Equals(Text, ESearchCase::CaseSensitive))
		{
			FFuzzInput::Fail("FName(Text).ToString() == Text", Text + TEXT(" spelled ") + Spelled);
		}
		if (FName(Spelled.Len(), *Spelled) != Name)
		{
			FFuzzInput::Fail("the spelling makes the same name", Text);
		}
		// FNAME_Find only looks the text up and does not add it, so this finds the name made just
		// above.
		const FName Found(Text.Len(), *Text, FNAME_Find);
		if (Found != Name)
		{
			FFuzzInput::Fail("a made name is found again", Text);
		}
		// Names compare without letter case, so the lower-cased text must make an equal name that
		// also compares as zero.
		const FString Lower = LowerCase(Text);
		const FName LowerName(Lower.Len(), *Lower);
		if (LowerName != Name || Name.Compare(LowerName) != 0)
		{
			FFuzzInput::Fail("names ignore letter case", Text + TEXT(" against ") + Lower);
		}
		if (!HasNull(Text) && !(Name == *Text))
		{
			FFuzzInput::Fail("a name equals its text", Text);
		}
	}

	void CheckOrder(const FString& TextA, const FString& TextB)
	{
		const FName A(TextA.Len(), *TextA);
		const FName B(TextB.Len(), *TextB);
		const int32 AB = A.Compare(B);
		const int32 BA = B.Compare(A);
		// A sign and its opposite must match: for AB = 3 and BA = -1 the signs are 1 and -(-1),
		// which agree; two equal names give 0 both ways.
		if (Sign(AB) != -Sign(BA))
		{
			FFuzzInput::Fail("Compare is antisymmetric", TextA + TEXT(" | ") + TextB);
		}
		if ((AB == 0) != (A == B))
		{
			FFuzzInput::Fail("Compare is zero exactly for equal names", TextA + TEXT(" | ") + TextB);
		}
		// LexicalLess must follow Compare, while FastLess may order names its own way but never
		// puts each of two names before the other.
		if (A.LexicalLess(B) != (AB < 0) || (A.FastLess(B) && B.FastLess(A)))
		{
			FFuzzInput::Fail("the orderings agree", TextA + TEXT(" | ") + TextB);
		}
		if ((A == B) && GetTypeHash(A) != GetTypeHash(B))
		{
			FFuzzInput::Fail("equal names hash alike", TextA + TEXT(" | ") + TextB);
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFuzzInput Input(Data, Size);
	// Longer than the name table takes, now and then.
	const FString First = Input.ConsumeLine(NAME_SIZE + 8);
	// The second text takes the rest of the input, newlines included, while the first stops at a
	// newline or after NAME_SIZE + 8 characters.
	const FString Second = Input.ConsumeRest();
	CheckName(First);
	CheckName(Second);
	CheckOrder(First, Second);
	return 0;
}
