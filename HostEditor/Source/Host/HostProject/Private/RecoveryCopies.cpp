// Recovery copies: an asset's unsaved state kept in Saved/Recovery when the editor is stopped with
// changes, in the asset file's own form. The first line (a comment to the reader) says when and why it
// was kept and which bytes the asset file held then, so that restoring it over a file changed since is
// known for the change it is.
#include "AssetFile.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "HostProject.h"
#include "ProjectFiles.h"
#include "UObject/Package.h"

#include <cinttypes>
#include <cstdio>

using namespace ProjectFiles;

namespace
{
	const TCHAR* const CopyHeader = TEXT("; Recovery copy of ");
	const TCHAR* const DiskMark = TEXT("; the asset file then: ");

	FString DescribeHash(const uint64* Hash)
	{
		return Hash ? FString::Printf(TEXT("%016llx"), (unsigned long long)*Hash) : FString(TEXT("none"));
	}
}

FString FHostProject::GetRecoveryDirectory() const
{
	return Directory / TEXT("Saved/Recovery");
}

TArray<FString> FHostProject::KeepRecoveryCopies(const FString& Why, TArray<FString>& OutErrors)
{
	TArray<FString> Kept;
	for (UObject* Asset : GetAssets())
	{
		const FString PackageName = Asset->GetOutermost()->GetName();
		if (!Asset->GetOutermost()->IsDirty())
		{
			continue;
		}
		const FString Filename = GetRecoveryDirectory() / PackageName.Mid(FCString::Strlen(GamePrefix)) + AssetFile::GetExtension();
		const FString Text = FString::Printf(TEXT("%s%s, %s%s\n"), CopyHeader, *PackageName, *Why, *(FString(DiskMark) + DescribeHash(KnownFileHashes.Find(GetFilenameForPackage(PackageName))))) + ExportAssetText(*Asset);
		const FTCHARToUTF8 Utf8(*Text);
		FString Reason;
		if (Writer->WriteFileAtomically(Filename, std::string(Utf8.Get(), Utf8.Length()), Reason))
		{
			Kept.Add(PackageName);
		}
		else
		{
			OutErrors.Add(FString::Printf(TEXT("%s: no recovery copy of %s: %s"), *Filename, *PackageName, *Reason));
		}
	}
	return Kept;
}

TArray<FRecoveryCopy> FHostProject::GetRecoveryCopies() const
{
	TArray<FRecoveryCopy> Copies;
	const std::filesystem::path Root = ToPath(GetRecoveryDirectory());
	std::error_code Error;
	for (std::filesystem::recursive_directory_iterator It(Root, Error), End; !Error && It != End; It.increment(Error))
	{
		std::error_code EntryError;
		const std::filesystem::path& Path = It->path();
		if (!It->is_regular_file(EntryError) || IsSaveTemporary(Path.filename().string()) || Path.extension() != TCHAR_TO_UTF8(AssetFile::GetExtension()))
		{
			continue;
		}
		FRecoveryCopy Copy;
		Copy.Filename = FromPath(Path);
		const std::string Relative = Path.lexically_relative(Root).replace_extension().string();
		Copy.PackageName = GamePrefix + FString(UTF8_TO_TCHAR(Relative.c_str()));
		FString Reason;
		if (!IsValidPackageName(Copy.PackageName, Reason))
		{
			continue;
		}
		std::string Bytes;
		if (ReadFile(Path, Bytes, Reason))
		{
			const FString FirstLine(UTF8_TO_TCHAR(Bytes.substr(0, Bytes.find('\n')).c_str()));
			Copy.Description = FirstLine.StartsWith(CopyHeader, ESearchCase::CaseSensitive) ? FirstLine.Mid(2) : FString();
		}
		Copies.Add(Copy);
	}
	Copies.Sort([](const FRecoveryCopy& A, const FRecoveryCopy& B)
		{ return A.PackageName < B.PackageName; });
	return Copies;
}

TArray<FString> FHostProject::RestoreRecoveryCopies(TArray<FString>& OutErrors)
{
	TArray<FString> Restored;
	for (const FRecoveryCopy& Copy : GetRecoveryCopies())
	{
		const auto Fail = [&OutErrors, &Copy](const FString& Reason)
		{
			OutErrors.Add(FString::Printf(TEXT("%s: %s not restored: %s; the copy is kept"), *Copy.Filename, *Copy.PackageName, *Reason));
		};
		std::string Bytes;
		FString Reason;
		FAssetFileContents Contents;
		if (!ReadFile(ToPath(Copy.Filename), Bytes, Reason) || !IsValidUtf8(Bytes) || !AssetFile::Parse(FString(UTF8_TO_TCHAR(Bytes.c_str())), Contents, Reason))
		{
			Fail(Reason.IsEmpty() ? FString(TEXT("the copy is not UTF-8 text")) : Reason);
			continue;
		}
		const FString Filename = GetFilenameForPackage(Copy.PackageName);
		if (!Copy.PackageName.EndsWith(TEXT("/") + Contents.ObjectName, ESearchCase::CaseSensitive))
		{
			Fail(FString::Printf(TEXT("the copy holds an object named \"%s\", not the asset"), *Contents.ObjectName));
			continue;
		}
		if (UnreadableFiles.Contains(Filename))
		{
			Fail(TEXT("the asset's own file could not be read, and is left as it is"));
			continue;
		}
		// The copy takes the loaded asset's place, as a file read again does.
		UObject* Asset = nullptr;
		const auto MakeAsset = [this, &Contents, &Reason, &Asset](UPackage* Package)
		{
			Asset = InstantiateContents(Contents, Package, Reason);
			return Asset;
		};
		UObject* Old = FindAsset(Copy.PackageName);
		if (Old ? !ReplaceLoadedAsset(Old, MakeAsset) : MakeAsset(CreatePackage(*Copy.PackageName)) == nullptr)
		{
			Fail(Reason);
			continue;
		}
		UPackage* Package = Asset->GetOutermost();
		Asset->ConditionalPostLoad();
		FAssetRegistryModule::AssetCreated(Asset);
		Package->SetDirtyFlag(true);
		// A file changed since the copy was kept keeps the editor from writing over it unasked.
		const FString Header(UTF8_TO_TCHAR(Bytes.substr(0, Bytes.find('\n')).c_str()));
		const int32 Mark = Header.Find(DiskMark, ESearchCase::CaseSensitive);
		const FString DiskThen = Mark == INDEX_NONE ? FString() : Header.Mid(Mark + FCString::Strlen(DiskMark));
		if (DiskThen != DescribeHash(KnownFileHashes.Find(Filename)))
		{
			// A hash no file will have: the file reads as changed on disk, and a save asks first.
			KnownFileHashes.Add(Filename, 0);
		}
		std::error_code Error;
		std::filesystem::remove(ToPath(Copy.Filename), Error);
		Restored.Add(Copy.PackageName);
	}
	return Restored;
}

void FHostProject::DiscardRecoveryCopies(const TArray<FString>* OnlyPackages)
{
	for (const FRecoveryCopy& Copy : GetRecoveryCopies())
	{
		if (OnlyPackages == nullptr || OnlyPackages->Contains(Copy.PackageName))
		{
			std::error_code Error;
			std::filesystem::remove(ToPath(Copy.Filename), Error);
		}
	}
}
