#include "VexorLiveLinkSource.h"

#include "Common/UdpSocketBuilder.h"
#include "HAL/PlatformTime.h"
#include "HAL/RunnableThread.h"
#include "ILiveLinkClient.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "IPAddress.h"
#include "LiveLinkSourceSettings.h"
#include "Misc/QualifiedFrameTime.h"
#include "Misc/ScopeLock.h"
#include "Misc/Timecode.h"
#include "Misc/Timespan.h"
#include "Roles/LiveLinkAnimationRole.h"
#include "Roles/LiveLinkAnimationTypes.h"
#include "SocketSubsystem.h"
#include "Sockets.h"
#include "UObject/UnrealType.h"
#include "VexorStreamDecoder.h"

#define LOCTEXT_NAMESPACE "VexorLiveLinkSource"

DEFINE_LOG_CATEGORY_STATIC(LogVexorLiveLink, Log, All);

namespace
{
	/** Room for two bursts of 10 subjects at 240 Hz while the thread is away. */
	constexpr int32 ReceiveBufferBytes = 2 * 1024 * 1024;
	/** Refusals are logged at most this often, with the count since the last line. */
	constexpr double RefusalLogSeconds = 1.0;

	uint64 SenderKey(const FInternetAddr& Sender)
	{
		uint32 Ip = 0;
		Sender.GetIp(Ip);
		return (uint64(Ip) << 16) | uint64(uint16(Sender.GetPort()));
	}
}

FVexorLiveLinkSource::FVexorLiveLinkSource(const FVexorLiveLinkConnectionSettings& InConnectionSettings)
	: ConnectionSettings(InConnectionSettings)
{
}

FVexorLiveLinkSource::~FVexorLiveLinkSource()
{
	// A client that goes without asking for a shutdown must not leave the thread running into freed memory.
	Close(false);
}

void FVexorLiveLinkSource::ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid)
{
	Client = InClient;
	SourceGuid = InSourceGuid;
	Open();
}

void FVexorLiveLinkSource::InitializeSettings(ULiveLinkSourceSettings* Settings)
{
	// The settings object is what the client saves in presets, so it must carry this source's address.
	if (Settings)
	{
		Settings->ConnectionString = ConnectionSettings.ToString();
	}
}

