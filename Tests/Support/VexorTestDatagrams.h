// Datagrams of the Vexor stream, version 1, written byte by byte for tests, and a UDP sender for them.
#pragma once

#include "CoreMinimal.h"
#include "IPAddress.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <cstring>
#include <string>
#include <vector>

namespace VexorTest
{
	/** One bone of a pose in stream units and the stream's own axes: translation, rotation (x, y, z, w). */
	struct FBonePose
	{
		float T[3] = { 0.f, 0.f, 0.f };
		float Q[4] = { 0.f, 0.f, 0.f, 1.f };
	};

	class FWriter
	{
	public:
		void U8(uint8 V) { Bytes.push_back(V); }
		void U16(uint16 V) { Raw(&V, 2); }
		void I16(int16 V) { Raw(&V, 2); }
		void U32(uint32 V) { Raw(&V, 4); }
		void F32(float V) { Raw(&V, 4); }
		void F64(double V) { Raw(&V, 8); }
		void Str(const std::string& S)
		{
			U8(uint8(S.size()));
			Raw(S.data(), S.size());
		}
		void Header(uint8 Kind, uint32 Session, uint32 Sequence)
		{
			const uint8 Magic[4] = { 'V', 'X', 'L', 'S' };
			Raw(Magic, 4);
			U8(1);
			U8(Kind);
			U16(0);
			U32(Session);
			U32(Sequence);
		}
		std::vector<uint8> Bytes;

	private:
		void Raw(const void* Data, size_t Size)
		{
			// The host is little-endian, as the stream is.
			const uint8* P = static_cast<const uint8*>(Data);
			Bytes.insert(Bytes.end(), P, P + Size);
		}
	};

	/** A whole description in one part. */
	inline std::vector<uint8> Description(uint32 Session, uint32 Sequence, const std::string& Subject, uint32 DescriptionId, bool bServerZUp, float CentimetersPerUnit, const std::vector<std::string>& Bones, const std::vector<int16>& Parents)
	{
		FWriter W;
		W.Header(1, Session, Sequence);
		W.Str(Subject);
		W.U8(0);
		W.U32(DescriptionId);
		W.U8(bServerZUp ? 2 : 1);
		W.U8(0);
		W.F32(CentimetersPerUnit);
		W.U16(uint16(Bones.size()));
		W.U16(0);
		W.U16(1);
		W.U16(0);
		W.U16(uint16(Bones.size()));
		// Each bone: its parent, then its name.
		for (size_t Bone = 0; Bone < Bones.size(); ++Bone)
		{
			W.I16(Parents[Bone]);
			W.Str(Bones[Bone]);
		}
		return W.Bytes;
	}

	inline std::vector<uint8> Frame(uint32 Session, uint32 Sequence, const std::string& Subject, uint32 DescriptionId, uint32 FrameNumber, const std::vector<FBonePose>& Pose, bool bTimecode = false)
	{
		FWriter W;
		W.Header(2, Session, Sequence);
		W.Str(Subject);
		W.U32(DescriptionId);
		W.U32(FrameNumber);
		W.F64(FrameNumber / 120.0);
		W.U8(bTimecode ? 1 : 0);
		if (bTimecode)
		{
			W.U8(10);
			W.U8(20);
			W.U8(30);
			W.U8(12);
			W.U32(24);
			W.U32(1);
		}
		W.U16(uint16(Pose.size()));
		for (const FBonePose& Bone : Pose)
		{
			for (const float V : Bone.T)
			{
				W.F32(V);
			}
			for (const float V : Bone.Q)
			{
				W.F32(V);
			}
		}
		return W.Bytes;
	}

	/** A UDP socket of the host's platform subsystem that sends to one port of the loopback address. */
	class FSender
	{
	public:
		explicit FSender(int32 InPort, uint32 FromIp = 0x7F000001)
		{
			Subsystem = ISocketSubsystem::Get();
			Socket = Subsystem->CreateSocket(FName(TEXT("DGram")), TEXT("VexorTestSender"), FName(TEXT("IPv4")));
			// Bound to a chosen loopback address, so that tests can send as a sender other than 127.0.0.1.
			TSharedRef<FInternetAddr> From = Subsystem->CreateInternetAddr();
			From->SetIp(FromIp);
			From->SetPort(0);
			Socket->Bind(*From);
			Destination = Subsystem->CreateInternetAddr();
			Destination->SetIp(0x7F000001);
			Destination->SetPort(InPort);
		}
		~FSender() { Subsystem->DestroySocket(Socket); }

		bool Send(const std::vector<uint8>& Datagram)
		{
			int32 Sent = 0;
			return Socket->SendTo(Datagram.data(), int32(Datagram.size()), Sent, *Destination) && Sent == int32(Datagram.size());
		}

	private:
		ISocketSubsystem* Subsystem = nullptr;
		FSocket* Socket = nullptr;
		TSharedPtr<FInternetAddr> Destination;
	};

	/** A UDP port nobody on this machine listens on right now (a probe is bound to port 0, then closed). */
	inline int32 FreePort()
	{
		ISocketSubsystem* Subsystem = ISocketSubsystem::Get();
		FSocket* Probe = Subsystem->CreateSocket(FName(TEXT("DGram")), TEXT("VexorTestPortProbe"), FName(TEXT("IPv4")));
		TSharedRef<FInternetAddr> Any = Subsystem->CreateInternetAddr();
		Any->SetPort(0);
		Probe->Bind(*Any);
		const int32 Port = Probe->GetPortNo();
		Subsystem->DestroySocket(Probe);
		return Port;
	}
}
