#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "HAL/PlatformTime.h"

struct CORE_API FPlatformProcess
{
	static void Sleep(float Seconds);
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);
	static uint32 GetCurrentProcessId();
};