void FVexorLiveLinkSource::Open()
{
	if (bIsShutdown || !Client)
	{
		return;
	}
	const double Now = FPlatformTime::Seconds();
	FIPv4Address ServerAddress;
	if (!FIPv4Address::Parse(ConnectionSettings.ServerAddress.TrimStartAndEnd(), ServerAddress))
	{
		UE_LOG(LogVexorLiveLink, Warning, TEXT("\"%s\" is not an IPv4 address such as 127.0.0.1; the Vexor source does not listen."), *ConnectionSettings.ServerAddress);
		FScopeLock Lock(&StatusLock);
		OpenState = EOpenState::BadAddress;
		return;
	}

	// An address of this machine is the adapter to listen on; any other is the server to listen for.
	SocketSubsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
	bool bIsLocalAdapter = ServerAddress == FIPv4Address::InternalLoopback;
	TArray<TSharedPtr<FInternetAddr>> Adapters;
	if (SocketSubsystem && !bIsLocalAdapter && SocketSubsystem->GetLocalAdapterAddresses(Adapters))
	{
		for (const TSharedPtr<FInternetAddr>& Adapter : Adapters)
		{
			uint32 AdapterIp = 0;
			Adapter->GetIp(AdapterIp);
			bIsLocalAdapter |= AdapterIp == ServerAddress.Value;
		}
	}
	bFilterSender = !bIsLocalAdapter;
	ServerIp = ServerAddress.Value;
	const FIPv4Endpoint Endpoint(bIsLocalAdapter ? ServerAddress : FIPv4Address::Any, uint16(ConnectionSettings.Port));

	Socket = SocketSubsystem ? FUdpSocketBuilder(TEXT("VexorLiveLinkSource")).AsNonBlocking().BoundToEndpoint(Endpoint).WithReceiveBufferSize(ReceiveBufferBytes).Build() : nullptr;
	if (!Socket)
	{
		const ESocketErrors Error = SocketSubsystem ? SocketSubsystem->GetLastErrorCode() : SE_SYSTEM;
		UE_LOG(LogVexorLiveLink, Warning, TEXT("The Vexor source cannot listen on %s (%s)."), *Endpoint.ToString(), SocketSubsystem ? SocketSubsystem->GetSocketError(Error) : TEXT("no socket subsystem"));
		FScopeLock Lock(&StatusLock);
		OpenState = Error == SE_EADDRINUSE ? EOpenState::PortInUse : EOpenState::CannotListen;
		return;
	}

	Decoder = MakeUnique<FVexorStreamDecoder>(ConnectionSettings.bIsZUp);
	SenderAddress = SocketSubsystem->CreateInternetAddr();
	ReceiveBuffer.SetNumUninitialized(VexorStream::MaxDatagramSize);
	Description = MakeUnique<FVexorSubjectDescription>();
	Frame = MakeUnique<FVexorFrame>();
	SubjectStates.Reset();
	SubjectStates.Reserve(16);
	RefusedAtLastLog = 0;
	LastRefusalLog = Now;
	bStopping = false;
	bSocketFailed = false;
	{
		FScopeLock Lock(&StatusLock);
		OpenState = EOpenState::Listening;
		OpenedTime = Now;
		LastFrameTime = -1.0;
		FramesPerSecond = 0.0;
		RefusedDatagrams = 0;
		OtherSenderDatagrams = 0;
	}
	Thread = FRunnableThread::Create(this, TEXT("VexorLiveLinkReceiver"), 128 * 1024, TPri_AboveNormal);
	if (!Thread)
	{
		SocketSubsystem->DestroySocket(Socket);
		Socket = nullptr;
		FScopeLock Lock(&StatusLock);
		OpenState = EOpenState::CannotListen;
	}
}

void FVexorLiveLinkSource::Close(bool bRemoveSubjects)
{
	if (Thread)
	{
		// Kill stops the loop, which looks at the flag at least every WaitSeconds, and waits for it.
		Thread->Kill(true);
		delete Thread;
		Thread = nullptr;
	}
	if (Socket)
	{
		SocketSubsystem->DestroySocket(Socket);
		Socket = nullptr;
	}
	if (bRemoveSubjects && Client)
	{
		for (const FSubjectState& Subject : SubjectStates)
		{
			Client->RemoveSubject_AnyThread(FLiveLinkSubjectKey(SourceGuid, Subject.Name));
		}
	}
	SubjectStates.Reset();
	FScopeLock Lock(&StatusLock);
	OpenState = EOpenState::Closed;
}

void FVexorLiveLinkSource::Stop()
{
	bStopping = true;
}

uint32 FVexorLiveLinkSource::Run()
{
	while (!bStopping)
	{
		// A wait with a timeout, never a read that blocks: the thread must notice a shutdown promptly.
		Socket->Wait(ESocketWaitConditions::WaitForRead, FTimespan::FromSeconds(WaitSeconds));
		while (!bStopping)
		{
			int32 BytesRead = 0;
			if (!Socket->RecvFrom(ReceiveBuffer.GetData(), ReceiveBuffer.Num(), BytesRead, *SenderAddress))
			{
				const ESocketErrors Error = SocketSubsystem->GetLastErrorCode();
				// Errors a peer causes (an unreachable port reported back, a datagram cut short) leave the
				// socket usable; one that says the socket itself is gone ends the source.
				if (Error == SE_EBADF || Error == SE_ENOTSOCK || Error == SE_EINVAL || Error == SE_ENETDOWN || Error == SE_EFAULT)
				{
					UE_LOG(LogVexorLiveLink, Error, TEXT("The Vexor source's socket failed (%s); it stops receiving."), SocketSubsystem->GetSocketError(Error));
					bSocketFailed = true;
					return 1;
				}
				break;
			}
			HandleDatagram(ReceiveBuffer.GetData(), BytesRead, *SenderAddress);
		}
		LogRefusals(FPlatformTime::Seconds());
	}
	return 0;
}

