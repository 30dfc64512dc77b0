/*
 * Tests the connection settings struct and its text form. ToString writes the engine's struct
 * text: a quoted, escaped address, then the flag, then the port. FromString builds settings from
 * text, starting from the defaults. InitFromString reads over an existing record and returns
 * whether the text was one well-formed field list. The cases pin the exact written text, the port
 * rules, round trips of awkward and random addresses, how much of foreign text is kept, and which
 * escapes are accepted. ExpectRoundTrip and Printable are shared by the address tests.
 */
#include "CoreMinimal.h"
#include "VexorLiveLinkConnectionSettings.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
	// Special characters are escaped before the text is cut to 200 characters, so even the
	// 10000-character addresses give a short failure message that stays on one line.
	std::string Printable(const FString& Text)
	{
		return TCHAR_TO_UTF8(*Text.ReplaceCharWithEscapedChar().Left(200));
	}

	// Writes the settings, then reads them back with FromString. The address must match case for
	// case, so a change of letter case counts as a failure. A wrong flag reports the whole
	// connection string, because the flag alone does not show what went wrong.
	void ExpectRoundTrip(const FString& Address, bool bIsZUp)
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = Address;
		Settings.bIsZUp = bIsZUp;
		const FString ConnectionString = Settings.ToString();
		const FVexorLiveLinkConnectionSettings Back = FVexorLiveLinkConnectionSettings::FromString(ConnectionString);
		EXPECT_TRUE(Back.ServerAddress.Equals(Address, ESearchCase::CaseSensitive)) << Printable(Address) << " came back as " << Printable(Back.ServerAddress);
		EXPECT_EQ(Back.bIsZUp, bIsZUp) << Printable(ConnectionString);
	}
}

// The later tests compare against these defaults: the loopback address, Y-up (the flag is false),
// and port 7010.
TEST(ConnectionSettingsTests, Defaults)
{
	const FVexorLiveLinkConnectionSettings Settings;
	EXPECT_TRUE(Settings.ServerAddress.Equals(TEXT("127.0.0.1")));
	EXPECT_FALSE(Settings.bIsZUp);
	EXPECT_EQ(Settings.Port, 7010);
}

TEST(ConnectionSettingsTests, EngineStructText)
{
	FVexorLiveLinkConnectionSettings Settings;
	Settings.ServerAddress = TEXT("192.168.1.20");
	Settings.bIsZUp = true;
	EXPECT_TRUE(Settings.ToString().Equals(TEXT("(ServerAddress=\"192.168.1.20\",bIsZUp=True,Port=7010)"), ESearchCase::CaseSensitive)) << Printable(Settings.ToString());
	Settings.ServerAddress = TEXT("say \"hi\"\\");
	Settings.bIsZUp = false;
	EXPECT_TRUE(Settings.ToString().Equals(TEXT("(ServerAddress=\"say \\\"hi\\\"\\\\\",bIsZUp=False,Port=7010)"), ESearchCase::CaseSensitive)) << Printable(Settings.ToString());
}

// A port is taken only when it is plain decimal digits in 1..65535. Zero, values over 65535, a
// sign, a suffix, hex, quotes, a repeated Port field or an unclosed list all keep the current
// value. The key itself is matched without regard to case, so port=9000 still gives 9000. Text
// without a Port field keeps 7010.
TEST(ConnectionSettingsTests, PortReadsOnlyAsAPortAndElseKeepsItsValue)
{
	const struct
	{
		const TCHAR* Text;
		int32 Port;
	} Cases[] = {
		// Strings saved before the port existed.
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True)"), 7010 },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True,Port=7011)"), 7011 },
		{ TEXT("(Port=1)"), 1 },
		{ TEXT("(Port=65535)"), 65535 },
		{ TEXT("(port=9000)"), 9000 },
		{ TEXT("(Port=0)"), 7010 },
		{ TEXT("(Port=65536)"), 7010 },
		{ TEXT("(Port=100000)"), 7010 },
		{ TEXT("(Port=-1)"), 7010 },
		{ TEXT("(Port=+80)"), 7010 },
		{ TEXT("(Port=80x)"), 7010 },
		{ TEXT("(Port=0x50)"), 7010 },
		{ TEXT("(Port=\"8000\")"), 7010 },
		{ TEXT("(Port=8000,Port=8001)"), 7010 },
		{ TEXT("(Port=8000"), 7010 },
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(FVexorLiveLinkConnectionSettings::FromString(Case.Text).Port, Case.Port) << Printable(Case.Text);
	}

	// "(Port=0)" is a well-formed list, so InitFromString returns true. The out-of-range port is
	// skipped and leaves the record's 9100, not the 7010 default.
	FVexorLiveLinkConnectionSettings Record;
	Record.Port = 9100;
	EXPECT_TRUE(Record.InitFromString(TEXT("(Port=0)")));
	EXPECT_EQ(Record.Port, 9100) << "a port out of range keeps the record's";
	// Written ports at both ends of the range, and in between, must read back unchanged.
	for (const int32 Port : { 1, 80, 7010, 65535 })
	{
		FVexorLiveLinkConnectionSettings Settings;
		Settings.Port = Port;
		EXPECT_EQ(FVexorLiveLinkConnectionSettings::FromString(Settings.ToString()).Port, Port);
	}
}

