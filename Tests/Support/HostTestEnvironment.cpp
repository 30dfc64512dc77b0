#include "Support/HostTestEnvironment.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

FHostTestEnvironment::FHostTestEnvironment()
{
	FSlateApplication::Create();
}

FHostTestEnvironment::~FHostTestEnvironment()
{
	// Queued tasks may hold widgets; they go before the application that owns the windows.
	FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
	FSlateApplication::Shutdown();
}

TSharedRef<SWindow> FHostTestEnvironment::AddWindow(const TSharedRef<SWidget>& Content)
{
	return FSlateApplication::Get().AddWindow(SNew(SWindow).ClientSize(FVector2D(800, 600))[Content]);
}

void FHostTestEnvironment::PumpMainThread()
{
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	FSlateApplication::Get().Tick();
}
