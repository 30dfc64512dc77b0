// A model file chosen in the page reaches the editor's import in pieces: whole, under a name that stays
// in the uploads folder, refused with a reason (and nothing left behind) when too large, out of order
// or not base64, and an import that fails says why.
#include "WebServerTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using nlohmann::json;
namespace fs = std::filesystem;

namespace
{
	// Encodes each 3 bytes as 4 characters and pads missing bytes with '='. The one byte "x" gives
	// "eA==".
	std::string Base64(const std::string& Bytes)
	{
		static const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
		std::string Text;
		for (size_t Index = 0; Index < Bytes.size(); Index += 3)
		{
			// Casting to uint8 first keeps bytes above 127 from sign-extending into the group's
			// high bits.
			const uint32 Group = (uint32(uint8(Bytes[Index])) << 16) | (Index + 1 < Bytes.size() ? uint32(uint8(Bytes[Index + 1])) << 8 : 0) | (Index + 2 < Bytes.size() ? uint32(uint8(Bytes[Index + 2])) : 0);
			Text += Alphabet[(Group >> 18) & 63];
			Text += Alphabet[(Group >> 12) & 63];
			Text += Index + 1 < Bytes.size() ? Alphabet[(Group >> 6) & 63] : '=';
			Text += Index + 2 < Bytes.size() ? Alphabet[Group & 63] : '=';
		}
		return Text;
	}

	std::string ReadFile(const fs::path& Path)
	{
		// Reads in binary mode, so the bytes compare exactly with what was sent.
		std::ifstream In(Path, std::ios::binary);
		std::stringstream Text;
		Text << In.rdbuf();
		return Text.str();
	}
}

class FUploadTest : public FWebServerTest
{
protected:
	void SetUp() override
	{
		FWebServerTest::SetUp();
		char Template[] = "/tmp/UploadTest-XXXXXX";
		Directory = mkdtemp(Template);
	}

	void TearDown() override
	{
		// The fixture's own teardown runs before the temporary folder is removed.
		FWebServerTest::TearDown();
		fs::remove_all(Directory);
	}

	void Start(int64 MaxBytes = 1024 * 1024, bool bImportSucceeds = true)
	{
		FHostEditorWebServerSettings Settings;
		Settings.UploadDirectory = UTF8_TO_TCHAR(Directory.c_str());
		Settings.MaxUploadBytes = MaxBytes;
		// The callback records the path and reads the file as it is at import time. OutError is
		// filled every time, and the failing-import test expects that text in the answer.
		Settings.ImportUploadedFile = [this, bImportSucceeds](const FString& Filename, FString& OutError)
		{
			Imported.Add(Filename);
			ImportedBytes.push_back(ReadFile(TCHAR_TO_UTF8(*Filename)));
			OutError = TEXT("The file has no bones.");
			return bImportSucceeds;
		};
		StartServer(Settings);
	}

	FHttpAnswer Piece(const std::string& Name, uint64 Offset, const std::string& Bytes, bool bLast)
	{
		return PostAction({ { "action", "upload" }, { "name", Name }, { "offset", Offset }, { "data", Base64(Bytes) }, { "last", bLast } });
	}

	// Counts the entries in the uploads folder, or gives 0 if the folder is gone.
	size_t FilesLeft() const { return fs::exists(Directory) ? size_t(std::distance(fs::directory_iterator(Directory), fs::directory_iterator())) : 0; }

	std::string Directory;
	TArray<FString> Imported;
	std::vector<std::string> ImportedBytes;
};

TEST_F(FUploadTest, AFileInPiecesArrivesWholeAndIsImportedOnceItsLastPieceIsIn)
{
	Start();
	std::string Contents;
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		// char(Index * 7) wraps modulo 256, so the 3000 bytes cover values above 127 and check a
		// binary-exact transfer.
		Contents += char(Index * 7);
	}
	const int64 Before = GetState()["revision"].get<int64>();
	// The pieces cover bytes 0 to 999, 1000 to 1999 and 2000 to 2999, and each offset equals the
	// bytes already received.
	const FHttpAnswer First = Piece("walk.bvh", 0, Contents.substr(0, 1000), false);
	ASSERT_EQ(First.Status, 200) << First.Body;
	// A piece on its way changes nothing to show.
	EXPECT_EQ(First.Json()["revision"].get<int64>(), Before);
	ASSERT_EQ(Piece("walk.bvh", 1000, Contents.substr(1000, 1000), false).Status, 200);
	EXPECT_TRUE(Imported.IsEmpty());
	const FHttpAnswer Last = Piece("walk.bvh", 2000, Contents.substr(2000), true);
	ASSERT_EQ(Last.Status, 200) << Last.Body;
	// Only the last piece's answer carries windows, the state after the import.
	EXPECT_TRUE(Last.Json().contains("windows"));
	ASSERT_EQ(Imported.Num(), 1);
	EXPECT_EQ(fs::path(TCHAR_TO_UTF8(*Imported[0])), fs::path(Directory) / "walk.bvh");
	EXPECT_EQ(ImportedBytes[0], Contents);
	// The imported asset names its source: the file stays.
	EXPECT_TRUE(fs::exists(fs::path(Directory) / "walk.bvh"));
}

