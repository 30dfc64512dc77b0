#include "Misc/Guid.h"

#include <random>

FGuid FGuid::NewGuid()
{
	// Seeded from the system once per thread, so identifiers differ between runs and threads.
	thread_local std::mt19937_64 Generator{ std::random_device{}() };
	FGuid Guid;
	do
	{
		const uint64 High = Generator();
		const uint64 Low = Generator();
		Guid = FGuid(uint32(High >> 32), uint32(High), uint32(Low >> 32), uint32(Low));
	} while (!Guid.IsValid());
	return Guid;
}

FString FGuid::ToString(EGuidFormats::Type Format) const
{
	if (Format == EGuidFormats::Type::DigitsWithHyphens)
	{
		return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	}
	return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
}
