#include "Lexer.h"

#include <cctype>

namespace HeaderTool
{
	namespace
	{
		bool IsIdentStart(char C)
		{
			return std::isalpha((unsigned char)C) || C == '_';
		}

		bool IsIdentChar(char C)
		{
			return std::isalnum((unsigned char)C) || C == '_';
		}

		std::string Trim(const std::string& Text)
		{
			const size_t Begin = Text.find_first_not_of(" \t\r\n");
			if (Begin == std::string::npos)
			{
				return std::string();
			}
			const size_t End = Text.find_last_not_of(" \t\r\n");
			return Text.substr(Begin, End - Begin + 1);
		}

		/** "#ifndef X" whose next directive is "#define X": the whole header is inside it. */
		bool IsIncludeGuard(const std::string& Source, size_t Pos, const std::string& Name)
		{
			size_t LineStart = Source.find('\n', Pos);
			while (LineStart != std::string::npos)
			{
				const size_t First = Source.find_first_not_of(" \t", LineStart + 1);
				if (First == std::string::npos)
				{
					return false;
				}
				if (Source[First] == '#')
				{
					const size_t End = Source.find('\n', First);
					std::string Directive = Source.substr(First + 1, End == std::string::npos ? std::string::npos : End - First - 1);
					Directive = Trim(Directive);
					return Directive.rfind("define", 0) == 0 && Trim(Directive.substr(6)).rfind(Name, 0) == 0;
				}
				if (Source[First] != '\n' && Source.compare(First, 2, "//") != 0)
				{
					return false;
				}
				LineStart = Source.find('\n', First);
			}
			return false;
		}

		/** #if blocks whose contents the host always compiles: reflection markup may stand in them. */
		bool IsEditorCondition(const std::string& Directive, const std::string& Argument)
		{
			return (Directive == "if" || Directive == "ifdef") && (Argument == "WITH_EDITORONLY_DATA" || Argument == "WITH_EDITOR");
		}
	}

