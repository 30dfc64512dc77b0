#include "VexorLiveLinkConnectionSettings.h"

#include "Misc/Parse.h"
#include "VexorStreamDecoder.h"

namespace
{
	const TCHAR* const ServerAddressField = TEXT("ServerAddress");
	const TCHAR* const IsZUpField = TEXT("bIsZUp");
	const TCHAR* const PortField = TEXT("Port");

	/** 1 to 65535 in plain decimal digits; anything else is not a port. */
	bool ParsePort(const FString& Text, int32& OutPort)
	{
		if (Text.IsEmpty() || Text.Len() > 5)
		{
			return false;
		}
		int32 Value = 0;
		for (const TCHAR Char : Text)
		{
			if (!FChar::IsDigit(Char))
			{
				return false;
			}
			Value = Value * 10 + (Char - TEXT('0'));
		}
		if (Value < 1 || Value > 65535)
		{
			return false;
		}
		OutPort = Value;
		return true;
	}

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

		/**
		 * A quoted value as the engine reads one. Only the escapes WriteQuoted writes are taken; any other
		 * makes the text unreadable rather than read in a way no writer meant.
		 */
		bool ReadQuoted(FString& OutValue)
		{
			int32 NumCharsRead = 0;
			if (!FParse::QuotedString(*Text + Position, OutValue, &NumCharsRead))
			{
				return false;
			}
			const int32 End = Position + NumCharsRead - 1;
			for (int32 Index = Position + 1; Index < End; ++Index)
			{
				if (Text[Index] == TEXT('\\'))
				{
					const TCHAR Escaped = Text[++Index];
					const bool bNull = Escaped == TEXT('0') && Index + 2 < End && Text[Index + 1] == TEXT('0') && Text[Index + 2] == TEXT('0');
					const bool bWritten = Escaped == TEXT('\\') || Escaped == TEXT('"') || Escaped == TEXT('\'') || Escaped == TEXT('n') || Escaped == TEXT('r') || Escaped == TEXT('t');
					if (!bNull && !bWritten)
					{
						return false;
					}
					Index += bNull ? 2 : 0;
				}
			}
			Position += NumCharsRead;
			return true;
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

	/**
	 * The value in double quotes, with the escapes of ReplaceCharWithEscapedChar; a null, which would end
	 * the text for the reader, goes by its octal code.
	 */
	FString WriteQuoted(const FString& Value)
	{
		const FString Escaped = Value.ReplaceCharWithEscapedChar();
		FString Quoted(TEXT("\""));
		for (const TCHAR Char : Escaped)
		{
			if (Char == 0)
			{
				Quoted += TEXT("\\000");
			}
			else
			{
				Quoted.AppendChar(Char);
			}
		}
		Quoted.AppendChar(TEXT('"'));
		return Quoted;
	}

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
	, Port(VexorStream::DefaultPort)
{
}

FVexorLiveLinkConnectionSettings::FVexorLiveLinkConnectionSettings(const FVexorLiveLinkConnectionSettings& Other) = default;

FVexorLiveLinkConnectionSettings& FVexorLiveLinkConnectionSettings::operator=(const FVexorLiveLinkConnectionSettings& Other) = default;

FVexorLiveLinkConnectionSettings::~FVexorLiveLinkConnectionSettings() = default;

FString FVexorLiveLinkConnectionSettings::ToString() const
{
	FString Result(TEXT("("));
	Result += ServerAddressField;
	Result += TEXT("=");
	Result += WriteQuoted(ServerAddress);
	Result += TEXT(",");
	Result += IsZUpField;
	Result += bIsZUp ? TEXT("=True,") : TEXT("=False,");
	Result += PortField;
	Result += FString::Printf(TEXT("=%d)"), Port);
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
	const FConnectionStringField* PortText = FindSingleField(Fields, PortField);
	if (PortText && !PortText->bQuoted)
	{
		ParsePort(PortText->Value, Port);
	}
	return true;
}
