// The console's command lines from any text: splitting never fails but with a reason, and words
// written back in quotes split into the same words again.
#include "FuzzInput.h"
#include "HostConsole.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFuzzInput Input(Data, Size);
	const FString Line = Input.ConsumeRest();
	TArray<FString> Words;
	FString Error;
	if (!FHostConsole::Tokenize(Line, Words, Error))
	{
		if (Error.IsEmpty())
		{
			FFuzzInput::Fail("a line that cannot be split says why", Line);
		}
		return 0;
	}
	TArray<FString> Quoted;
	for (const FString& Word : Words)
	{
		Quoted.Add(FHostConsole::QuoteWord(Word));
	}
	TArray<FString> Again;
	if (!FHostConsole::Tokenize(FString::Join(Quoted, TEXT(" ")), Again, Error))
	{
		FFuzzInput::Fail("quoted words split again", Line + TEXT(": ") + Error);
	}
	bool bSame = Again.Num() == Words.Num();
	for (int32 Index = 0; bSame && Index < Words.Num(); ++Index)
	{
		bSame = Again[Index].Equals(Words[Index], ESearchCase::CaseSensitive);
	}
	if (!bSame)
	{
		FFuzzInput::Fail("quoted words split into the same words", Line);
	}
	return 0;
}
