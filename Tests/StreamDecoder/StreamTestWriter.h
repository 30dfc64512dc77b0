// Writes Vexor stream datagrams byte by byte from the format's tables, apart from the decoder, so that
// tests, the fuzzer's seeds and the benchmark feed the decoder what a server sends.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace StreamTest
{
	using FBytes = std::vector<uint8_t>;

	struct FBone
	{
		int16_t Parent = -1;
		std::string Name;
	};

	struct FDescription
	{
		std::string Subject = "Performer";
		uint8_t Kind = 0;
		uint32_t DescriptionId = 1;
		uint8_t UpAxis = 1;
		uint8_t Flags = 0;
		float CentimetersPerUnit = 100.f;
		std::vector<FBone> Bones;
	};

	struct FPose
	{
		float Translation[3] = { 0.f, 0.f, 0.f };
		float Rotation[4] = { 0.f, 0.f, 0.f, 1.f };
		float Scale[3] = { 1.f, 1.f, 1.f };
	};

	struct FFrame
	{
		std::string Subject = "Performer";
		uint32_t DescriptionId = 1;
		uint32_t FrameNumber = 0;
		double CaptureTime = 0.0;
		bool bHasTimecode = false;
		uint8_t Timecode[4] = { 0, 0, 0, 0 };
		uint32_t RateNumerator = 0;
		uint32_t RateDenominator = 1;
		bool bHasScale = false;
		std::vector<FPose> Bones;
	};

	inline void PutU8(FBytes& Out, uint8_t Value)
	{
		Out.push_back(Value);
	}
	inline void PutU16(FBytes& Out, uint16_t Value)
	{
		Out.push_back(uint8_t(Value));
		Out.push_back(uint8_t(Value >> 8));
	}
	inline void PutU32(FBytes& Out, uint32_t Value)
	{
		for (int Shift = 0; Shift < 32; Shift += 8)
		{
			Out.push_back(uint8_t(Value >> Shift));
		}
	}
	inline void PutU64(FBytes& Out, uint64_t Value)
	{
		for (int Shift = 0; Shift < 64; Shift += 8)
		{
			Out.push_back(uint8_t(Value >> Shift));
		}
	}
	inline void PutF32(FBytes& Out, float Value)
	{
		uint32_t Bits = 0;
		std::memcpy(&Bits, &Value, sizeof(Bits));
		PutU32(Out, Bits);
	}
	inline void PutF64(FBytes& Out, double Value)
	{
		uint64_t Bits = 0;
		std::memcpy(&Bits, &Value, sizeof(Bits));
		PutU64(Out, Bits);
	}
	inline void PutString(FBytes& Out, const std::string& Value)
	{
		Out.push_back(uint8_t(Value.size()));
		Out.insert(Out.end(), Value.begin(), Value.end());
	}

	inline FBytes Header(uint8_t Kind, uint32_t SessionId, uint32_t Sequence)
	{
		FBytes Out = { 'V', 'X', 'L', 'S', 1, Kind, 0, 0 };
		PutU32(Out, SessionId);
		PutU32(Out, Sequence);
		return Out;
	}

	/** The description's bones [First, First + Count) as part PartIndex of PartCount. */
	inline FBytes DescriptionPart(const FDescription& Description, uint32_t SessionId, uint32_t Sequence, int PartIndex, int PartCount, int First, int Count)
	{
		FBytes Out = Header(1, SessionId, Sequence);
		PutString(Out, Description.Subject);
		PutU8(Out, Description.Kind);
		PutU32(Out, Description.DescriptionId);
		PutU8(Out, Description.UpAxis);
		PutU8(Out, Description.Flags);
		PutF32(Out, Description.CentimetersPerUnit);
		PutU16(Out, uint16_t(Description.Bones.size()));
		PutU16(Out, uint16_t(PartIndex));
		PutU16(Out, uint16_t(PartCount));
		PutU16(Out, uint16_t(First));
		PutU16(Out, uint16_t(Count));
		for (int Index = First; Index < First + Count; ++Index)
		{
			PutU16(Out, uint16_t(Description.Bones[Index].Parent));
			PutString(Out, Description.Bones[Index].Name);
		}
		return Out;
	}

	/** Splits a description as a server does: as many bones per part as fit in MaxPartSize bytes. */
	inline std::vector<FBytes> DescriptionParts(const FDescription& Description, uint32_t SessionId, uint32_t FirstSequence, size_t MaxPartSize = 1200)
	{
		const size_t Fixed = 16 + 1 + Description.Subject.size() + 21;
		std::vector<std::pair<int, int>> Ranges;
		int First = 0;
		size_t Size = Fixed;
		for (int Index = 0; Index < int(Description.Bones.size()); ++Index)
		{
			const size_t BoneSize = 3 + Description.Bones[Index].Name.size();
			if (Index > First && Size + BoneSize > MaxPartSize)
			{
				Ranges.emplace_back(First, Index - First);
				First = Index;
				Size = Fixed;
			}
			Size += BoneSize;
		}
		Ranges.emplace_back(First, int(Description.Bones.size()) - First);
		std::vector<FBytes> Parts;
		for (size_t Part = 0; Part < Ranges.size(); ++Part)
		{
			Parts.push_back(DescriptionPart(Description, SessionId, FirstSequence + uint32_t(Part), int(Part), int(Ranges.size()), Ranges[Part].first, Ranges[Part].second));
		}
		return Parts;
	}

	inline FBytes FrameDatagram(const FFrame& Frame, uint32_t SessionId, uint32_t Sequence)
	{
		FBytes Out = Header(2, SessionId, Sequence);
		PutString(Out, Frame.Subject);
		PutU32(Out, Frame.DescriptionId);
		PutU32(Out, Frame.FrameNumber);
		PutF64(Out, Frame.CaptureTime);
		PutU8(Out, uint8_t((Frame.bHasTimecode ? 1 : 0) | (Frame.bHasScale ? 2 : 0)));
		if (Frame.bHasTimecode)
		{
			Out.insert(Out.end(), Frame.Timecode, Frame.Timecode + 4);
			PutU32(Out, Frame.RateNumerator);
			PutU32(Out, Frame.RateDenominator);
		}
		PutU16(Out, uint16_t(Frame.Bones.size()));
		for (const FPose& Pose : Frame.Bones)
		{
			for (float Value : Pose.Translation)
			{
				PutF32(Out, Value);
			}
			for (float Value : Pose.Rotation)
			{
				PutF32(Out, Value);
			}
			if (Frame.bHasScale)
			{
				for (float Value : Pose.Scale)
				{
					PutF32(Out, Value);
				}
			}
		}
		return Out;
	}

	/** A chain of Count bones named Prefix0, Prefix1, ..., each the child of the one before. */
	inline FDescription Chain(const std::string& Subject, int Count, const std::string& Prefix = "Bone")
	{
		FDescription Description;
		Description.Subject = Subject;
		for (int Index = 0; Index < Count; ++Index)
		{
			Description.Bones.push_back({ int16_t(Index - 1), Prefix + std::to_string(Index) });
		}
		return Description;
	}

	/** A frame that fits the description, every bone at rest but for a distinct translation. */
	inline FFrame RestFrame(const FDescription& Description, uint32_t FrameNumber)
	{
		FFrame Frame;
		Frame.Subject = Description.Subject;
		Frame.DescriptionId = Description.DescriptionId;
		Frame.FrameNumber = FrameNumber;
		Frame.CaptureTime = FrameNumber / 120.0;
		Frame.bHasScale = (Description.Flags & 1) != 0;
		Frame.Bones.resize(Description.Bones.size());
		for (size_t Index = 0; Index < Frame.Bones.size(); ++Index)
		{
			Frame.Bones[Index].Translation[0] = 0.01f * float(Index);
		}
		return Frame;
	}
} // namespace StreamTest
