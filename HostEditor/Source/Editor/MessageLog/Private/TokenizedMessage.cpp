/*
 * A message is a severity plus a list of text pieces. AddText appends a piece and returns the same
 * shared message, so calls can be chained, and ToText joins the pieces with single spaces for
 * display.
 */
#include "Logging/TokenizedMessage.h"

#define LOCTEXT_NAMESPACE "MessageLog"

FTokenizedMessage::FTokenizedMessage(EMessageSeverity::Type InSeverity)
	: Severity(InSeverity)
{
}

TSharedRef<FTokenizedMessage> FTokenizedMessage::Create(EMessageSeverity::Type InSeverity, const FText& InMessageText)
{
	// The constructor is private, as in the engine: messages are only ever held by shared references.
	TSharedRef<FTokenizedMessage> Message = MakeShareable(new FTokenizedMessage(InSeverity));
	// An empty text adds no piece, so ToText of such a message gives an empty text.
	if (!InMessageText.IsEmpty())
	{
		Message->AddText(InMessageText);
	}
	return Message;
}

TSharedRef<FTokenizedMessage> FTokenizedMessage::AddText(const FText& InText)
{
	TextTokens.Add(InText);
	return AsShared();
}

FText FTokenizedMessage::ToText() const
{
	FString Joined;
	for (const FText& Token : TextTokens)
	{
		if (!Joined.IsEmpty())
		{
			Joined += TEXT(" ");
		}
		Joined += Token.ToString();
	}
	// A single piece is returned as it is, so it keeps its localization; the pieces "A" and "B"
	// become the plain string "A B".
	return TextTokens.Num() == 1 ? TextTokens[0] : FText::FromString(Joined);
}

FText FTokenizedMessage::GetSeverityText(EMessageSeverity::Type InSeverity)
{
	switch (InSeverity)
	{
		case EMessageSeverity::CriticalError:
			return LOCTEXT("CriticalErrorSeverity", "Critical Error:");
		case EMessageSeverity::Error:
			return LOCTEXT("ErrorSeverity", "Error:");
		case EMessageSeverity::PerformanceWarning:
			return LOCTEXT("PerformanceWarningSeverity", "Performance Warning:");
		case EMessageSeverity::Warning:
			return LOCTEXT("WarningSeverity", "Warning:");
		// Info and any severity not listed above get the "Info:" label.
		default:
			return LOCTEXT("InfoSeverity", "Info:");
	}
}

#undef LOCTEXT_NAMESPACE