// Each address is tried with both flag values. The cases cover the following: the empty string,
// lone or escaped quotes and backslashes, the delimiters of the field list, text that mimics a
// field or closes the string early to slip in bIsZUp=True, control characters, surrounding blanks
// (which must not be trimmed), characters outside ASCII (one of them takes two UTF-16 units), and
// 10000-unit strings.
TEST(ConnectionSettingsTests, EveryAddressTextRoundTrips)
{
	const FString Addresses[] = {
		FString(),
		FString(TEXT("192.168.1.20")),
		FString(TEXT("\"")),
		FString(TEXT("\"\"quoted\"")),
		FString(TEXT("\\")),
		FString(TEXT("back\\slash\\")),
		FString(TEXT("\\\"")),
		FString(TEXT("\\n is not a newline")),
		FString(TEXT("a,b,,c")),
		FString(TEXT("(10.0.0.1)")),
		FString(TEXT(")(")),
		FString(TEXT("a=b")),
		FString(TEXT("=")),
		FString(TEXT("bIsZUp=True")),
		FString(TEXT("10.0.0.1\",bIsZUp=True,X=\"")),
		FString(TEXT("x\",bIsZUp=True)")),
		FString(TEXT("line\nbreak\r\n")),
		FString(TEXT("\ttab\t")),
		FString(TEXT("  blanks around  ")),
		FString(TEXT("it's")),
		FString(TEXT("Knöchel-骨-сервер-\U0001F9B4")),
		FString::ChrN(10000, TEXT('9')),
		FString::ChrN(10000, TEXT('"')),
	};
	for (const FString& Address : Addresses)
	{
		for (const bool bIsZUp : { false, true })
		{
			ExpectRoundTrip(Address, bIsZUp);
		}
	}
}

TEST(ConnectionSettingsTests, RandomAddressesRoundTrip)
{
	// Mostly the characters the text form treats specially, with any other UTF-16 unit now and then.
	const FString Alphabet(TEXT("\"\\,()= \t\n\r'aZ9.:_äß骨"));
	// A fixed seed makes every run produce the same addresses, so a failure can be reproduced.
	std::mt19937 Random(20240611);
	std::uniform_int_distribution<int> Length(0, 80);
	// The range runs from 0 up to and including Alphabet.Len(). With 20 characters in the
	// alphabet, that gives 21 outcomes, and the extra one draws a random UTF-16 unit anywhere in
	// 0..0xFFFF, including lone surrogate halves.
	std::uniform_int_distribution<int> Pick(0, Alphabet.Len());
	std::uniform_int_distribution<int> Unit(0, 0xFFFF);
	for (int32 Iteration = 0; Iteration < 3000; ++Iteration)
	{
		FString Address;
		for (int32 Count = Length(Random); Count > 0; --Count)
		{
			const int Index = Pick(Random);
			Address.AppendChar(Index < Alphabet.Len() ? Alphabet[Index] : TCHAR(Unit(Random)));
		}
		// Odd iterations test Z-up and even ones test Y-up, so both flag values are covered.
		ExpectRoundTrip(Address, Iteration % 2 == 1);
		// Stops after the first failing address, so that one fault does not log thousands of
		// failures.
		if (HasFailure())
		{
			break;
		}
	}
}

