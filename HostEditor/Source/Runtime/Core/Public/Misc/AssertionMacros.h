// Fatal checks and non-fatal ensures, as the engine's development builds have them.
#pragma once

#include "HAL/Platform.h"

struct CORE_API FDebug
{
	/** Reports a failed check and ends the process. */
	[[noreturn]] static void AssertFailed(const char* Expr, const char* File, int32 Line, const char* Message = "");
	/** Reports a failed ensure once per call site; returns false so that it can be used in conditions. */
	static bool EnsureFailed(const char* Expr, const char* File, int32 Line, bool& bReported);
};

#define check(expr)                                                    \
	do                                                                 \
	{                                                                  \
		if (!(expr))                                                   \
		{                                                              \
			FDebug::AssertFailed(#expr, __FILE__, __LINE__);           \
		}                                                              \
	} while (false)
#define checkf(expr, fmt, ...) check(expr)
#define checkSlow(expr) check(expr)
#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define unimplemented() FDebug::AssertFailed("Unimplemented function called", __FILE__, __LINE__)
#define verify(expr) check(expr)
#define verifyf(expr, fmt, ...) check(expr)
#define ensure(expr) ((expr) || [](const char* File, int32 Line) { static bool bReported = false; return FDebug::EnsureFailed(#expr, File, Line, bReported); }(__FILE__, __LINE__))
#define ensureMsgf(expr, fmt, ...) ensure(expr)
#define ensureAlways(expr) ensure(expr)

// A member's name as an FName, checked by the compiler so that a renamed member breaks the build.
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)nullptr)->MemberName), FName(TEXT(#MemberName)))
#define GET_MEMBER_NAME_STRING_CHECKED(ClassName, MemberName) ((void)sizeof(((ClassName*)nullptr)->MemberName), TEXT(#MemberName))
