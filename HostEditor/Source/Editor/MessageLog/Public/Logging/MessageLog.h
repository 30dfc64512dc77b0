// Adding messages to the editor's message log, as the engine's code does:
// FMessageLog("LoadErrors").Error(Text).
#pragma once

#include "CoreMinimal.h"
#include "Logging/TokenizedMessage.h"

/**
 * Collects messages and hands them to the message log when flushed or destroyed, so that tokens added
 * to a message after it was made still reach the log. A message added off the main thread reaches the
 * log once the main thread runs its queued tasks.
 */
class MESSAGELOG_API FMessageLog
{
public:
	explicit FMessageLog(const FName& InLogName);
	~FMessageLog();
	FMessageLog(const FMessageLog&) = delete;
	FMessageLog& operator=(const FMessageLog&) = delete;

	TSharedRef<FTokenizedMessage> Message(EMessageSeverity::Type InSeverity, const FText& InMessage = FText());
	TSharedRef<FTokenizedMessage> Error(const FText& InMessage = FText());
	TSharedRef<FTokenizedMessage> PerformanceWarning(const FText& InMessage = FText());
	TSharedRef<FTokenizedMessage> Warning(const FText& InMessage = FText());
	TSharedRef<FTokenizedMessage> Info(const FText& InMessage = FText());
	void AddMessage(const TSharedRef<FTokenizedMessage>& InMessage);

	void Flush();
	FName GetLogName() const { return LogName; }

private:
	FName LogName;
	TArray<TSharedRef<FTokenizedMessage>> Messages;
};
