/*
 * Looks each bone up in the Names table, giving NAME_None when it has no entry, and counts how
 * often Initialize runs.
 */
#include "TableRemapAsset.h"

FName UTableRemapAsset::GetRemappedBoneName_Implementation(FName BoneName) const
{
	const FName* Name = Names.Find(BoneName);
	return Name ? *Name : NAME_None;
}

void UTableRemapAsset::Initialize()
{
	++NumInitializeCalls;
}
