/*
 * Writes an upload piece by piece into one open file and imports it after the last piece. A piece
 * at offset 0 drops any unfinished upload and opens a new file. Each later piece must carry the
 * same safe name and start at the byte count received so far. Every refusal goes through Abandon,
 * which closes and deletes the partial file. After the last piece is written and closed, the state
 * is cleared before Settings.Import runs, so the file stays whether or not the import succeeds.
 */
#include "WebUpload.h"

#include <filesystem>
#include <system_error>

namespace
{
	// Maps the standard base64 alphabet and returns -1 for anything else, '=' included, so padding
	// is left to the caller.
	int Base64Value(unsigned char Character)
	{
		if (Character >= 'A' && Character <= 'Z')
		{
			return Character - 'A';
		}
		if (Character >= 'a' && Character <= 'z')
		{
			return Character - 'a' + 26;
		}
		if (Character >= '0' && Character <= '9')
		{
			return Character - '0' + 52;
		}
		return Character == '+' ? 62 : Character == '/' ? 63
														: -1;
	}
}

FWebUpload::~FWebUpload()
{
	if (File != nullptr)
	{
		std::fclose(File);
	}
}

FString FWebUpload::MakeSafeFileName(const FString& Name)
{
	int32 Slash = INDEX_NONE;
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		// The last '/' or '\' decides where the name starts. With neither, Slash stays INDEX_NONE
		// (-1) and Mid(0) keeps the whole name.
		Slash = Name[Index] == TEXT('/') || Name[Index] == TEXT('\\') ? Index : Slash;
	}
	FString Safe;
	// The 100-character cap applies before characters are replaced; for example, "models/a b.fbx"
	// becomes "a_b.fbx".
	for (const TCHAR Character : Name.Mid(Slash + 1).Left(100))
	{
		const bool bKept = (Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z')) || (Character >= TEXT('0') && Character <= TEXT('9')) || Character == TEXT('.') || Character == TEXT('_') || Character == TEXT('-');
		Safe += bKept ? Character : TEXT('_');
	}
	// "..", ".hidden": no name that means a folder or hides itself.
	while (Safe.StartsWith(TEXT(".")))
	{
		Safe = Safe.Mid(1);
	}
	// A name of only dots, such as "..", ends up empty and becomes "upload".
	return Safe.IsEmpty() ? FString(TEXT("upload")) : Safe;
}

bool FWebUpload::DecodeBase64(const std::string& Text, std::string& OutBytes)
{
	OutBytes.clear();
	// This is only a capacity hint: four characters give three bytes.
	OutBytes.reserve(Text.size() / 4 * 3);
	uint32 Bits = 0;
	int32 NumBits = 0;
	size_t Index = 0;
	for (; Index < Text.size() && Text[Index] != '='; ++Index)
	{
		const int Value = Base64Value(static_cast<unsigned char>(Text[Index]));
		if (Value < 0)
		{
			return false;
		}
		// Bits only grows. The shift pushes old bits off the top, and only the eight bits just
		// above NumBits are read.
		Bits = (Bits << 6) | uint32(Value);
		NumBits += 6;
		if (NumBits >= 8)
		{
			NumBits -= 8;
			OutBytes.push_back(char((Bits >> NumBits) & 0xFF));
		}
	}
	// Padding only at the end, at most two, and only where a group was short.
	const size_t Padding = Text.size() - Index;
	// For example, "QQ==" passes; "QQ=" fails because its length is not a multiple of four; "QQ=A"
	// fails because a character follows the padding.
	if (Padding > 2 || Text.find_first_not_of('=', Index) != std::string::npos || (Padding > 0 && (Text.size() % 4) != 0))
	{
		return false;
	}
	// Six or more leftover bits mean a lone character ended a group, which encodes no whole byte.
	// So "Q" alone fails, while "QQ" gives one byte with four bits to spare.
	return NumBits < 6;
}

