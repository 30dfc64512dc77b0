#include "Parser.h"
#include "Specifiers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace HeaderTool
{
	namespace
	{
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

		/** A comment as the engine keeps it for a tool tip: without its markers and leading stars. */
		std::string CleanComment(const std::string& Comment)
		{
			std::string Text = Comment;
			if (Text.rfind("/*", 0) == 0)
			{
				Text = Text.substr(2);
				while (!Text.empty() && Text[0] == '*')
				{
					Text.erase(0, 1);
				}
				const size_t End = Text.rfind("*/");
				if (End != std::string::npos)
				{
					Text = Text.substr(0, End);
				}
			}
			std::istringstream Lines(Text);
			std::string Line;
			std::string Result;
			while (std::getline(Lines, Line))
			{
				Line = Trim(Line);
				while (Line.rfind("//", 0) == 0)
				{
					Line = Trim(Line.substr(2));
				}
				while (!Line.empty() && Line[0] == '*')
				{
					Line = Trim(Line.substr(1));
				}
				if (Line.empty())
				{
					continue;
				}
				Result += (Result.empty() ? "" : "\n") + Line;
			}
			return Result;
		}

		bool IsMarkup(const FToken& Token)
		{
			return Token.Kind == ETokenKind::Identifier && (Token.Text == "UCLASS" || Token.Text == "USTRUCT" || Token.Text == "UENUM" || Token.Text == "UINTERFACE" || Token.Text == "UPROPERTY" || Token.Text == "UFUNCTION" || Token.Text == "UDELEGATE" || Token.Text == "GENERATED_BODY" || Token.Text == "GENERATED_UCLASS_BODY" || Token.Text == "GENERATED_USTRUCT_BODY");
		}

		/** The include path and module-relative path the engine records for a class. */
		void AddPathMetaData(const std::string& Path, std::vector<FMetaData>& MetaData)
		{
			static const char* const Roots[] = { "/Public/", "/Classes/", "/Private/" };
			for (const char* Root : Roots)
			{
				const size_t At = Path.rfind(Root);
				if (At != std::string::npos)
				{
					MetaData.push_back({ "IncludePath", Path.substr(At + std::string(Root).size()) });
					MetaData.push_back({ "ModuleRelativePath", Path.substr(At + 1) });
					return;
				}
			}
			const size_t Slash = Path.rfind('/');
			MetaData.push_back({ "IncludePath", Slash == std::string::npos ? Path : Path.substr(Slash + 1) });
		}

		class FParser
		{
		public:
			FParser(const std::string& InPath, const FLexResult& InLexed, FHeader& InOut)
				: Path(InPath)
				, Tokens(InLexed.Tokens)
				, Out(InOut)
			{
			}

			void Run()
			{
				for (;;)
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End)
					{
						break;
					}
					if (Token.Is("UCLASS"))
					{
						RequireUnconditional(Token);
						ParseClass();
					}
					else if (Token.Is("USTRUCT"))
					{
						RequireUnconditional(Token);
						ParseStruct();
					}
					else if (Token.Is("UENUM"))
					{
						RequireUnconditional(Token);
						ParseEnum();
					}
					else if (Token.Is("UINTERFACE"))
					{
						throw FParseError(Token.Line, "UINTERFACE is not supported by this host's header tool");
					}
					else if (Token.Is("UPROPERTY") || Token.Is("UFUNCTION") || Token.Is("GENERATED_BODY") || Token.Is("GENERATED_UCLASS_BODY") || Token.Is("GENERATED_USTRUCT_BODY"))
					{
						throw FParseError(Token.Line, Token.Text + " must be inside a UCLASS or USTRUCT body");
					}
					else
					{
						++Pos;
					}
				}
			}

		private:
			const FToken& Peek(size_t Ahead = 0) const { return Tokens[std::min(Pos + Ahead, Tokens.size() - 1)]; }

			const FToken& Next()
			{
				const FToken& Token = Peek();
				if (Token.Kind == ETokenKind::End)
				{
					throw FParseError(Token.Line, "unexpected end of file");
				}
				++Pos;
				return Token;
			}

			void Expect(const char* Text)
			{
				const FToken& Token = Peek();
				if (!Token.Is(Text))
				{
					throw FParseError(Token.Line, std::string("expected '") + Text + "' but found '" + Token.Text + "'");
				}
				++Pos;
			}

			bool Match(const char* Text)
			{
				if (Peek().Is(Text))
				{
					++Pos;
					return true;
				}
				return false;
			}

			std::string ExpectIdentifier(const char* What)
			{
				const FToken& Token = Peek();
				if (Token.Kind != ETokenKind::Identifier)
				{
					throw FParseError(Token.Line, std::string("expected ") + What + " but found '" + Token.Text + "'");
				}
				++Pos;
				return Token.Text;
			}

			void RequireUnconditional(const FToken& Token)
			{
				if (Token.ConditionalDepth > 0)
				{
					throw FParseError(Token.Line, Token.Text + " must not be inside a preprocessor block other than WITH_EDITORONLY_DATA or WITH_EDITOR");
				}
			}

			/** Reads "( ... )" of a markup macro into specifiers. */
			std::vector<FSpecifier> ParseSpecifierList()
			{
				Expect("(");
				std::vector<FSpecifier> Items;
				if (Match(")"))
				{
					return Items;
				}
				for (;;)
				{
					Items.push_back(ParseSpecifier());
					if (Match(")"))
					{
						return Items;
					}
					Expect(",");
				}
			}

			FSpecifier ParseSpecifier()
			{
				const FToken& KeyToken = Next();
				if (KeyToken.Kind != ETokenKind::Identifier && KeyToken.Kind != ETokenKind::String)
				{
					throw FParseError(KeyToken.Line, "expected a specifier but found '" + KeyToken.Text + "'");
				}
				FSpecifier Item;
				Item.Key = KeyToken.Text;
				Item.Line = KeyToken.Line;
				if (!Match("="))
				{
					return Item;
				}
				if (Peek().Is("("))
				{
					Item.SubItems = ParseSpecifierList();
					Item.bHasSubItems = true;
					return Item;
				}
				int Depth = 0;
				while (true)
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End)
					{
						throw FParseError(Token.Line, "unterminated specifier list");
					}
					if (Depth == 0 && (Token.Is(",") || Token.Is(")")))
					{
						break;
					}
					Depth += Token.Is("(") ? 1 : Token.Is(")") ? -1
															   : 0;
					Item.Value += Token.Text;
					++Pos;
				}
				if (Item.Value.empty())
				{
					throw FParseError(Item.Line, "missing value of specifier '" + Item.Key + "'");
				}
				return Item;
			}

			/** Skips a balanced group starting at an opening bracket. */
			void SkipGroup(const char* Open, const char* Close)
			{
				const int StartLine = Peek().Line;
				Expect(Open);
				int Depth = 1;
				while (Depth > 0)
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End)
					{
						throw FParseError(StartLine, std::string("missing '") + Close + "'");
					}
					if (IsMarkup(Token) && std::string(Open) == "{")
					{
						throw FParseError(Token.Line, Token.Text + " is not allowed here");
					}
					Depth += Token.Is(Open) ? 1 : Token.Is(Close) ? -1
																  : 0;
					++Pos;
				}
			}

			void ParseClass()
			{
				const FToken& Markup = Next();
				FClassDecl Class;
				Class.Line = Markup.Line;
				const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
				Expect("class");
				ParseTypeHead(Class);
				ApplyClassSpecifiers(Specifiers, Class);
				AddPathMetaData(Path, Class.MetaData);
				AddToolTip(Markup.Comment, Class.MetaData);
				if (Class.SuperName.empty() && Class.CppName != "UObject")
				{
					throw FParseError(Class.Line, "class " + Class.CppName + " must derive from UObject or another reflected class");
				}
				if (Class.CppName.empty() || (Class.CppName[0] != 'U' && Class.CppName[0] != 'A'))
				{
					throw FParseError(Class.Line, "reflected class names start with U (or A): '" + Class.CppName + "'");
				}
				ParseBody(Class, &Class, true);
				Out.Order.emplace_back('C', Out.Classes.size());
				Out.Classes.push_back(std::move(Class));
			}

			void ParseStruct()
			{
				const FToken& Markup = Next();
				FStructDecl Struct;
				Struct.Line = Markup.Line;
				const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
				Expect("struct");
				ParseTypeHead(Struct);
				ApplyStructSpecifiers(Specifiers, Struct);
				AddPathMetaData(Path, Struct.MetaData);
				AddToolTip(Markup.Comment, Struct.MetaData);
				if (Struct.CppName.empty() || Struct.CppName[0] != 'F')
				{
					throw FParseError(Struct.Line, "reflected struct names start with F: '" + Struct.CppName + "'");
				}
				ParseBody(Struct, nullptr, false);
				Out.Order.emplace_back('S', Out.Structs.size());
				Out.Structs.push_back(std::move(Struct));
			}

			void AddToolTip(const std::string& Comment, std::vector<FMetaData>& MetaData)
			{
				const std::string ToolTip = CleanComment(Comment);
				if (!ToolTip.empty() && std::none_of(MetaData.begin(), MetaData.end(), [](const FMetaData& Entry)
											{ return Entry.Key == "ToolTip"; }))
				{
					MetaData.push_back({ "ToolTip", ToolTip });
				}
			}

			/** [API_MACRO] Name [final] [: public Base, ...] up to the opening brace. */
			void ParseTypeHead(FTypeDecl& Type)
			{
				std::string First = ExpectIdentifier("a type name");
				if (First.size() > 4 && First.compare(First.size() - 4, 4, "_API") == 0)
				{
					Type.ApiMacro = First;
					First = ExpectIdentifier("a type name");
				}
				Type.CppName = First;
				Match("final");
				if (Match(":"))
				{
					(void)(Match("public") || Match("protected") || Match("private"));
					Match("virtual");
					std::string Base = ExpectIdentifier("a base class");
					while (Match("::"))
					{
						Base += "::" + ExpectIdentifier("a base class");
					}
					Type.SuperName = Base;
					// Further bases (interfaces) are not reflected here.
					while (!Peek().Is("{"))
					{
						if (Peek().Is(";") || Peek().Kind == ETokenKind::End)
						{
							throw FParseError(Peek().Line, "expected '{' after the bases of " + Type.CppName);
						}
						++Pos;
					}
				}
				if (!Peek().Is("{"))
				{
					throw FParseError(Peek().Line, "expected '{' after " + Type.CppName + " but found '" + Peek().Text + "'");
				}
			}

			void ParseBody(FTypeDecl& Type, FClassDecl* Class, bool bIsClass)
			{
				Expect("{");
				EAccess Access = bIsClass ? EAccess::Private : EAccess::Public;
				for (;;)
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End)
					{
						throw FParseError(Type.Line, "missing '}' at the end of " + Type.CppName);
					}
					if (Token.Is("}"))
					{
						++Pos;
						break;
					}
					if ((Token.Is("public") || Token.Is("protected") || Token.Is("private")) && Peek(1).Is(":"))
					{
						Access = Token.Is("public") ? EAccess::Public : Token.Is("protected") ? EAccess::Protected
																							  : EAccess::Private;
						Pos += 2;
						continue;
					}
					if (Token.Is("GENERATED_BODY") || Token.Is("GENERATED_UCLASS_BODY") || Token.Is("GENERATED_USTRUCT_BODY"))
					{
						RequireUnconditional(Token);
						if (Type.BodyKind != EBodyKind::None)
						{
							throw FParseError(Token.Line, "a second " + Token.Text + " in " + Type.CppName);
						}
						if (Token.Is("GENERATED_UCLASS_BODY") && !bIsClass)
						{
							throw FParseError(Token.Line, "GENERATED_UCLASS_BODY is for classes; use GENERATED_BODY in " + Type.CppName);
						}
						Type.BodyKind = Token.Is("GENERATED_UCLASS_BODY") ? EBodyKind::Legacy : EBodyKind::Generated;
						Type.BodyLine = Token.Line;
						if (Token.Is("GENERATED_UCLASS_BODY"))
						{
							// The legacy body leaves its members public, as the engine's does.
							Access = EAccess::Public;
						}
						++Pos;
						SkipGroup("(", ")");
						continue;
					}
					if (Token.Is("UPROPERTY"))
					{
						RequireUnconditional(Token);
						ParseProperty(Type, Access);
						continue;
					}
					if (Token.Is("UFUNCTION"))
					{
						RequireUnconditional(Token);
						if (!Class)
						{
							throw FParseError(Token.Line, "UFUNCTION is not allowed in struct " + Type.CppName);
						}
						ParseFunction(*Class, Access);
						continue;
					}
					if (Token.Is("UCLASS") || Token.Is("USTRUCT") || Token.Is("UENUM") || Token.Is("UINTERFACE"))
					{
						throw FParseError(Token.Line, Token.Text + " cannot be nested inside " + Type.CppName);
					}
					if (Class && Token.Kind == ETokenKind::Identifier && Token.Text == Type.CppName && Peek(1).Is("(") && !(Pos > 0 && Tokens[Pos - 1].Is("~")))
					{
						ParseConstructor(*Class);
						continue;
					}
					if (Token.Is("{"))
					{
						SkipGroup("{", "}");
						continue;
					}
					++Pos;
				}
				if (Type.BodyKind == EBodyKind::None)
				{
					throw FParseError(Type.Line, "expected a GENERATED_BODY() at the start of " + Type.CppName);
				}
				Match(";");
			}

			void ParseConstructor(FClassDecl& Class)
			{
				++Pos;
				const size_t Open = Pos;
				SkipGroup("(", ")");
				std::vector<std::string> Parameter;
				for (size_t Index = Open + 1; Index + 1 < Pos; ++Index)
				{
					Parameter.push_back(Tokens[Index].Text);
				}
				if (Parameter.empty() || (Parameter.size() == 1 && Parameter[0] == "void"))
				{
					Class.bDeclaresDefaultConstructor = true;
				}
				else if (std::find(Parameter.begin(), Parameter.end(), "FObjectInitializer") != Parameter.end() && std::find(Parameter.begin(), Parameter.end(), ",") == Parameter.end())
				{
					Class.bDeclaresObjectInitializerConstructor = true;
				}
			}

			void ParseProperty(FTypeDecl& Type, EAccess Access)
			{
				const FToken& Markup = Next();
				FPropertyDecl Property;
				Property.Line = Markup.Line;
				const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
				ApplyPropertySpecifiers(Specifiers, Property);
				Property.Flags |= Access == EAccess::Public ? CPF_NativeAccessSpecifierPublic : Access == EAccess::Protected ? CPF_NativeAccessSpecifierProtected
																															 : CPF_NativeAccessSpecifierPrivate;
				AddToolTip(Markup.Comment, Property.MetaData);

				// The declaration: type tokens, then the name before '=', '{', ';', ':' or '['.
				std::vector<const FToken*> Declaration;
				int AngleDepth = 0;
				for (;;)
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End || IsMarkup(Token))
					{
						throw FParseError(Property.Line, "missing ';' after a UPROPERTY declaration");
					}
					AngleDepth += Token.Is("<") ? 1 : Token.Is(">") ? -1
																	: 0;
					if (AngleDepth == 0 && (Token.Is("=") || Token.Is("{") || Token.Is(";") || Token.Is(":") || Token.Is("[")))
					{
						break;
					}
					Declaration.push_back(&Token);
					++Pos;
				}
				if (Declaration.size() < 2 || Declaration.back()->Kind != ETokenKind::Identifier)
				{
					throw FParseError(Property.Line, "expected a member declaration after UPROPERTY");
				}
				Property.Name = Declaration.back()->Text;
				Declaration.pop_back();
				if (Peek().Is(":"))
				{
					throw FParseError(Property.Line, "bitfield property '" + Property.Name + "' is not supported by this host; declare it as 'bool " + Property.Name + "'");
				}
				if (Peek().Is("["))
				{
					throw FParseError(Property.Line, "static array property '" + Property.Name + "' is not supported by this host; use TArray");
				}
				ReadPropertyType(Declaration, Property);
				// Skip the initializer.
				while (!Peek().Is(";"))
				{
					if (Peek().Is("{"))
					{
						SkipGroup("{", "}");
						continue;
					}
					if (Peek().Is("("))
					{
						SkipGroup("(", ")");
						continue;
					}
					if (Peek().Kind == ETokenKind::End || IsMarkup(Peek()))
					{
						throw FParseError(Property.Line, "missing ';' after UPROPERTY " + Property.Name);
					}
					++Pos;
				}
				Expect(";");
				for (const FPropertyDecl& Existing : Type.Properties)
				{
					if (Existing.Name == Property.Name)
					{
						throw FParseError(Property.Line, "a second property named " + Property.Name + " in " + Type.CppName);
					}
				}
				Type.Properties.push_back(std::move(Property));
			}

			/** The type's text, and the classes its object references name. */
			void ReadPropertyType(const std::vector<const FToken*>& Declaration, FPropertyDecl& Property)
			{
				static const char* const Wrappers[] = { "TObjectPtr", "TSubclassOf", "TWeakObjectPtr", "TSoftObjectPtr" };
				for (size_t Index = 0; Index < Declaration.size(); ++Index)
				{
					const FToken& Token = *Declaration[Index];
					if (Token.Is("static") || Token.Is("mutable") || Token.Is("&"))
					{
						throw FParseError(Property.Line, "'" + Token.Text + "' is not allowed on UPROPERTY " + Property.Name);
					}
					if (Token.Is("class") || Token.Is("struct"))
					{
						continue;
					}
					if (!Property.TypeText.empty() && (Token.Kind == ETokenKind::Identifier) && Declaration[Index - 1]->Kind == ETokenKind::Identifier)
					{
						Property.TypeText += " ";
					}
					Property.TypeText += Token.Text;
					if (Token.Kind != ETokenKind::Identifier)
					{
						continue;
					}
					const bool bWrapper = std::find_if(std::begin(Wrappers), std::end(Wrappers), [&Token](const char* Wrapper)
											  { return Token.Text == Wrapper; }) != std::end(Wrappers);
					if (bWrapper && Index + 2 < Declaration.size() && Declaration[Index + 1]->Is("<"))
					{
						size_t ClassIndex = Index + 2;
						while (ClassIndex < Declaration.size() && (Declaration[ClassIndex]->Is("class") || Declaration[ClassIndex]->Is("const")))
						{
							++ClassIndex;
						}
						if (ClassIndex < Declaration.size())
						{
							AddReferencedClass(Declaration[ClassIndex]->Text, Property);
						}
						continue;
					}
					const bool bPointer = Index + 1 < Declaration.size() && Declaration[Index + 1]->Is("*");
					const bool bWrapped = Index >= 2 && Declaration[Index - 1]->Is("<") && std::find_if(std::begin(Wrappers), std::end(Wrappers), [&](const char* Wrapper)
																							   { return Declaration[Index - 2]->Text == Wrapper; }) != std::end(Wrappers);
					if (bPointer && !bWrapped)
					{
						AddReferencedClass(Token.Text, Property);
					}
				}
			}

			void AddReferencedClass(const std::string& ClassName, FPropertyDecl& Property)
			{
				if (ClassName.size() < 2 || (ClassName[0] != 'U' && ClassName[0] != 'A'))
				{
					throw FParseError(Property.Line, "Inappropriate '*' on variable of type '" + ClassName + "', cannot have an exposed pointer to this type.");
				}
				Property.ReferencedClasses.push_back(ClassName);
			}

			void ParseFunction(FClassDecl& Class, EAccess Access)
			{
				const FToken& Markup = Next();
				FFunctionDecl Function;
				Function.Line = Markup.Line;
				const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
				ApplyFunctionSpecifiers(Specifiers, Function);
				Function.Flags |= Access == EAccess::Public ? FUNC_Public : Access == EAccess::Protected ? FUNC_Protected
																										 : FUNC_Private;
				AddToolTip(Markup.Comment, Function.MetaData);
				std::string LastIdentifier;
				const size_t DeclarationStart = Pos;
				while (!Peek().Is("("))
				{
					const FToken& Token = Peek();
					if (Token.Kind == ETokenKind::End || Token.Is(";") || IsMarkup(Token))
					{
						throw FParseError(Function.Line, "expected a function declaration after UFUNCTION");
					}
					if (Token.Is("static"))
					{
						Function.Flags |= FUNC_Static;
					}
					if (Token.Is("<"))
					{
						SkipGroup("<", ">");
						continue;
					}
					if (Token.Kind == ETokenKind::Identifier)
					{
						LastIdentifier = Token.Text;
					}
					++Pos;
				}
				if (LastIdentifier.empty())
				{
					throw FParseError(Function.Line, "expected a function name after UFUNCTION");
				}
				Function.Name = LastIdentifier;
				if (Function.bNativeEvent)
				{
					Function.ReturnTypeText = ReturnTypeText(DeclarationStart, Pos - 1);
				}
				const size_t ParametersStart = Pos + 1;
				SkipGroup("(", ")");
				if (Function.bNativeEvent)
				{
					Function.Parameters = ParseParameters(ParametersStart, Pos - 1, Function);
				}
				while (!Peek().Is(";") && !Peek().Is("{"))
				{
					if (Peek().Kind == ETokenKind::End || IsMarkup(Peek()))
					{
						throw FParseError(Function.Line, "missing ';' after UFUNCTION " + Function.Name);
					}
					if (Peek().Is("const"))
					{
						Function.Flags |= FUNC_Const;
					}
					if (Peek().Is("("))
					{
						SkipGroup("(", ")");
						continue;
					}
					++Pos;
				}
				if (Peek().Is("{"))
				{
					SkipGroup("{", "}");
				}
				else
				{
					Expect(";");
				}
				Class.Functions.push_back(std::move(Function));
			}

			/** The tokens in [Begin, End) as C++ text, with a blank only where two words meet. */
			std::string JoinTokens(size_t Begin, size_t End) const
			{
				std::string Text;
				bool bPreviousWord = false;
				for (size_t Index = Begin; Index < End; ++Index)
				{
					const FToken& Token = Tokens[Index];
					const bool bWord = Token.Kind == ETokenKind::Identifier || Token.Kind == ETokenKind::Number;
					if (bWord && bPreviousWord)
					{
						Text += ' ';
					}
					Text += Token.Text;
					bPreviousWord = bWord;
				}
				return Text;
			}

			/** The return type of a declaration whose name token is at NameIndex, without its specifiers. */
			std::string ReturnTypeText(size_t Begin, size_t NameIndex) const
			{
				while (Begin < NameIndex && (Tokens[Begin].Is("virtual") || Tokens[Begin].Is("inline") || Tokens[Begin].Is("FORCEINLINE")))
				{
					++Begin;
				}
				return JoinTokens(Begin, NameIndex);
			}

			/** The parameters between the parentheses at [Begin, End): UPARAM and default values dropped. */
			std::vector<FParameterDecl> ParseParameters(size_t Begin, size_t End, const FFunctionDecl& Function) const
			{
				std::vector<FParameterDecl> Parameters;
				if (End == Begin || (End == Begin + 1 && Tokens[Begin].Is("void")))
				{
					return Parameters;
				}
				size_t PieceStart = Begin;
				int Depth = 0;
				for (size_t Index = Begin; Index <= End; ++Index)
				{
					const bool bEnd = Index == End;
					if (!bEnd)
					{
						const FToken& Token = Tokens[Index];
						if (Token.Is("(") || Token.Is("<") || Token.Is("[") || Token.Is("{"))
						{
							++Depth;
						}
						else if (Token.Is(")") || Token.Is(">") || Token.Is("]") || Token.Is("}"))
						{
							--Depth;
						}
					}
					if (bEnd || (Depth == 0 && Tokens[Index].Is(",")))
					{
						Parameters.push_back(ParseParameter(PieceStart, Index, Function));
						PieceStart = Index + 1;
					}
				}
				return Parameters;
			}

			FParameterDecl ParseParameter(size_t Begin, size_t End, const FFunctionDecl& Function) const
			{
				if (Begin < End && Tokens[Begin].Is("UPARAM"))
				{
					int Depth = 0;
					size_t Index = Begin + 1;
					do
					{
						Depth += Tokens[Index].Is("(") ? 1 : Tokens[Index].Is(")") ? -1
																				   : 0;
						++Index;
					} while (Depth > 0 && Index < End);
					Begin = Index;
				}
				for (size_t Index = Begin; Index < End; ++Index)
				{
					if (Tokens[Index].Is("="))
					{
						End = Index;
						break;
					}
				}
				if (End <= Begin + 1 || Tokens[End - 1].Kind != ETokenKind::Identifier)
				{
					throw FParseError(Function.Line, "every parameter of the BlueprintNativeEvent " + Function.Name + " needs a name");
				}
				FParameterDecl Parameter;
				Parameter.TypeText = JoinTokens(Begin, End - 1);
				Parameter.Name = Tokens[End - 1].Text;
				return Parameter;
			}

			void ParseEnum()
			{
				const FToken& Markup = Next();
				FEnumDecl Enum;
				Enum.Line = Markup.Line;
				const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
				ApplyEnumSpecifiers(Specifiers, Enum);
				AddToolTip(Markup.Comment, Enum.MetaData);
				if (Match("namespace"))
				{
					Enum.Form = EEnumForm::Namespaced;
					Enum.CppName = ExpectIdentifier("an enum namespace");
					Expect("{");
					Expect("enum");
					const std::string Inner = ExpectIdentifier("the enum's name");
					if (Inner != "Type")
					{
						throw FParseError(Enum.Line, "a namespaced enum is declared as 'enum Type', not '" + Inner + "'");
					}
				}
				else
				{
					Expect("enum");
					if (Match("class") || Match("struct"))
					{
						Enum.Form = EEnumForm::EnumClass;
					}
					Enum.CppName = ExpectIdentifier("the enum's name");
				}
				if (Match(":"))
				{
					while (!Peek().Is("{"))
					{
						if (Peek().Kind == ETokenKind::End || Peek().Is(";"))
						{
							throw FParseError(Enum.Line, "expected '{' after enum " + Enum.CppName);
						}
						Enum.UnderlyingType += (Enum.UnderlyingType.empty() ? "" : " ") + Next().Text;
					}
				}
				if (Enum.CppName.empty() || Enum.CppName[0] != 'E')
				{
					throw FParseError(Enum.Line, "reflected enum names start with E: '" + Enum.CppName + "'");
				}
				Expect("{");
				while (!Match("}"))
				{
					FEnumeratorDecl Enumerator;
					const FToken& NameToken = Peek();
					Enumerator.Name = ExpectIdentifier("an enumerator");
					const std::string ToolTip = CleanComment(NameToken.Comment);
					if (!ToolTip.empty())
					{
						Enumerator.MetaData.push_back({ "ToolTip", ToolTip });
					}
					int Depth = 0;
					while (Depth > 0 || (!Peek().Is(",") && !Peek().Is("}")))
					{
						const FToken& Token = Peek();
						if (Token.Kind == ETokenKind::End)
						{
							throw FParseError(Enum.Line, "missing '}' at the end of enum " + Enum.CppName);
						}
						if (Depth == 0 && Token.Is("UMETA"))
						{
							++Pos;
							ApplyEnumeratorSpecifiers(ParseSpecifierList(), Enumerator);
							continue;
						}
						Depth += Token.Is("(") ? 1 : Token.Is(")") ? -1
																   : 0;
						++Pos;
					}
					Match(",");
					Enum.Enumerators.push_back(std::move(Enumerator));
				}
				if (Enum.Form == EEnumForm::Namespaced)
				{
					Expect(";");
					Expect("}");
				}
				else
				{
					Expect(";");
				}
				Out.Order.emplace_back('E', Out.Enums.size());
				Out.Enums.push_back(std::move(Enum));
			}

			std::string Path;
			const std::vector<FToken>& Tokens;
			FHeader& Out;
			size_t Pos = 0;
		};

		std::string FileName(const std::string& Path)
		{
			const size_t Slash = Path.find_last_of("/\\");
			return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
		}
	}

	void ParseHeader(const std::string& Path, const std::string& Source, FHeader& Out)
	{
		Out.Path = Path;
		const std::string Name = FileName(Path);
		const size_t Dot = Name.find('.');
		Out.Stem = Dot == std::string::npos ? Name : Name.substr(0, Dot);

		FLexResult Lexed;
		std::string Error;
		int ErrorLine = 0;
		if (!Lex(Source, Lexed, Error, ErrorLine))
		{
			throw FParseError(ErrorLine, Error);
		}
		FParser Parser(Path, Lexed, Out);
		Parser.Run();
		if (Out.Classes.empty() && Out.Structs.empty() && Out.Enums.empty())
		{
			return;
		}
		const std::string Generated = Out.Stem + ".generated.h";
		int GeneratedIndex = -1;
		for (size_t Index = 0; Index < Lexed.Includes.size(); ++Index)
		{
			if (FileName(Lexed.Includes[Index].Path) == Generated)
			{
				GeneratedIndex = (int)Index;
			}
		}
		if (GeneratedIndex < 0)
		{
			throw FParseError(1, "Expected an include at the top of the header that follows all other includes: '#include \"" + Generated + "\"'");
		}
		if (GeneratedIndex + 1 < (int)Lexed.Includes.size())
		{
			throw FParseError(Lexed.Includes[GeneratedIndex + 1].Line, "#include found after .generated.h file - the .generated.h file should always be the last #include in a header");
		}
	}
}
