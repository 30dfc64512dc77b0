// Reading tokens out of text.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/**
 * The reader half of the quoted-string form that FString::ReplaceCharWithEscapedChar writes half of:
 * a double-quoted text in which \\, \", \', \n, \r and \t stand for the character they name. Octal
 * (\0 to \377, up to three digits), \x (hex digits), \u (up to four) and \U (up to eight) give a
 * character by its code; a backslash before any other character is kept as written.
 */
struct CORE_API FParse
{
	/**
	 * Reads the quoted string that Stream starts with and appends its text to Value. False when Stream
	 * does not start with a double quote, or the string does not close before the end of the text or
	 * the line (an unescaped new line or carriage return ends it unclosed). OutNumCharsRead receives
	 * how many characters the string took, quotes included (0 when it is not read).
	 */
	static bool QuotedString(const TCHAR* Stream, FString& Value, int32* OutNumCharsRead = nullptr);
};