// When the text is not exactly one well-formed parenthesized field list, nothing is read. Examples
// are a missing or extra parenthesis, trailing text, a trailing comma, an empty value, a name that
// starts with a digit, a missing '=' or comma, a nested value, or the unknown escape \q. Inside a
// well-formed list, field order, blanks and the case of names and of True/False do not matter. An
// unquoted address is accepted, and unknown fields are skipped, even one with a quoted comma. A
// field given twice is dropped entirely. A flag other than True or False keeps its default.
TEST(ConnectionSettingsTests, ForeignTextKeepsWhatItCanRead)
{
	const FVexorLiveLinkConnectionSettings Defaults;
	const struct
	{
		const TCHAR* Text;
		const TCHAR* Address;
		bool bIsZUp;
	} Cases[] = {
		// Not one well-formed field list: every field keeps its default.
		{ TEXT(""), nullptr, false },
		{ TEXT("   "), nullptr, false },
		{ TEXT("garbage"), nullptr, false },
		{ TEXT("192.168.1.20"), nullptr, false },
		{ TEXT("ServerAddress=\"10.0.0.1\",bIsZUp=True"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZ"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1,bIsZUp=True)"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\\"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True) and more"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True))"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",)"), nullptr, false },
		{ TEXT("(,)"), nullptr, false },
		{ TEXT("(ServerAddress=,bIsZUp=True)"), nullptr, false },
		{ TEXT("(=\"10.0.0.1\")"), nullptr, false },
		{ TEXT("(9Address=\"10.0.0.1\",bIsZUp=True)"), nullptr, false },
		{ TEXT("(ServerAddress \"10.0.0.1\",bIsZUp=True)"), nullptr, false },
		{ TEXT("(ServerAddress=\"10.0.0.1\" bIsZUp=True)"), nullptr, false },
		{ TEXT("(ServerAddress=(10,0,0,1),bIsZUp=True)"), nullptr, false },
		{ TEXT("(ServerAddress=\"bad\\qescape\",bIsZUp=True)"), nullptr, false },
		// One well-formed field list: each field that reads unambiguously is kept.
		{ TEXT("()"), nullptr, false },
		{ TEXT("(bIsZUp=True,ServerAddress=\"10.0.0.1\")"), TEXT("10.0.0.1"), true },
		{ TEXT(" \t( ServerAddress = \"10.0.0.1\" ,\n bIsZUp = True )  "), TEXT("10.0.0.1"), true },
		{ TEXT("(serveraddress=\"10.0.0.1\",BISZUP=true)"), TEXT("10.0.0.1"), true },
		{ TEXT("(ServerAddress=10.0.0.1,bIsZUp=False)"), TEXT("10.0.0.1"), false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",Port=7000,Name=\"x,y\",bIsZUp=True)"), TEXT("10.0.0.1"), true },
		{ TEXT("(ServerAddress=\"10.0.0.1\")"), TEXT("10.0.0.1"), false },
		{ TEXT("(bIsZUp=True)"), nullptr, true },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=Maybe)"), TEXT("10.0.0.1"), false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=1)"), TEXT("10.0.0.1"), false },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=\"True\")"), TEXT("10.0.0.1"), false },
		{ TEXT("(ServerAddress=\"a\",ServerAddress=\"b\",bIsZUp=True)"), nullptr, true },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=True,bIsZUp=True)"), TEXT("10.0.0.1"), false },
		{ TEXT("(ServerAddress=\"bIsZUp=True\")"), TEXT("bIsZUp=True"), false },
	};
	for (const auto& Case : Cases)
	{
		const FVexorLiveLinkConnectionSettings Settings = FVexorLiveLinkConnectionSettings::FromString(Case.Text);
		// A null Address in a case means the default address is expected.
		const FString Expected = Case.Address ? FString(Case.Address) : Defaults.ServerAddress;
		EXPECT_TRUE(Settings.ServerAddress.Equals(Expected, ESearchCase::CaseSensitive)) << Printable(Case.Text) << " gave " << Printable(Settings.ServerAddress);
		EXPECT_EQ(Settings.bIsZUp, Case.bIsZUp) << Printable(Case.Text);
	}
}

