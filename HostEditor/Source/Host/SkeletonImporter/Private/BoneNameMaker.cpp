#include "BoneNameMaker.h"

FName FBoneNameMaker::MakeUnique(const std::string& Utf8Name, FString& OutExportName)
{
	OutExportName = FString(FUTF8ToTCHAR(Utf8Name.data(), int32(Utf8Name.size())).Get());
	const FString Base = OutExportName.IsEmpty() ? FString(TEXT("Bone")) : OutExportName;
	FName Candidate(*Truncated(Base, 0));
	if (!UsedNames.Contains(Candidate))
	{
		UsedNames.Add(Candidate);
		return Candidate;
	}
	int32& Suffix = NextSuffix.FindOrAdd(Candidate);
	for (Suffix = FMath::Max(Suffix, 1);; ++Suffix)
	{
		const FString SuffixText = FString::Printf(TEXT("_%d"), Suffix);
		Candidate = FName(*(Truncated(Base, SuffixText.Len()) + SuffixText));
		if (!UsedNames.Contains(Candidate))
		{
			UsedNames.Add(Candidate);
			return Candidate;
		}
	}
}

FString FBoneNameMaker::Truncated(const FString& Name, int32 Reserved)
{
	int32 Length = FMath::Min(Name.Len(), NAME_SIZE - 1 - Reserved);
	// Never split a surrogate pair.
	if (Length > 0 && Length < Name.Len() && Name[Length - 1] >= 0xD800 && Name[Length - 1] <= 0xDBFF)
	{
		--Length;
	}
	return Name.Left(Length);
}
