// The host's asset-file reader over any text: a text is read or refused with a reason and a line, a
// second reading gives the same contents, and every string survives its quoted form.
#include "AssetFile.h"
#include "FuzzInput.h"

namespace
{
	bool SameContents(const FAssetFileContents& A, const FAssetFileContents& B)
	{
		if (!A.ClassPath.Equals(B.ClassPath, ESearchCase::CaseSensitive) || !A.ObjectName.Equals(B.ObjectName, ESearchCase::CaseSensitive) || A.Values.Num() != B.Values.Num() || A.CustomLines.Num() != B.CustomLines.Num())
		{
			return false;
		}
		for (int32 Index = 0; Index < A.Values.Num(); ++Index)
		{
			if (!A.Values[Index].Name.Equals(B.Values[Index].Name, ESearchCase::CaseSensitive) || !A.Values[Index].Value.Equals(B.Values[Index].Value, ESearchCase::CaseSensitive) || A.Values[Index].Line != B.Values[Index].Line)
			{
				return false;
			}
		}
		for (int32 Index = 0; Index < A.CustomLines.Num(); ++Index)
		{
			if (!A.CustomLines[Index].Kind.Equals(B.CustomLines[Index].Kind, ESearchCase::CaseSensitive) || !A.CustomLines[Index].Text.Equals(B.CustomLines[Index].Text, ESearchCase::CaseSensitive) || A.CustomLines[Index].Line != B.CustomLines[Index].Line)
			{
				return false;
			}
		}
		return true;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFuzzInput Input(Data, Size);
	if (Input.ConsumeBool())
	{
		const FString Text = Input.ConsumeRest();
		FAssetFileContents Contents;
		FString Error;
		const bool bRead = AssetFile::Parse(Text, Contents, Error);
		if (bRead != Error.IsEmpty())
		{
			FFuzzInput::Fail("a text is read, or refused with a reason", Error);
		}
		FAssetFileContents Again;
		FString ErrorAgain;
		if (AssetFile::Parse(Text, Again, ErrorAgain) != bRead || (bRead && !SameContents(Contents, Again)))
		{
			FFuzzInput::Fail("reading is repeatable", Text);
		}
	}
	else
	{
		const FString Value = Input.ConsumeRest();
		const FString Quoted = AssetFile::QuoteString(Value);
		int32 Position = 0;
		FString ReadBack;
		if (!AssetFile::ReadQuotedString(Quoted, Position, ReadBack) || Position != Quoted.Len() || !ReadBack.Equals(Value, ESearchCase::CaseSensitive))
		{
			FFuzzInput::Fail("ReadQuotedString(QuoteString(S)) == S", Value + TEXT(" quoted ") + Quoted + TEXT(" read back ") + ReadBack);
		}
		// The quoted form is one line the reader takes: no control character but a tab (an asset file is
		// read line by line and refuses the others), and nothing UTF-8 cannot hold (a lone surrogate).
		for (int32 Index = 0; Index < Quoted.Len(); ++Index)
		{
			const TCHAR Character = Quoted[Index];
			const bool bLead = Character >= 0xD800 && Character <= 0xDBFF;
			const bool bTrail = Character >= 0xDC00 && Character <= 0xDFFF;
			const bool bPairedLead = bLead && Index + 1 < Quoted.Len() && Quoted[Index + 1] >= 0xDC00 && Quoted[Index + 1] <= 0xDFFF;
			if ((Character < 0x20 && Character != TEXT('\t')) || (bTrail && !(Index > 0 && Quoted[Index - 1] >= 0xD800 && Quoted[Index - 1] <= 0xDBFF)) || (bLead && !bPairedLead))
			{
				FFuzzInput::Fail("a quoted string is one line of text the reader takes", Quoted);
			}
		}
		// And any text read as a quoted string moves the position only forward, within the text.
		int32 AnyPosition = 0;
		FString AnyValue;
		if (AssetFile::ReadQuotedString(Value, AnyPosition, AnyValue) && (AnyPosition <= 0 || AnyPosition > Value.Len()))
		{
			FFuzzInput::Fail("a quoted string is read within the text", Value);
		}
	}
	return 0;
}
