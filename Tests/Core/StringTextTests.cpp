#include "CoreMinimal.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

TEST(StringTests, EqualityAndCase)
{
	EXPECT_TRUE(FString(TEXT("Remote Server IP")) == FString(TEXT("remote server ip")));
	EXPECT_TRUE(FString(TEXT("Y")).Equals(TEXT("y"), ESearchCase::IgnoreCase));
	EXPECT_FALSE(FString(TEXT("Y")).Equals(TEXT("y")));
	EXPECT_EQ(FString(TEXT("LeftHand")).ToLower(), FString(TEXT("lefthand")));
	EXPECT_TRUE(FString(TEXT("ÄÖÜ")).ToLower().Equals(TEXT("äöü")));
	EXPECT_TRUE(FString().IsEmpty());
}

TEST(StringTests, TrimStartAndEnd)
{
	const struct
	{
		const TCHAR* In;
		const TCHAR* Out;
	} Cases[] = {
		{ TEXT("  spine_01  "), TEXT("spine_01") },
		{ TEXT("\tspine_01\n"), TEXT("spine_01") },
		{ TEXT("   "), TEXT("") },
		{ TEXT(""), TEXT("") },
		{ TEXT("a b"), TEXT("a b") },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_TRUE(FString(Case.In).TrimStartAndEnd().Equals(Case.Out, ESearchCase::CaseSensitive));
	}
}

TEST(StringTests, PrintfAndUtf8RoundTrip)
{
	EXPECT_EQ(FString::Printf(TEXT("%s=%d (%.2f) %c %%"), TEXT("Bone"), 42, 1.5, TEXT('x')), FString(TEXT("Bone=42 (1.50) x %")));
	EXPECT_EQ(FString::Printf(TEXT("[%5s|%-3s]"), TEXT("ab"), TEXT("c")), FString(TEXT("[   ab|c  ]")));
	const FString Mixed(TEXT("Knöchel_骨_\U0001F9B4"));
	const FString Back(UTF8_TO_TCHAR(TCHAR_TO_UTF8(*Mixed)));
	EXPECT_TRUE(Back.Equals(Mixed, ESearchCase::CaseSensitive));
	// Invalid UTF-8 becomes replacement characters rather than being dropped or overrunning.
	EXPECT_EQ(FString(UTF8_TO_TCHAR("a\xff\xc3")).Len(), 3);
}

TEST(StringTests, FindSplitAndParse)
{
	const FString S(TEXT("a,b,,c"));
	TArray<FString> Parts;
	EXPECT_EQ(S.ParseIntoArray(Parts, TEXT(","), true), 3);
	EXPECT_EQ(S.ParseIntoArray(Parts, TEXT(","), false), 4);
	FString Left, Right;
	EXPECT_TRUE(S.Split(TEXT(","), &Left, &Right));
	EXPECT_EQ(Left, FString(TEXT("a")));
	EXPECT_EQ(Right, FString(TEXT("b,,c")));
	EXPECT_EQ(FString(TEXT("RightHandThumb1")).Find(TEXT("HAND")), 5);
	EXPECT_EQ(FString(TEXT("RightHandThumb1")).Find(TEXT("HAND"), ESearchCase::CaseSensitive), INDEX_NONE);
	EXPECT_EQ(FString(TEXT("abc")).Mid(1), FString(TEXT("bc")));
	EXPECT_EQ(FString(TEXT("abc")).Mid(5), FString());
}

