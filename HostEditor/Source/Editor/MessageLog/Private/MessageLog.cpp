/*
 * Gathers tokenized messages for a named log in a local array and hands them to the shared listing
 * model as one batch on Flush, which the destructor also runs. The severity helpers return the
 * very reference they store, so the caller can still add text to a message before it is flushed.
 */
#include "Logging/MessageLog.h"

#include "Async/Async.h"
#include "MessageLogListingModel.h"

FMessageLog::FMessageLog(const FName& InLogName)
	: LogName(InLogName)
{
}

FMessageLog::~FMessageLog()
{
	Flush();
}

TSharedRef<FTokenizedMessage> FMessageLog::Message(EMessageSeverity::Type InSeverity, const FText& InMessage)
{
	TSharedRef<FTokenizedMessage> NewMessage = FTokenizedMessage::Create(InSeverity, InMessage);
	Messages.Add(NewMessage);
	return NewMessage;
}

TSharedRef<FTokenizedMessage> FMessageLog::Error(const FText& InMessage)
{
	return Message(EMessageSeverity::Error, InMessage);
}

TSharedRef<FTokenizedMessage> FMessageLog::PerformanceWarning(const FText& InMessage)
{
	return Message(EMessageSeverity::PerformanceWarning, InMessage);
}

TSharedRef<FTokenizedMessage> FMessageLog::Warning(const FText& InMessage)
{
	return Message(EMessageSeverity::Warning, InMessage);
}

TSharedRef<FTokenizedMessage> FMessageLog::Info(const FText& InMessage)
{
	return Message(EMessageSeverity::Info, InMessage);
}

void FMessageLog::AddMessage(const TSharedRef<FTokenizedMessage>& InMessage)
{
	Messages.Add(InMessage);
}

void FMessageLog::Flush()
{
	if (Messages.Num() == 0)
	{
		return;
	}
	// Messages is left empty and ready for a new batch; the lambda takes its own copy of the
	// batch, so it can outlive this log when it is queued.
	TArray<TSharedRef<FTokenizedMessage>> ToAdd = MoveTemp(Messages);
	Messages.Reset();
	auto AddToLog = [ToAdd]()
	{
		TSharedRef<FMessageLogListingModel> Log = FMessageLogListingModel::Get();
		for (const TSharedRef<FTokenizedMessage>& Message : ToAdd)
		{
			Log->AddMessage(Message);
		}
	};
	// Only the main thread may look the log up through the module manager.
	if (IsInGameThread())
	{
		AddToLog();
	}
	else
	{
		// Off the main thread the batch is only queued, so its messages reach the listing some
		// time after Flush returns.
		Async(EAsyncExecution::TaskGraphMainThread, MoveTemp(AddToLog));
	}
}