void FVexorLiveLinkSource::HandleDatagram(const uint8* Data, int32 Size, const FInternetAddr& Sender)
{
	if (bFilterSender)
	{
		uint32 SenderIp = 0;
		Sender.GetIp(SenderIp);
		if (SenderIp != ServerIp)
		{
			FScopeLock Lock(&StatusLock);
			++OtherSenderDatagrams;
			if (LatestRefusalReason.IsEmpty())
			{
				LatestRefusalReason = FString::Printf(TEXT("sender %s is not the server"), *Sender.ToString(false));
			}
			return;
		}
	}

	const EVexorDatagramResult Result = Decoder->Read(Data, Size, SenderKey(Sender), *Description, *Frame);
	if (FVexorStreamDecoder::IsRefusal(Result))
	{
		if (LatestRefusalReason.IsEmpty())
		{
			LatestRefusalReason = FVexorStreamDecoder::Describe(Result);
		}
		FScopeLock Lock(&StatusLock);
		RefusedDatagrams = Decoder->GetCounters().Refused;
		return;
	}
	if (Result == EVexorDatagramResult::Description)
	{
		PushStaticData(*Description);
	}
	else if (Result == EVexorDatagramResult::Frame)
	{
		PushFrame(*Frame);
	}
}

void FVexorLiveLinkSource::PushStaticData(const FVexorSubjectDescription& InDescription)
{
	FSubjectState* Subject = SubjectStates.FindByPredicate([&InDescription](const FSubjectState& State)
		{ return State.Name == InDescription.SubjectName; });
	if (!Subject)
	{
		Subject = &SubjectStates.AddDefaulted_GetRef();
		Subject->Name = InDescription.SubjectName;
	}
	Subject->DescriptionId = InDescription.DescriptionId;
	if (InDescription.bServerIsZUp != ConnectionSettings.bIsZUp && !Subject->bAxisMismatchLogged)
	{
		Subject->bAxisMismatchLogged = true;
		UE_LOG(LogVexorLiveLink, Warning, TEXT("Subject %s: the server sends %s data, and the source reads it as %s, its up axis setting."), *InDescription.SubjectName.ToString(), InDescription.bServerIsZUp ? TEXT("Z-up") : TEXT("Y-up"), ConnectionSettings.bIsZUp ? TEXT("Z-up") : TEXT("Y-up"));
	}

	FLiveLinkStaticDataStruct StaticData(FLiveLinkSkeletonStaticData::StaticStruct());
	FLiveLinkSkeletonStaticData* Skeleton = StaticData.Cast<FLiveLinkSkeletonStaticData>();
	Skeleton->SetBoneNames(InDescription.BoneNames);
	Skeleton->SetBoneParents(InDescription.BoneParents);
	Client->PushSubjectStaticData_AnyThread(FLiveLinkSubjectKey(SourceGuid, InDescription.SubjectName), ULiveLinkAnimationRole::StaticClass(), MoveTemp(StaticData));
}