void FWebUpload::Abandon()
{
	if (File != nullptr)
	{
		std::fclose(File);
		File = nullptr;
	}
	// The file is removed only while an upload is in progress. After a finished upload CurrentPath
	// is empty, so the file stays.
	if (!CurrentPath.IsEmpty())
	{
		std::error_code Ignored;
		std::filesystem::remove(std::filesystem::path(TCHAR_TO_UTF8(*CurrentPath)), Ignored);
	}
	CurrentName.Reset();
	CurrentPath.Reset();
	Received = 0;
}

FWebUploadResult FWebUpload::Receive(const FString& Name, uint64 Offset, const std::string& Base64Data, bool bLast)
{
	FWebUploadResult Result;
	auto Refuse = [this, &Result](int Status, const FString& Error)
	{
		Abandon();
		Result.Status = Status;
		Result.Error = Error;
		return Result;
	};
	// Refusing here also drops any upload in progress.
	if (Settings.Directory.IsEmpty() || !Settings.Import)
	{
		return Refuse(409, TEXT("This editor takes no uploaded files; type the file's path in the Content Browser's import box."));
	}
	const FString SafeName = MakeSafeFileName(Name);
	if (Offset == 0)
	{
		Abandon();
		std::error_code Error;
		// A failure to create the folder is ignored here and shows up as the fopen failure below.
		std::filesystem::create_directories(std::filesystem::path(TCHAR_TO_UTF8(*Settings.Directory)), Error);
		CurrentName = SafeName;
		CurrentPath = Settings.Directory / SafeName;
		File = std::fopen(TCHAR_TO_UTF8(*CurrentPath), "wb");
		if (File == nullptr)
		{
			return Refuse(500, FString::Printf(TEXT("%s cannot be written; nothing was imported."), *CurrentPath));
		}
	}
	else if (File == nullptr || SafeName != CurrentName || Offset != Received)
	{
		// A later piece is refused if no file is open, the name differs, or it leaves a gap or
		// overlap. For example, after 4096 bytes only an Offset of 4096 is accepted.
		return Refuse(409, FString::Printf(TEXT("The upload of %s arrived out of order; nothing was imported. Choose the file again."), *SafeName));
	}
	std::string Bytes;
	if (!DecodeBase64(Base64Data, Bytes))
	{
		return Refuse(400, TEXT("\"data\" must be base64; nothing was imported."));
	}
	// The limit is checked before writing, so the file never exceeds MaxBytes. With 10 bytes of
	// room left, a 20-byte piece is refused and the partial file deleted.
	if (Received + Bytes.size() > uint64(Settings.MaxBytes))
	{
		return Refuse(413, FString::Printf(TEXT("%s is larger than the %lld MiB an upload may be; nothing was imported."), *SafeName, (long long)(Settings.MaxBytes / (1024 * 1024))));
	}
	if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), File) != Bytes.size())
	{
		return Refuse(500, FString::Printf(TEXT("%s cannot be written (is the disk full?); nothing was imported."), *CurrentPath));
	}
	Received += Bytes.size();
	if (!bLast)
	{
		return Result;
	}
	// fclose can still fail while flushing buffered data, so the write is only known good once it
	// returns 0.
	const bool bClosed = std::fclose(File) == 0;
	File = nullptr;
	if (!bClosed)
	{
		return Refuse(500, FString::Printf(TEXT("%s cannot be written (is the disk full?); nothing was imported."), *CurrentPath));
	}
	// The file stays: the imported asset names it as its source.
	const FString Path = CurrentPath;
	// Cleared before Import, so neither a failing import nor a later Abandon deletes the file.
	CurrentPath.Reset();
	CurrentName.Reset();
	Received = 0;
	FString ImportError;
	if (!Settings.Import(Path, ImportError))
	{
		// A failed import is answered 422 with the import's own message, and the file is kept.
		Result.Status = 422;
		Result.Error = ImportError;
		return Result;
	}
	Result.bImported = true;
	return Result;
}
