/*
 * Turns each bone name from the file into an FName that a skeleton accepts. An empty name becomes
 * "Bone", a name is cut to fit NAME_SIZE, and a name already taken gets the lowest free "_N"
 * suffix. UsedNames starts out holding None, so a name that reads "None" is always suffixed.
 */
#include "BoneNameMaker.h"

FName FBoneNameMaker::MakeUnique(const std::string& Utf8Name, FString& OutExportName, FString& OutRenameReason)
{
	OutExportName = FString(FUTF8ToTCHAR(Utf8Name.data(), int32(Utf8Name.size())).Get());
	const FString Base = OutExportName.IsEmpty() ? FString(TEXT("Bone")) : OutExportName;
	FName Candidate(*Truncated(Base, 0));
	if (!UsedNames.Contains(Candidate))
	{
		UsedNames.Add(Candidate);
		OutRenameReason = DescribeRename(OutExportName, Candidate);
		return Candidate;
	}
	// A reference into the map, so the search keeps its place. With "Hips" taken, the first clash
	// takes "Hips_1" and leaves 1; the next clash tries "Hips_1", finds it taken and takes
	// "Hips_2".
	int32& Suffix = NextSuffix.FindOrAdd(Candidate);
	for (Suffix = FMath::Max(Suffix, 1);; ++Suffix)
	{
		const FString SuffixText = FString::Printf(TEXT("_%d"), Suffix);
		// Room for the suffix is reserved before cutting, so a long name still ends in its suffix.
		const FName Suffixed(*(Truncated(Base, SuffixText.Len()) + SuffixText));
		if (!UsedNames.Contains(Suffixed))
		{
			UsedNames.Add(Suffixed);
			// Candidate is None only when the file's name reads "None" in some letter case, since
			// empty names already became "Bone".
			OutRenameReason = Candidate.IsNone() ? FString(TEXT("\"None\" is the engine's name for no bone")) : DescribeRename(OutExportName, Candidate);
			if (OutRenameReason.IsEmpty())
			{
				// An empty reason means the name itself was kept whole, so the clash alone
				// explains the suffix.
				OutRenameReason = TEXT("another bone has that name (bone names ignore letter case)");
			}
			return Suffixed;
		}
	}
}

FString FBoneNameMaker::DescribeRename(const FString& NameInFile, const FName& Name)
{
	if (NameInFile.IsEmpty())
	{
		return TEXT("the bone has no name in the file");
	}
	if (NameInFile.Len() >= NAME_SIZE)
	{
		return FString::Printf(TEXT("a bone name has at most %d characters"), NAME_SIZE - 1);
	}
	// After the empty and length checks, the texts differ only when the FName was built from a
	// string that stops at an embedded null.
	if (!Name.ToString().Equals(NameInFile, ESearchCase::CaseSensitive))
	{
		return TEXT("a bone name cannot hold a null character");
	}
	return FString();
}

FString FBoneNameMaker::Truncated(const FString& Name, int32 Reserved)
{
	int32 Length = FMath::Min(Name.Len(), NAME_SIZE - 1 - Reserved);
	// Never split a surrogate pair.
	if (Length > 0 && Length < Name.Len() && Name[Length - 1] >= 0xD800 && Name[Length - 1] <= 0xDBFF)
	{
		// Dropping a lone high surrogate leaves one character fewer than allowed but keeps the
		// UTF-16 valid.
		--Length;
	}
	return Name.Left(Length);
}