TEST(StringTests, QuotedStringsReadWhatTheEscapingWrites)
{
	// Every character the escaping handles, with text around it, and text that needs none.
	const FString Texts[] = {
		TEXT("plain"),
		TEXT(""),
		TEXT("back\\slash"),
		TEXT("\"quoted\""),
		TEXT("it's"),
		TEXT("two\nlines\r\n"),
		TEXT("tab\there"),
		TEXT("\\n is not a new line"),
		TEXT("\\\\\""),
		TEXT("Knöchel_骨_\U0001F9B4"),
	};
	for (const FString& Text : Texts)
	{
		const FString Quoted = TEXT("\"") + Text.ReplaceCharWithEscapedChar() + TEXT("\" rest");
		EXPECT_FALSE(Quoted.Contains(TEXT("\n")) || Quoted.Contains(TEXT("\r"))) << TCHAR_TO_UTF8(*Quoted);
		FString Read;
		int32 NumCharsRead = -1;
		ASSERT_TRUE(FParse::QuotedString(*Quoted, Read, &NumCharsRead)) << TCHAR_TO_UTF8(*Quoted);
		EXPECT_TRUE(Read.Equals(Text, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(*Quoted);
		EXPECT_EQ(NumCharsRead, Quoted.Len() - 5);
	}
}

TEST(StringTests, QuotedStringsReadCodesKeepOtherEscapesAndMustClose)
{
	const struct
	{
		const TCHAR* Text;
		const TCHAR* Value; // null: not a quoted string
		int32 NumCharsRead;
	} Cases[] = {
		{ TEXT("\"\\101\\60x\""), TEXT("A0x"), 10 },
		{ TEXT("\"\\x41\\u00e9\\U0001F9B4\""), TEXT("Aé\U0001F9B4"), 22 },
		{ TEXT("\"\\q\\x\\u!\""), TEXT("\\q\\x\\u!"), 9 },
		{ TEXT("\"a\"b\""), TEXT("a"), 3 },
		{ TEXT("no quote"), nullptr, 0 },
		{ TEXT(" \"space first\""), nullptr, 0 },
		{ TEXT("\"not closed"), nullptr, 0 },
		{ TEXT("\"ends in a backslash\\"), nullptr, 0 },
		{ TEXT("\"line\nbreak\""), nullptr, 0 },
		{ TEXT("\"carriage\rreturn\""), nullptr, 0 },
		{ TEXT(""), nullptr, 0 },
	};
	for (const auto& Case : Cases)
	{
		FString Read = TEXT("kept:");
		int32 NumCharsRead = -1;
		const bool bRead = FParse::QuotedString(Case.Text, Read, &NumCharsRead);
		EXPECT_EQ(bRead, Case.Value != nullptr) << TCHAR_TO_UTF8(Case.Text);
		EXPECT_EQ(NumCharsRead, Case.NumCharsRead) << TCHAR_TO_UTF8(Case.Text);
		if (bRead && Case.Value)
		{
			const FString Expected = TEXT("kept:") + FString(Case.Value);
			EXPECT_TRUE(Read.Equals(Expected, ESearchCase::CaseSensitive)) << TCHAR_TO_UTF8(Case.Text) << " read as " << TCHAR_TO_UTF8(*Read);
		}
	}

	// Three octal digits at most: a null by its code, then a digit.
	FString Read;
	ASSERT_TRUE(FParse::QuotedString(TEXT("\"a\\0009\""), Read));
	ASSERT_EQ(Read.Len(), 3);
	EXPECT_EQ(Read[0], TEXT('a'));
	EXPECT_EQ(Read[1], TCHAR(0));
	EXPECT_EQ(Read[2], TEXT('9'));
}

TEST(TextTests, LocalizedTextsKeepNamespaceKeyAndSource)
{
	const FText Text = NSLOCTEXT("VexorLiveLinkSourceFactory", "SourceDisplayName", "Vexor LiveLink");
	EXPECT_EQ(Text.ToString(), FString(TEXT("Vexor LiveLink")));
	EXPECT_EQ(FTextInspector::GetNamespace(Text).GetValue(), FString(TEXT("VexorLiveLinkSourceFactory")));
	EXPECT_EQ(FTextInspector::GetKey(Text).GetValue(), FString(TEXT("SourceDisplayName")));

#define LOCTEXT_NAMESPACE "TestNamespace"
	const FText Local = LOCTEXT("Key", "Source");
#undef LOCTEXT_NAMESPACE
	EXPECT_EQ(FTextInspector::GetNamespace(Local).GetValue(), FString(TEXT("TestNamespace")));
	EXPECT_EQ(FTextInspector::GetKey(Local).GetValue(), FString(TEXT("Key")));
}

TEST(TextTests, FromStringFromNameAndEmpty)
{
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::FromString(FString()).IsEmpty());
	EXPECT_FALSE(FText::FromString(TEXT(" ")).IsEmpty());
	EXPECT_FALSE(FTextInspector::GetNamespace(FText::FromString(TEXT("x"))).IsSet());
	EXPECT_EQ(FText::FromName(FName(TEXT("spine_1"))).ToString(), FString(TEXT("spine_1")));
	EXPECT_TRUE(FText::FromString(TEXT("A")).EqualTo(FText::FromString(TEXT("A"))));
	EXPECT_FALSE(FText::FromString(TEXT("A")).EqualTo(FText::FromString(TEXT("a"))));
	EXPECT_EQ(FText::AsNumber(52).ToString(), FString(TEXT("52")));
}

TEST(TextTests, FormatReplacesOrderedArguments)
{
	const FText Name = FText::FromString(TEXT("rig.fbx"));
	const struct
	{
		const TCHAR* Pattern;
		const TCHAR* Expected;
	} Cases[] = {
		{ TEXT("'{0}' has {1} bones"), TEXT("'rig.fbx' has 1,234 bones") },
		{ TEXT("{1}{0}{1}"), TEXT("1,234rig.fbx1,234") },
		// An argument that is not there, a named one, an escaped brace and an unclosed one stay as written.
		{ TEXT("{2} {Name} `{0} {0"), TEXT("{2} {Name} {0} {0") },
		{ TEXT("{99999999999} {}"), TEXT("{99999999999} {}") },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FText::Format(FText::FromString(Case.Pattern), Name, 1234).ToString(), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Pattern);
	}
	FFormatOrderedArguments Arguments;
	Arguments.Add(Name);
	EXPECT_EQ(FText::Format(FText::FromString(TEXT("{0}")), Arguments).ToString(), FString(TEXT("rig.fbx")));
}
