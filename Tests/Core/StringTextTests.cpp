#include "CoreMinimal.h"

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
