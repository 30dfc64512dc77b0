// One message of the message log, with its severity.
#pragma once

#include "CoreMinimal.h"

namespace EMessageSeverity
{
	/** Ordered from the most to the least severe, as the engine orders them. */
	enum Type
	{
		CriticalError = 0,
		Error = 1,
		PerformanceWarning = 2,
		Warning = 3,
		Info = 4,
	};
}

/**
 * The engine's messages are made of tokens (texts, links to assets and so on); the host's hold text
 * tokens only, shown one after the other with a space between them.
 */
class MESSAGELOG_API FTokenizedMessage : public TSharedFromThis<FTokenizedMessage>
{
public:
	/** An empty text adds no token. */
	static TSharedRef<FTokenizedMessage> Create(EMessageSeverity::Type InSeverity, const FText& InMessageText = FText());

	TSharedRef<FTokenizedMessage> AddText(const FText& InText);
	EMessageSeverity::Type GetSeverity() const { return Severity; }
	void SetSeverity(const EMessageSeverity::Type InSeverity) { Severity = InSeverity; }
	FText ToText() const;

	/** The word the message log shows before a message of this severity. */
	static FText GetSeverityText(EMessageSeverity::Type InSeverity);

private:
	explicit FTokenizedMessage(EMessageSeverity::Type InSeverity);

	EMessageSeverity::Type Severity;
	TArray<FText> TextTokens;
};