	bool Lex(const std::string& Source, FLexResult& Out, std::string& OutError, int& OutErrorLine)
	{
		size_t Pos = 0;
		int Line = 1;
		bool bLineStart = true;
		std::string PendingComment;
		// One entry per open #if: whether it counts towards ConditionalDepth.
		std::vector<bool> Conditions;
		int ConditionalDepth = 0;
		const size_t Size = Source.size();

		auto Emit = [&](ETokenKind Kind, std::string Text, int TokenLine)
		{
			FToken Token;
			Token.Kind = Kind;
			Token.Text = std::move(Text);
			Token.Line = TokenLine;
			Token.Comment = std::move(PendingComment);
			Token.ConditionalDepth = ConditionalDepth;
			PendingComment.clear();
			Out.Tokens.push_back(std::move(Token));
		};

		while (Pos < Size)
		{
			const char C = Source[Pos];
			if (C == '\n')
			{
				++Line;
				++Pos;
				bLineStart = true;
				continue;
			}
			if (C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v')
			{
				++Pos;
				continue;
			}
			if (C == '/' && Pos + 1 < Size && Source[Pos + 1] == '/')
			{
				const size_t End = Source.find('\n', Pos);
				const std::string Text = Source.substr(Pos, End == std::string::npos ? std::string::npos : End - Pos);
				PendingComment += (PendingComment.empty() ? "" : "\n") + Text;
				Pos = End == std::string::npos ? Size : End;
				continue;
			}
			if (C == '/' && Pos + 1 < Size && Source[Pos + 1] == '*')
			{
				const size_t End = Source.find("*/", Pos + 2);
				if (End == std::string::npos)
				{
					OutError = "unterminated comment";
					OutErrorLine = Line;
					return false;
				}
				const std::string Text = Source.substr(Pos, End + 2 - Pos);
				for (char Ch : Text)
				{
					Line += Ch == '\n';
				}
				PendingComment = Text;
				Pos = End + 2;
				continue;
			}
			if (C == '#' && bLineStart)
			{
				// A preprocessor line, with its continuations.
				std::string Directive;
				const int DirectiveLine = Line;
				while (Pos < Size && Source[Pos] != '\n')
				{
					if (Source[Pos] == '\\' && Pos + 1 < Size && Source[Pos + 1] == '\n')
					{
						Pos += 2;
						++Line;
						continue;
					}
					if (Source[Pos] == '/' && Pos + 1 < Size && Source[Pos + 1] == '/')
					{
						while (Pos < Size && Source[Pos] != '\n')
						{
							++Pos;
						}
						break;
					}
					Directive.push_back(Source[Pos++]);
				}
				PendingComment.clear();
				std::string Body = Trim(Directive.substr(1));
				size_t NameEnd = 0;
				while (NameEnd < Body.size() && IsIdentChar(Body[NameEnd]))
				{
					++NameEnd;
				}
				const std::string Name = Body.substr(0, NameEnd);
				const std::string Argument = Trim(Body.substr(NameEnd));
				if (Name == "include")
				{
					FInclude Include;
					Include.Line = DirectiveLine;
					if (Argument.size() >= 2 && (Argument[0] == '"' || Argument[0] == '<'))
					{
						const char Close = Argument[0] == '"' ? '"' : '>';
						const size_t CloseAt = Argument.find(Close, 1);
						Include.Path = Argument.substr(1, CloseAt == std::string::npos ? std::string::npos : CloseAt - 1);
					}
					Out.Includes.push_back(Include);
				}
				else if (Name == "if" || Name == "ifdef" || Name == "ifndef")
				{
					const bool bCounts = !IsEditorCondition(Name, Argument) && !(Name == "ifndef" && IsIncludeGuard(Source, Pos, Argument));
					Conditions.push_back(bCounts);
					ConditionalDepth += bCounts ? 1 : 0;
				}
				else if ((Name == "else" || Name == "elif") && !Conditions.empty() && !Conditions.back())
				{
					// The other branch of an editor-only block is not compiled in the editor.
					Conditions.back() = true;
					++ConditionalDepth;
				}
				else if (Name == "endif" && !Conditions.empty())
				{
					ConditionalDepth -= Conditions.back() ? 1 : 0;
					Conditions.pop_back();
				}
				continue;
			}
			bLineStart = false;
			const int TokenLine = Line;
			if (IsIdentStart(C))
			{
				size_t End = Pos;
				while (End < Size && IsIdentChar(Source[End]))
				{
					++End;
				}
				// Prefixed string literals (u"", u8"", L"", R"()") belong to the literal.
				if (End < Size && Source[End] == '"' && End - Pos <= 2)
				{
					Pos = End;
					continue;
				}
				Emit(ETokenKind::Identifier, Source.substr(Pos, End - Pos), TokenLine);
				Pos = End;
				continue;
			}
			if (std::isdigit((unsigned char)C) || (C == '.' && Pos + 1 < Size && std::isdigit((unsigned char)Source[Pos + 1])))
			{
				size_t End = Pos;
				while (End < Size && (IsIdentChar(Source[End]) || Source[End] == '.' || Source[End] == '\'' || ((Source[End] == '+' || Source[End] == '-') && (Source[End - 1] == 'e' || Source[End - 1] == 'E'))))
				{
					++End;
				}
				Emit(ETokenKind::Number, Source.substr(Pos, End - Pos), TokenLine);
				Pos = End;
				continue;
			}
			if (C == '"' || C == '\'')
			{
				size_t End = Pos + 1;
				std::string Value;
				while (End < Size && Source[End] != C)
				{
					if (Source[End] == '\n')
					{
						OutError = "unterminated literal";
						OutErrorLine = Line;
						return false;
					}
					if (Source[End] == '\\' && End + 1 < Size)
					{
						const char Escaped = Source[End + 1];
						Value.push_back(Escaped == 'n' ? '\n' : Escaped == 't' ? '\t'
															: Escaped == 'r'   ? '\r'
																			   : Escaped);
						End += 2;
						continue;
					}
					Value.push_back(Source[End++]);
				}
				if (End >= Size)
				{
					OutError = "unterminated literal";
					OutErrorLine = Line;
					return false;
				}
				Emit(C == '"' ? ETokenKind::String : ETokenKind::Char, Value, TokenLine);
				Pos = End + 1;
				continue;
			}
			// Multi-character symbols HeaderTool needs to see whole.
			static const char* const LongSymbols[] = { "::", "->", "&&", "||", "<=", ">=", "==", "!=" };
			bool bMatched = false;
			for (const char* Symbol : LongSymbols)
			{
				if (Source.compare(Pos, 2, Symbol) == 0)
				{
					Emit(ETokenKind::Symbol, Symbol, TokenLine);
					Pos += 2;
					bMatched = true;
					break;
				}
			}
			if (!bMatched)
			{
				Emit(ETokenKind::Symbol, std::string(1, C), TokenLine);
				++Pos;
			}
		}
		FToken EndToken;
		EndToken.Kind = ETokenKind::End;
		EndToken.Line = Line;
		Out.Tokens.push_back(EndToken);
		return true;
	}
}
