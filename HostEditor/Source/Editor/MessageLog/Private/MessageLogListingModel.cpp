/*
 * Holds the message list that listings show, capped in length and guarded by one mutex, together
 * with a revision counter that rises on each change so that viewers can poll for updates. Besides
 * direct AddMessage calls, it can register itself as an output device of the global log and then
 * turns the log's warnings and errors into messages.
 */
#include "MessageLogListingModel.h"

#include "MessageLogModule.h"
#include "Modules/ModuleManager.h"

FMessageLogListingModel::FMessageLogListingModel(int32 InMaxMessages)
	: Revision(0)
	, MaxMessages(FMath::Max(InMaxMessages, 1))
	, bCapturingGlobalLog(false)
{
}

FMessageLogListingModel::~FMessageLogListingModel()
{
	// The global log calls its devices under its own lock, so once this returns no line is on its way here.
	CaptureGlobalLog(false);
}

TSharedRef<FMessageLogListingModel> FMessageLogListingModel::Get()
{
	TSharedPtr<FMessageLogListingModel> Log = FModuleManager::LoadModuleChecked<FMessageLogModule>(TEXT("MessageLog")).GetMessageLog();
	check(Log.IsValid());
	return Log.ToSharedRef();
}

void FMessageLogListingModel::CaptureGlobalLog(bool bCapture)
{
	// A repeated call does nothing, so the device is never added twice, nor removed when it was
	// never added.
	if (bCapture == bCapturingGlobalLog)
	{
		return;
	}
	bCapturingGlobalLog = bCapture;
	if (bCapture)
	{
		GLog->AddOutputDevice(this);
	}
	else
	{
		GLog->RemoveOutputDevice(this);
	}
}

void FMessageLogListingModel::AddMessage(EMessageSeverity::Type Severity, const FText& Text)
{
	AddMessage(FTokenizedMessage::Create(Severity, Text));
}

void FMessageLogListingModel::AddMessage(const TSharedRef<FTokenizedMessage>& Message)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	AddMessageLocked(Message);
}

void FMessageLogListingModel::AddMessageLocked(const TSharedRef<FTokenizedMessage>& Message)
{
	Messages.Add(Message);
	if (Messages.Num() > MaxMessages)
	{
		// The oldest messages go first: with MaxMessages 3 and 4 held, RemoveAt(0, 1) drops the
		// first one.
		Messages.RemoveAt(0, Messages.Num() - MaxMessages);
	}
	// The revision counts changes, not messages, so it keeps rising once the cap is reached.
	++Revision;
}

TArray<TSharedRef<FTokenizedMessage>> FMessageLogListingModel::GetMessages() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// A copy is returned so that callers can walk the list without holding the lock.
	return Messages;
}

uint64 FMessageLogListingModel::GetRevision() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Revision;
}

void FMessageLogListingModel::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Messages.Empty();
	++Revision;
}

void FMessageLogListingModel::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// The flag bits are masked off first. Lower levels are more severe, so Log, Display and the
	// more verbose levels are dropped, Warning becomes a warning, and Fatal and Error become
	// errors.
	const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level == ELogVerbosity::NoLogging || Level > ELogVerbosity::Warning)
	{
		return;
	}
	const EMessageSeverity::Type Severity = Level == ELogVerbosity::Warning ? EMessageSeverity::Warning : EMessageSeverity::Error;
	// Made under the lock, so that this thread lets go of its reference before the main thread can copy the list.
	std::lock_guard<std::mutex> Lock(Mutex);
	AddMessageLocked(FTokenizedMessage::Create(Severity, FText::FromString(V)));
}