TEST_F(FUploadTest, AnUploadedFilesNameStaysInTheUploadsFolder)
{
	Start();
	// Path parts and leading dots are dropped, and unsafe characters become underscores. Names
	// that reduce to nothing become "upload". Example: "a b;rm -rf $HOME.fbx" turns its spaces,
	// ';' and '$' into '_' and keeps '-'.
	const std::pair<const char*, const char*> Cases[] = {
		{ "../../etc/passwd", "passwd" },
		{ "..\\..\\evil.fbx", "evil.fbx" },
		{ ".hidden.bvh", "hidden.bvh" },
		{ "..", "upload" },
		{ "a b;rm -rf $HOME.fbx", "a_b_rm_-rf__HOME.fbx" },
		{ "", "upload" },
		{ "\xE5\x90\x8D\xE5\x89\x8D.glb", "__.glb" },
	};
	for (const auto& Case : Cases)
	{
		// Imported is cleared for each case, so each case expects exactly one import.
		Imported.Empty();
		// A single one-byte piece with last set uploads and imports the file in one request.
		ASSERT_EQ(Piece(Case.first, 0, "x", true).Status, 200) << Case.first;
		ASSERT_EQ(Imported.Num(), 1) << Case.first;
		EXPECT_EQ(fs::path(TCHAR_TO_UTF8(*Imported[0])), fs::path(Directory) / Case.second) << Case.first;
	}
}

TEST_F(FUploadTest, RefusedUploadsSayWhyAndLeaveNoFileBehind)
{
	// With a 2500-byte limit, two 1000-byte pieces (2000 bytes) fit, but a third would make 3000
	// and must be refused with 413.
	Start(2500);
	struct FCase
	{
		const char* What;
		std::function<FHttpAnswer()> Send;
		int Status;
	};
	const std::string Kilobyte(1000, 'a');
	// The second piece claims offset 500 after 1000 bytes, or names b.bvh while a.bvh is in
	// progress. Each refusal must carry an error field and leave the folder empty.
	const FCase Cases[] = {
		{ "a piece out of order", [&]()
			{ Piece("a.bvh", 0, Kilobyte, false); return Piece("a.bvh", 500, Kilobyte, true); },
			409 },
		{ "a piece of another file", [&]()
			{ Piece("a.bvh", 0, Kilobyte, false); return Piece("b.bvh", 1000, Kilobyte, true); },
			409 },
		{ "larger than the limit", [&]()
			{ Piece("a.bvh", 0, Kilobyte, false); Piece("a.bvh", 1000, Kilobyte, false); return Piece("a.bvh", 2000, Kilobyte, true); },
			413 },
		{ "not base64", [&]()
			{ return PostAction({ { "action", "upload" }, { "name", "a.bvh" }, { "offset", 0 }, { "data", "not*base64" }, { "last", true } }); },
			400 },
		{ "no offset", [&]()
			{ return PostAction({ { "action", "upload" }, { "name", "a.bvh" }, { "data", "" }, { "last", true } }); },
			400 },
	};
	for (const FCase& Case : Cases)
	{
		const FHttpAnswer Answer = Case.Send();
		EXPECT_EQ(Answer.Status, Case.Status) << Case.What << ": " << Answer.Body;
		EXPECT_TRUE(Answer.Json().contains("error")) << Case.What;
		EXPECT_EQ(FilesLeft(), 0u) << Case.What;
	}
	EXPECT_TRUE(Imported.IsEmpty());
}

TEST_F(FUploadTest, AnImportThatFailsSaysWhy)
{
	// With the import set to fail, the answer is 422 and carries the callback's error text.
	Start(1024 * 1024, false);
	const FHttpAnswer Answer = Piece("empty.bvh", 0, "HIERARCHY", true);
	EXPECT_EQ(Answer.Status, 422);
	EXPECT_EQ(Answer.Json().value("error", std::string()), "The file has no bones.");
}

TEST_F(FUploadTest, AnEditorWithoutAnUploadsFolderRefusesUploads)
{
	// Without an UploadDirectory in the settings, any upload is refused with 409.
	StartServer();
	const FHttpAnswer Answer = Piece("walk.bvh", 0, "x", true);
	EXPECT_EQ(Answer.Status, 409);
	EXPECT_TRUE(Answer.Json().contains("error"));
}