// The return value only says whether the text formed a well-formed list. "()", or a list whose
// every field is duplicated or unreadable, still returns true and changes nothing. Unreadable text
// returns false and leaves the whole record as it was.
TEST(ConnectionSettingsTests, ReadingOverARecordKeepsWhatTheTextLeavesOut)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bRead;
		const TCHAR* Address;
		bool bIsZUp;
	};
	// Read over the record 198.51.100.7, Z-up.
	const FCase Cases[] = {
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=False)"), true, TEXT("10.0.0.1"), false },
		{ TEXT("(bIsZUp=False)"), true, TEXT("198.51.100.7"), false },
		{ TEXT("(ServerAddress=\"10.0.0.1\")"), true, TEXT("10.0.0.1"), true },
		{ TEXT("()"), true, TEXT("198.51.100.7"), true },
		{ TEXT("(ServerAddress=\"a\",ServerAddress=\"b\",bIsZUp=Maybe)"), true, TEXT("198.51.100.7"), true },
		{ TEXT(""), false, TEXT("198.51.100.7"), true },
		{ TEXT("10.0.0.1"), false, TEXT("198.51.100.7"), true },
		{ TEXT("(ServerAddress=\"10.0.0.1\",bIsZUp=False"), false, TEXT("198.51.100.7"), true },
	};
	for (const FCase& Case : Cases)
	{
		// Each case gets a fresh record, so fields read in one case cannot carry over into the
		// next.
		FVexorLiveLinkConnectionSettings Settings;
		Settings.ServerAddress = TEXT("198.51.100.7");
		Settings.bIsZUp = true;
		EXPECT_EQ(Settings.InitFromString(Case.Text), Case.bRead) << Printable(Case.Text);
		EXPECT_TRUE(Settings.ServerAddress.Equals(Case.Address, ESearchCase::CaseSensitive)) << Printable(Case.Text) << " gave " << Printable(Settings.ServerAddress);
		EXPECT_EQ(Settings.bIsZUp, Case.bIsZUp) << Printable(Case.Text);
	}
}

TEST(ConnectionSettingsTests, OnlyTheEscapesItWritesAreRead)
{
	// Written: the engine's escapes, and a null by its octal code.
	FVexorLiveLinkConnectionSettings Settings;
	// The null unit is appended with ChrN, because a literal would end the string at the null.
	Settings.ServerAddress = FString(TEXT("it's\t")) + FString::ChrN(1, TCHAR(0)) + TEXT("1");
	// The writer uses the engine's escapes. An apostrophe becomes \', a tab becomes \t, and a null
	// becomes the three octal digits \000, so the address it's, tab, null, 1 is written as
	// it\'s\t\0001.
	EXPECT_TRUE(Settings.ToString().Equals(TEXT("(ServerAddress=\"it\\'s\\t\\0001\",bIsZUp=False,Port=7010)"), ESearchCase::CaseSensitive)) << Printable(Settings.ToString());

	const struct
	{
		const TCHAR* Text;
		const TCHAR* Address; // null: unreadable, the default is kept
	} Cases[] = {
		{ TEXT("(ServerAddress=\"a\\'b\\\"c\\\\d\\te\\nf\\rg\")"), TEXT("a'b\"c\\d\te\nf\rg") },
		{ TEXT("(ServerAddress=\"it's\")"), TEXT("it's") },
		{ TEXT("(ServerAddress=\"\\x41\")"), nullptr },
		{ TEXT("(ServerAddress=\"\\101\")"), nullptr },
		{ TEXT("(ServerAddress=\"\\0\")"), nullptr },
		{ TEXT("(ServerAddress=\"\\00\")"), nullptr },
		{ TEXT("(ServerAddress=\"\\u0041\")"), nullptr },
		{ TEXT("(ServerAddress=\"a\nb\")"), nullptr },
	};
	for (const auto& Case : Cases)
	{
		const FVexorLiveLinkConnectionSettings Read = FVexorLiveLinkConnectionSettings::FromString(Case.Text);
		const FString Expected = Case.Address ? FString(Case.Address) : FVexorLiveLinkConnectionSettings().ServerAddress;
		EXPECT_TRUE(Read.ServerAddress.Equals(Expected, ESearchCase::CaseSensitive)) << Printable(Case.Text) << " gave " << Printable(Read.ServerAddress);
	}
}
