// Splits a C++ header into tokens, keeping line numbers, the comment before each token and the
// preprocessor lines HeaderTool cares about.
#pragma once

#include <string>
#include <vector>

namespace HeaderTool
{
	enum class ETokenKind
	{
		Identifier,
		Number,
		String,
		Char,
		Symbol,
		End
	};

	struct FToken
	{
		ETokenKind Kind = ETokenKind::End;
		std::string Text;
		int Line = 0;
		/** The comment right before this token, if any, as written. */
		std::string Comment;
		/** How deep in #if blocks other than WITH_EDITORONLY_DATA and WITH_EDITOR the token is. */
		int ConditionalDepth = 0;
		bool Is(const char* InText) const { return Kind != ETokenKind::String && Kind != ETokenKind::Char && Text == InText; }
	};

	struct FInclude
	{
		std::string Path;
		int Line = 0;
	};

	struct FLexResult
	{
		std::vector<FToken> Tokens;
		std::vector<FInclude> Includes;
	};

	/** Tokenizes Source; returns false with a message and line on an unterminated comment or literal. */
	bool Lex(const std::string& Source, FLexResult& Out, std::string& OutError, int& OutErrorLine);
}
