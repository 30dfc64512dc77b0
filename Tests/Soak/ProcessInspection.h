// The process as the soak tests watch it: resident memory and the libraries mapped into it.
#pragma once

#include "CoreMinimal.h"

#include <cstdio>
#include <link.h>
#include <unistd.h>

namespace Soak
{
	const FName EditorModuleName(TEXT("VexorLiveLinkEditor"));
	const TCHAR* const EditorModuleLibrary = TEXT("libHostEditor-VexorLiveLinkEditor.so");

	/** AddressSanitizer keeps freed memory in quarantine and maps shadow memory: resident size says nothing there. */
#if defined(__SANITIZE_ADDRESS__)
	constexpr bool bResidentSizeIsMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
	constexpr bool bResidentSizeIsMeaningful = false;
#else
	constexpr bool bResidentSizeIsMeaningful = true;
#endif
#else
	constexpr bool bResidentSizeIsMeaningful = true;
#endif

	/** Resident memory of the process, from /proc/self/statm. */
	inline int64 GetResidentBytes()
	{
		long long TotalPages = 0;
		long long ResidentPages = 0;
		FILE* Statm = fopen("/proc/self/statm", "r");
		if (!Statm)
		{
			return 0;
		}
		const int Read = fscanf(Statm, "%lld %lld", &TotalPages, &ResidentPages);
		fclose(Statm);
		return Read == 2 ? int64(ResidentPages) * sysconf(_SC_PAGESIZE) : 0;
	}

	/** Whether a library of that file name is mapped into the process. */
	inline bool IsLibraryMapped(const TCHAR* FileName)
	{
		struct FSearch
		{
			FString Wanted;
			bool bFound;
		} Search{ FString(TEXT("/")) + FileName, false };
		dl_iterate_phdr(
			[](dl_phdr_info* Info, size_t, void* Data)
			{
				FSearch& Found = *static_cast<FSearch*>(Data);
				if (Info->dlpi_name && FString(UTF8_TO_TCHAR(Info->dlpi_name)).EndsWith(Found.Wanted, ESearchCase::CaseSensitive))
				{
					Found.bFound = true;
				}
				return Found.bFound ? 1 : 0;
			},
			&Search);
		return Search.bFound;
	}
}
