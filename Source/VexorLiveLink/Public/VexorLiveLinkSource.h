#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "HAL/Runnable.h"
#include "Templates/UniquePtr.h"
#include "ILiveLinkSource.h"
#include "VexorLiveLinkConnectionSettings.h"

#include <atomic>

class FInternetAddr;
class FRunnableThread;
class FSocket;
class FVexorStreamDecoder;
class ILiveLinkClient;
class ISocketSubsystem;
struct FVexorFrame;
struct FVexorSubjectDescription;

/**
 * A Live Link source for one Vexor capture server. It listens for the server's UDP stream on a thread
 * of its own, decodes it, and pushes each subject's skeleton and frames to the client.
 *
 * Listening: when the server address is one of this machine's adapters (the connection panel's
 * choice; "127.0.0.1" is this machine), the socket is bound to that address and takes any sender;
 * for a remote server typed in, it is bound to all adapters and takes only that server's datagrams.
 *
 * The thread is the source's own FRunnable rather than an FUdpSocketReceiver, which allocates a new
 * reader for every datagram: here one buffer, one decoder and one frame serve every datagram, so only
 * the frame handed to the client (which takes it by value) is allocated per frame.
 */
class VEXORLIVELINK_API FVexorLiveLinkSource : public ILiveLinkSource, public FRunnable
{
public:
	explicit FVexorLiveLinkSource(const FVexorLiveLinkConnectionSettings& InConnectionSettings);
	virtual ~FVexorLiveLinkSource();

	// ILiveLinkSource
	virtual void ReceiveClient(ILiveLinkClient* InClient, FGuid InSourceGuid) override;
	virtual void InitializeSettings(ULiveLinkSourceSettings* Settings) override;
	virtual bool IsSourceStillValid() const override;
	virtual bool RequestSourceShutdown() override;
	virtual FText GetSourceType() const override;
	virtual FText GetSourceMachineName() const override;
	virtual FText GetSourceStatus() const override;
	virtual TSubclassOf<ULiveLinkSourceSettings> GetSettingsClass() const override;
	virtual void OnSettingsChanged(ULiveLinkSourceSettings* Settings, const FPropertyChangedEvent& PropertyChangedEvent) override;

	// FRunnable: the receiving thread.
	virtual uint32 Run() override;
	virtual void Stop() override;

	const FVexorLiveLinkConnectionSettings& GetConnectionSettings() const { return ConnectionSettings; }

	/** Seconds without frames after which the status says so. */
	static constexpr double NoDataSeconds = 1.0;
	/** How long the receiving thread waits for a datagram before it looks whether it should stop. */
	static constexpr float WaitSeconds = 0.02f;

private:
	/** Why the source does not listen, when it does not. */
	enum class EOpenState : uint8
	{
		Listening,
		BadAddress,
		PortInUse,
		CannotListen,
		Closed,
	};

	/** A subject the stream has described, as the receiving thread tracks it. */
	struct FSubjectState
	{
		FName Name;
		uint32 DescriptionId = 0;
		bool bAxisMismatchLogged = false;
		/** Frames counted since WindowStart, for the frame rate. */
		double WindowStart = 0.0;
		int32 WindowFrames = 0;
	};

	/** Opens the socket and starts the receiving thread, per the connection settings. */
	void Open();
	/** Stops the thread and closes the socket; the subjects it pushed are removed when bRemoveSubjects. */
	void Close(bool bRemoveSubjects);

	void HandleDatagram(const uint8* Data, int32 Size, const FInternetAddr& Sender);
	void PushStaticData(const FVexorSubjectDescription& Description);
	void PushFrame(const FVexorFrame& Frame);
	void CountFrame(FSubjectState& Subject, double Now);
	void LogRefusals(double Now);

	FVexorLiveLinkConnectionSettings ConnectionSettings;
	ILiveLinkClient* Client = nullptr;
	FGuid SourceGuid;
	bool bIsShutdown = false;

	ISocketSubsystem* SocketSubsystem = nullptr;
	FSocket* Socket = nullptr;
	FRunnableThread* Thread = nullptr;
	std::atomic<bool> bStopping{ false };
	std::atomic<bool> bSocketFailed{ false };

	/** Set when listening on all adapters for one remote server: only its datagrams are taken. */
	bool bFilterSender = false;
	uint32 ServerIp = 0;

	// Owned by the receiving thread while it runs; sized once, so receiving allocates nothing per datagram.
	TUniquePtr<FVexorStreamDecoder> Decoder;
	TSharedPtr<FInternetAddr> SenderAddress;
	TArray<uint8> ReceiveBuffer;
	TUniquePtr<FVexorSubjectDescription> Description;
	TUniquePtr<FVexorFrame> Frame;
	TArray<FSubjectState> SubjectStates;
	uint64 RefusedAtLastLog = 0;
	double LastRefusalLog = 0.0;
	FString LatestRefusalReason;

	/** Guards what the status reads: written by the receiving thread, read on the main thread. */
	mutable FCriticalSection StatusLock;
	EOpenState OpenState = EOpenState::Closed;
	double OpenedTime = 0.0;
	double LastFrameTime = -1.0;
	double FramesPerSecond = 0.0;
	uint64 RefusedDatagrams = 0;
	uint64 OtherSenderDatagrams = 0;
};
