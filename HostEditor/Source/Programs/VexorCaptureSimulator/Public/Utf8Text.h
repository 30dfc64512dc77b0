// Names on the stream are well-formed UTF-8 without a null character; names from files may not be.
#pragma once

#include <string>

/** Whether Text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF) without U+0000. */
bool IsStreamableUtf8(const std::string& Text);

/** Text with every byte that does not begin a well-formed character, and every null, replaced by U+FFFD. */
std::string ToStreamableUtf8(const std::string& Text);

/** Well-formed Text cut to at most MaxBytes, never through a character. */
std::string CutUtf8(const std::string& Text, size_t MaxBytes);
