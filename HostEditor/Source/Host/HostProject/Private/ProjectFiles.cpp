/*
 * Converts between engine strings and filesystem paths through UTF-8, reads whole files under a
 * size cap, checks strict UTF-8 and hashes bytes with a fixed FNV-1a so that hashes compare across
 * runs. ReadFileIfThere joins ReadFile and HashBytes to tell whether a regular file is there and
 * what it holds. IsSaveTemporary recognises the dot-prefixed temporary name a save leaves beside
 * an asset file.
 */
#include "ProjectFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace
{
	// No asset text comes near this; a larger file is not one of ours.
	constexpr std::uintmax_t MaxAssetFileBytes = 64u * 1024u * 1024u;
}

namespace ProjectFiles
{

	std::filesystem::path ToPath(const FString& Path)
	{
		return std::filesystem::path(TCHAR_TO_UTF8(*Path));
	}

	FString FromPath(const std::filesystem::path& Path)
	{
		return FString(UTF8_TO_TCHAR(Path.string().c_str()));
	}

	bool IsSaveTemporary(const std::string& Name)
	{
		const size_t Mark = Name.rfind(SaveTemporaryMark);
		// Mark > 1 needs at least one character between the leading dot and the mark, and the
		// length test needs exactly six characters after it: ".x.saving-abc123" has Mark 2 and
		// size 16 = 2 + 8 + 6.
		return Name[0] == '.' && Mark != std::string::npos && Mark > 1 && Name.size() == Mark + std::strlen(SaveTemporaryMark) + 6;
	}

	FString ErrnoText(int Error)
	{
		return FString(UTF8_TO_TCHAR(std::strerror(Error)));
	}

	bool IsValidUtf8(const std::string& Bytes)
	{
		size_t Index = 0;
		while (Index < Bytes.size())
		{
			const unsigned char Lead = static_cast<unsigned char>(Bytes[Index]);
			int32 Length = 0;
			uint32 CodePoint = 0;
			if (Lead < 0x80)
			{
				++Index;
				continue;
			}
			else if ((Lead & 0xE0) == 0xC0)
			{
				Length = 2;
				CodePoint = Lead & 0x1F;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				Length = 3;
				CodePoint = Lead & 0x0F;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				Length = 4;
				CodePoint = Lead & 0x07;
			}
			else
			{
				return false;
			}
			if (Index + Length > Bytes.size())
			{
				return false;
			}
			for (int32 Offset = 1; Offset < Length; ++Offset)
			{
				const unsigned char Next = static_cast<unsigned char>(Bytes[Index + Offset]);
				if ((Next & 0xC0) != 0x80)
				{
					return false;
				}
				CodePoint = (CodePoint << 6) | (Next & 0x3F);
			}
			// Indexed by Length, this rejects overlong forms: C0 80 decodes to 0, below 0x80.
			// Surrogates and values past U+10FFFF fail too.
			const uint32 Smallest[] = { 0, 0, 0x80, 0x800, 0x10000 };
			if (CodePoint < Smallest[Length] || CodePoint > 0x10FFFF || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF))
			{
				return false;
			}
			Index += Length;
		}
		return true;
	}

	bool ReadFile(const std::filesystem::path& Path, std::string& OutBytes, FString& OutReason)
	{
		std::error_code Error;
		// The size is checked before opening, so an oversized file is never read into memory.
		const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
		if (Error)
		{
			OutReason = FString(UTF8_TO_TCHAR(Error.message().c_str()));
			return false;
		}
		if (Size > MaxAssetFileBytes)
		{
			OutReason = FString::Printf(TEXT("the file is too large for an asset file (%llu bytes)"), static_cast<unsigned long long>(Size));
			return false;
		}
		std::ifstream Stream(Path, std::ios::binary);
		if (!Stream)
		{
			OutReason = ErrnoText(errno);
			return false;
		}
		std::ostringstream Contents;
		Contents << Stream.rdbuf();
		if (Stream.bad())
		{
			OutReason = TEXT("read error");
			return false;
		}
		OutBytes = Contents.str();
		return true;
	}

	uint64 HashBytes(const std::string& Bytes)
	{
		// FNV-1a: the same on every machine and run, as recovery copies keep it.
		uint64 Hash = 14695981039346656037ull;
		for (const char Byte : Bytes)
		{
			// Each byte is XORed in, then multiplied by the FNV prime; empty input returns the
			// offset basis.
			Hash = (Hash ^ uint8(Byte)) * 1099511628211ull;
		}
		return Hash;
	}

	bool ReadFileIfThere(const std::filesystem::path& Path, bool& bOutExists, uint64& OutHash)
	{
		std::error_code Error;
		bOutExists = std::filesystem::is_regular_file(Path, Error);
		if (!bOutExists)
		{
			// True only when nothing at all is there; symlink_status counts a dangling link or a
			// folder as something, which gives false. OutHash is left untouched.
			return !std::filesystem::exists(std::filesystem::symlink_status(Path, Error));
		}
		std::string Bytes;
		FString Reason;
		// The reason is dropped; callers learn only that reading failed.
		if (!ReadFile(Path, Bytes, Reason))
		{
			return false;
		}
		OutHash = HashBytes(Bytes);
		return true;
	}
}
