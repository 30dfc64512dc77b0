#include "VexorLiveLinkConnectionSettings.h"

namespace
{
	const TCHAR* const ServerAddressField = TEXT("ServerAddress");
	const TCHAR* const IsZUpField = TEXT("bIsZUp");

	struct FConnectionStringField
	{
		FString Name;
		FString Value;
		bool bQuoted = false;
	};

	/**
	 * A field list of the engine's struct text. Every token is read in full before it is used, so that
	 * nothing inside a quoted value can pass for a field of its own.
	 */
	class FConnectionStringReader
	{
	public:
		explicit FConnectionStringReader(const FString& InText)
			: Text(InText)
		{
		}

		bool ReadFields(TArray<FConnectionStringField>& OutFields)
		{
			SkipBlanks();
			if (!Consume(TEXT('(')))
			{
				return false;
			}
			SkipBlanks();
			if (!Consume(TEXT(')')))
			{
				do
				{
					FConnectionStringField Field;
					SkipBlanks();
					if (!ReadName(Field.Name))
					{
						return false;
					}
					SkipBlanks();
					if (!Consume(TEXT('=')))
					{
						return false;
					}
					SkipBlanks();
					Field.bQuoted = Peek() == TEXT('"');
					if (!(Field.bQuoted ? ReadQuoted(Field.Value) : ReadBare(Field.Value)))
					{
						return false;
					}
					OutFields.Add(MoveTemp(Field));
					SkipBlanks();
				} while (Consume(TEXT(',')));
				if (!Consume(TEXT(')')))
				{
					return false;
				}
			}
			SkipBlanks();
			return Position == Text.Len();
		}

	private:
		TCHAR Peek() const { return Position < Text.Len() ? Text[Position] : TEXT('\0'); }

		bool Consume(TCHAR Expected)
		{
			if (Position < Text.Len() && Text[Position] == Expected)
			{
				++Position;
				return true;
			}
			return false;
		}

		void SkipBlanks()
		{
			while (Position < Text.Len() && FChar::IsWhitespace(Text[Position]))
			{
				++Position;
			}
		}

		bool ReadName(FString& OutName)
		{
			const int32 Start = Position;
			while (Position < Text.Len() && (FChar::IsAlnum(Text[Position]) || Text[Position] == TEXT('_')))
			{
				++Position;
			}
			OutName = Text.Mid(Start, Position - Start);
			return Position > Start && !FChar::IsDigit(OutName[0]);
		}

		/** Undoes FString::ReplaceCharWithEscapedChar; any other escape makes the text unreadable. */
		bool ReadQuoted(FString& OutValue)
		{
			++Position;
			while (Position < Text.Len())
			{
				const TCHAR Char = Text[Position++];
				if (Char == TEXT('"'))
				{
					return true;
				}
				if (Char != TEXT('\\'))
				{
					OutValue.AppendChar(Char);
					continue;
				}
				if (Position == Text.Len())
				{
					return false;
				}
				switch (Text[Position++])
				{
					case TEXT('\\'):
						OutValue.AppendChar(TEXT('\\'));
						break;
					case TEXT('"'):
						OutValue.AppendChar(TEXT('"'));
						break;
					case TEXT('\''):
						OutValue.AppendChar(TEXT('\''));
						break;
					case TEXT('n'):
						OutValue.AppendChar(TEXT('\n'));
						break;
					case TEXT('r'):
						OutValue.AppendChar(TEXT('\r'));
						break;
					case TEXT('t'):
						OutValue.AppendChar(TEXT('\t'));
						break;
					default:
						return false;
				}
			}
			return false;
		}

		bool ReadBare(FString& OutValue)
		{
			const int32 Start = Position;
			while (Position < Text.Len())
			{
				const TCHAR Char = Text[Position];
				if (FChar::IsWhitespace(Char) || Char == TEXT(',') || Char == TEXT('(') || Char == TEXT(')') || Char == TEXT('"') || Char == TEXT('='))
				{
					break;
				}
				++Position;
			}
			OutValue = Text.Mid(Start, Position - Start);
			return Position > Start;
		}

		const FString& Text;
		int32 Position = 0;
	};

	/** A field given twice is ambiguous, so it counts as missing. */
	const FConnectionStringField* FindSingleField(const TArray<FConnectionStringField>& Fields, const TCHAR* Name)
	{
		const FConnectionStringField* Found = nullptr;
		for (const FConnectionStringField& Field : Fields)
		{
			if (Field.Name == Name)
			{
				if (Found)
				{
					return nullptr;
				}
				Found = &Field;
			}
		}
		return Found;
	}
}

FVexorLiveLinkConnectionSettings::FVexorLiveLinkConnectionSettings()
	: ServerAddress(TEXT("127.0.0.1"))
	, bIsZUp(false)
{
}

FVexorLiveLinkConnectionSettings::FVexorLiveLinkConnectionSettings(const FVexorLiveLinkConnectionSettings& Other) = default;

FVexorLiveLinkConnectionSettings& FVexorLiveLinkConnectionSettings::operator=(const FVexorLiveLinkConnectionSettings& Other) = default;

FVexorLiveLinkConnectionSettings::~FVexorLiveLinkConnectionSettings() = default;

FString FVexorLiveLinkConnectionSettings::ToString() const
{
	FString Result(TEXT("("));
	Result += ServerAddressField;
	Result += TEXT("=\"");
	Result += ServerAddress.ReplaceCharWithEscapedChar();
	Result += TEXT("\",");
	Result += IsZUpField;
	Result += bIsZUp ? TEXT("=True)") : TEXT("=False)");
	return Result;
}

FVexorLiveLinkConnectionSettings FVexorLiveLinkConnectionSettings::FromString(const FString& ConnectionString)
{
	FVexorLiveLinkConnectionSettings Settings;
	Settings.InitFromString(ConnectionString);
	return Settings;
}

bool FVexorLiveLinkConnectionSettings::InitFromString(const FString& ConnectionString)
{
	TArray<FConnectionStringField> Fields;
	if (!FConnectionStringReader(ConnectionString).ReadFields(Fields))
	{
		return false;
	}
	if (const FConnectionStringField* Address = FindSingleField(Fields, ServerAddressField))
	{
		ServerAddress = Address->Value;
	}
	const FConnectionStringField* IsZUp = FindSingleField(Fields, IsZUpField);
	if (IsZUp && !IsZUp->bQuoted)
	{
		if (IsZUp->Value == TEXT("True"))
		{
			bIsZUp = true;
		}
		else if (IsZUp->Value == TEXT("False"))
		{
			bIsZUp = false;
		}
	}
	return true;
}
