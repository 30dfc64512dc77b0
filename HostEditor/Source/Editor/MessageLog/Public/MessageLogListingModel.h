// The messages the "Message Log" window lists: every warning and error written to the global log, and
// the messages added for the user through FMessageLog.
#pragma once

#include "CoreMinimal.h"
#include "Logging/TokenizedMessage.h"
#include "Misc/OutputDevice.h"

#include <mutex>

/**
 * Keeps the newest messages, oldest first. Lines reach it from any thread through the global log, so
 * everything but Get is safe to call from any thread; widgets follow it by its revision on their tick.
 */
class MESSAGELOG_API FMessageLogListingModel : public FOutputDevice
{
public:
	enum
	{
		DefaultMaxMessages = 1000
	};

	explicit FMessageLogListingModel(int32 InMaxMessages = DefaultMaxMessages);
	/** Stops taking lines from the global log, if it was. */
	virtual ~FMessageLogListingModel();

	/** The editor's message log, kept by the MessageLog module (loaded on first use). Main thread only. */
	static TSharedRef<FMessageLogListingModel> Get();

	/** Takes the warnings and errors written to GLog from now on, or stops taking them. */
	void CaptureGlobalLog(bool bCapture);

	void AddMessage(EMessageSeverity::Type Severity, const FText& Text);
	void AddMessage(const TSharedRef<FTokenizedMessage>& Message);
	TArray<TSharedRef<FTokenizedMessage>> GetMessages() const;
	int32 GetMaxMessages() const { return MaxMessages; }
	/** Changes whenever a message is added or the log is cleared. */
	uint64 GetRevision() const;
	void Clear();

	/** A log line: warnings and errors become messages, lines of lesser verbosity are left out. */
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

private:
	void AddMessageLocked(const TSharedRef<FTokenizedMessage>& Message);

	mutable std::mutex Mutex;
	TArray<TSharedRef<FTokenizedMessage>> Messages;
	uint64 Revision;
	int32 MaxMessages;
	bool bCapturingGlobalLog;
};