void FVexorLiveLinkSource::PushFrame(const FVexorFrame& InFrame)
{
	FSubjectState* Subject = SubjectStates.FindByPredicate([&InFrame](const FSubjectState& State)
		{ return State.Name == InFrame.SubjectName; });
	if (!Subject || Subject->DescriptionId != InFrame.DescriptionId)
	{
		// The decoder completes a description before it passes its frames; this one was never pushed.
		return;
	}

	// The client takes each frame by value, so a frame is the one copy the engine's interface asks for.
	FLiveLinkFrameDataStruct FrameData(FLiveLinkAnimationFrameData::StaticStruct());
	FLiveLinkAnimationFrameData* Animation = FrameData.Cast<FLiveLinkAnimationFrameData>();
	Animation->WorldTime = FLiveLinkWorldTime();
	if (InFrame.bHasTimecode && InFrame.RateDenominator > 0 && InFrame.RateNumerator > 0)
	{
		const FFrameRate Rate(InFrame.RateNumerator, InFrame.RateDenominator);
		Animation->MetaData.SceneTime = FQualifiedFrameTime(FTimecode(InFrame.Hours, InFrame.Minutes, InFrame.Seconds, InFrame.Frames, false), Rate);
	}
	Animation->Transforms = InFrame.Transforms;
	Client->PushSubjectFrameData_AnyThread(FLiveLinkSubjectKey(SourceGuid, InFrame.SubjectName), MoveTemp(FrameData));

	CountFrame(*Subject, Animation->WorldTime.GetSourceTime());
}

void FVexorLiveLinkSource::CountFrame(FSubjectState& Subject, double Now)
{
	if (Subject.WindowFrames == 0)
	{
		Subject.WindowStart = Now;
	}
	++Subject.WindowFrames;
	const double Elapsed = Now - Subject.WindowStart;

	FScopeLock Lock(&StatusLock);
	LastFrameTime = Now;
	// The rate of the busiest subject, over windows of about a second.
	if (Elapsed >= 1.0)
	{
		const double Rate = double(Subject.WindowFrames - 1) / Elapsed;
		FramesPerSecond = Rate;
		for (const FSubjectState& Other : SubjectStates)
		{
			if (&Other != &Subject && Other.WindowFrames > Subject.WindowFrames)
			{
				FramesPerSecond = FMath::Max(FramesPerSecond, double(Other.WindowFrames - 1) / FMath::Max(Now - Other.WindowStart, 1e-3));
			}
		}
		Subject.WindowFrames = 0;
	}
	else if (FramesPerSecond <= 0.0 && Subject.WindowFrames >= 2 && Elapsed > 0.0)
	{
		FramesPerSecond = double(Subject.WindowFrames - 1) / Elapsed;
	}
}

void FVexorLiveLinkSource::LogRefusals(double Now)
{
	if (Now - LastRefusalLog < RefusalLogSeconds)
	{
		return;
	}
	uint64 Refused = 0;
	{
		FScopeLock Lock(&StatusLock);
		Refused = RefusedDatagrams + OtherSenderDatagrams;
	}
	if (Refused != RefusedAtLastLog)
	{
		UE_LOG(LogVexorLiveLink, Warning, TEXT("The Vexor source on port %d refused %llu datagrams in the last %.0f s (latest: %s)."), ConnectionSettings.Port, (unsigned long long)(Refused - RefusedAtLastLog), Now - LastRefusalLog, *LatestRefusalReason);
		RefusedAtLastLog = Refused;
	}
	LatestRefusalReason.Reset();
	LastRefusalLog = Now;
}

bool FVexorLiveLinkSource::IsSourceStillValid() const
{
	return !bIsShutdown && !bSocketFailed;
}

bool FVexorLiveLinkSource::RequestSourceShutdown()
{
	Close(false);
	bIsShutdown = true;
	Client = nullptr;
	return true;
}

FText FVexorLiveLinkSource::GetSourceType() const
{
	return LOCTEXT("SourceType", "Vexor");
}

FText FVexorLiveLinkSource::GetSourceMachineName() const
{
	return FText::FromString(ConnectionSettings.ServerAddress);
}

