#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

void FDebug::AssertFailed(const char* Expr, const char* File, int32 Line, const char* Message)
{
	std::fprintf(stderr, "Assertion failed: %s [File:%s] [Line: %d] %s\n", Expr, File, Line, Message);
	std::fflush(stderr);
	std::abort();
}

bool FDebug::EnsureFailed(const char* Expr, const char* File, int32 Line, bool& bReported)
{
	if (!bReported)
	{
		bReported = true;
		std::fprintf(stderr, "Ensure condition failed: %s [File:%s] [Line: %d]\n", Expr, File, Line);
	}
	return false;
}
