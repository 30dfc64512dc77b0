#include "HAL/PlatformProcess.h"

#include <chrono>
#include <dlfcn.h>
#include <thread>
#include <unistd.h>

void FPlatformProcess::Sleep(float Seconds)
{
	std::this_thread::sleep_for(std::chrono::duration<double>(Seconds > 0.0f ? Seconds : 0.0f));
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	return dlopen(TCHAR_TO_UTF8(Filename), RTLD_NOW | RTLD_LOCAL);
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		dlclose(DllHandle);
	}
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	return DllHandle ? dlsym(DllHandle, TCHAR_TO_UTF8(ProcName)) : nullptr;
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return uint32(getpid());
}

double FPlatformTime::Seconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