FText FVexorLiveLinkSource::GetSourceStatus() const
{
	if (bIsShutdown)
	{
		return LOCTEXT("SourceStatusStopped", "Stopped");
	}
	if (bSocketFailed)
	{
		return LOCTEXT("SourceStatusSocketFailed", "Connection lost");
	}
	const double Now = FPlatformTime::Seconds();
	FScopeLock Lock(&StatusLock);
	switch (OpenState)
	{
		case EOpenState::BadAddress:
			return FText::Format(LOCTEXT("SourceStatusBadAddress", "\"{0}\" is not an IPv4 address"), FText::FromString(ConnectionSettings.ServerAddress));
		case EOpenState::PortInUse:
			return FText::Format(LOCTEXT("SourceStatusPortInUse", "Port {0} in use"), FText::FromString(FString::Printf(TEXT("%d"), ConnectionSettings.Port)));
		case EOpenState::CannotListen:
			return FText::Format(LOCTEXT("SourceStatusCannotListen", "Cannot listen on port {0}"), FText::FromString(FString::Printf(TEXT("%d"), ConnectionSettings.Port)));
		case EOpenState::Closed:
			return LOCTEXT("SourceStatusNotReceiving", "Not receiving");
		case EOpenState::Listening:
			break;
	}

	FText State;
	if (LastFrameTime < 0.0)
	{
		State = LOCTEXT("SourceStatusWaiting", "Waiting for data");
	}
	else if (Now - LastFrameTime >= NoDataSeconds)
	{
		State = FText::Format(LOCTEXT("SourceStatusNoData", "No data for {0} s"), FText::FromString(FString::Printf(TEXT("%d"), int32(Now - LastFrameTime))));
	}
	else
	{
		State = FText::Format(LOCTEXT("SourceStatusReceiving", "Receiving, {0} fps"), FText::FromString(FString::Printf(TEXT("%d"), int32(FramesPerSecond + 0.5))));
	}
	if (RefusedDatagrams > 0 && OtherSenderDatagrams > 0)
	{
		return FText::Format(LOCTEXT("SourceStatusBothRefusals", "{0} ({1} datagrams refused, {2} from other senders)"), State, FText::FromString(FString::Printf(TEXT("%llu"), (unsigned long long)RefusedDatagrams)), FText::FromString(FString::Printf(TEXT("%llu"), (unsigned long long)OtherSenderDatagrams)));
	}
	if (RefusedDatagrams > 0)
	{
		return FText::Format(LOCTEXT("SourceStatusRefused", "{0} ({1} datagrams refused)"), State, FText::FromString(FString::Printf(TEXT("%llu"), (unsigned long long)RefusedDatagrams)));
	}
	if (OtherSenderDatagrams > 0)
	{
		return FText::Format(LOCTEXT("SourceStatusOtherSenders", "{0} ({1} datagrams from other senders refused)"), State, FText::FromString(FString::Printf(TEXT("%llu"), (unsigned long long)OtherSenderDatagrams)));
	}
	return State;
}

TSubclassOf<ULiveLinkSourceSettings> FVexorLiveLinkSource::GetSettingsClass() const
{
	return ULiveLinkSourceSettings::StaticClass();
}

void FVexorLiveLinkSource::OnSettingsChanged(ULiveLinkSourceSettings* Settings, const FPropertyChangedEvent& PropertyChangedEvent)
{
	// A connection string edited in the source's details takes effect on the source it describes.
	if (!Settings || PropertyChangedEvent.GetPropertyName() != GET_MEMBER_NAME_CHECKED(ULiveLinkSourceSettings, ConnectionString))
	{
		return;
	}
	// Fields the edit leaves out keep the source's values, and text that cannot be read changes nothing:
	// a typing slip must not move the source to the default server.
	const FString Before = ConnectionSettings.ToString();
	if (!ConnectionSettings.InitFromString(Settings->ConnectionString))
	{
		UE_LOG(LogVexorLiveLink, Warning, TEXT("\"%s\" is not a Vexor connection string, such as %s; the source keeps its connection."), *Settings->ConnectionString, *ConnectionSettings.ToString());
	}
	// The details and the presets saved from them show what the source now uses.
	Settings->ConnectionString = ConnectionSettings.ToString();
	if (Settings->ConnectionString != Before && !bIsShutdown && Client)
	{
		Close(true);
		Open();
	}
}

#undef LOCTEXT_NAMESPACE
