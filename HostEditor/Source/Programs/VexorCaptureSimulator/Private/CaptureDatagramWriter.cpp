#include "CaptureDatagramWriter.h"

#include "Utf8Text.h"

#include <cmath>
#include <cstring>

namespace
{
	/** Little-endian fields, whatever this machine's byte order. */
	class FByteWriter
	{
	public:
		explicit FByteWriter(std::vector<uint8_t>& InBytes)
			: Bytes(InBytes)
		{
		}

		void U8(uint8_t Value) { Bytes.push_back(Value); }
		void U16(uint16_t Value) { Unsigned(Value, 2); }
		void I16(int16_t Value) { Unsigned(uint16_t(Value), 2); }
		void U32(uint32_t Value) { Unsigned(Value, 4); }
		void F32(float Value)
		{
			uint32_t Bits = 0;
			std::memcpy(&Bits, &Value, sizeof(Bits));
			Unsigned(Bits, 4);
		}
		void F64(double Value)
		{
			uint64_t Bits = 0;
			std::memcpy(&Bits, &Value, sizeof(Bits));
			Unsigned(Bits, 8);
		}
		void String(const std::string& Value)
		{
			U8(uint8_t(Value.size()));
			Bytes.insert(Bytes.end(), Value.begin(), Value.end());
		}

	private:
		void Unsigned(uint64_t Value, int NumBytes)
		{
			for (int Index = 0; Index < NumBytes; ++Index)
			{
				Bytes.push_back(uint8_t(Value >> (8 * Index)));
			}
		}

		std::vector<uint8_t>& Bytes;
	};

	// Subject name, kind, description id, up axis, flags, centimetres per unit, then five u16 counts.
	size_t DescriptionPartOverhead(const FStreamDescription& Description)
	{
		return CaptureStream::HeaderSize + 1 + Description.SubjectName.size() + 1 + 4 + 1 + 1 + 4 + 5 * 2;
	}

	size_t DescriptionBoneSize(const std::string& BoneName)
	{
		return 2 + 1 + BoneName.size();
	}

	std::string CheckString(const std::string& Value, const char* What)
	{
		if (Value.empty() || Value.size() > CaptureStream::MaxStringBytes)
		{
			return std::string(What) + " must be 1 to 255 bytes long, not " + std::to_string(Value.size());
		}
		if (!IsStreamableUtf8(Value))
		{
			return std::string(What) + " must be UTF-8 without a null character";
		}
		return std::string();
	}

	bool IsFinite(const FSimVector& V)
	{
		return std::isfinite(float(V.X)) && std::isfinite(float(V.Y)) && std::isfinite(float(V.Z));
	}
}

FCaptureDatagramWriter::FCaptureDatagramWriter(uint32_t InSessionId, uint32_t FirstSequence)
	: SessionId(InSessionId)
	, NextSequence(FirstSequence)
{
}

void FCaptureDatagramWriter::StartSession(uint32_t InSessionId, uint32_t FirstSequence)
{
	SessionId = InSessionId;
	NextSequence = FirstSequence;
}

std::string FCaptureDatagramWriter::Validate(const FStreamDescription& Description)
{
	std::string Error = CheckString(Description.SubjectName, "a subject name");
	if (!Error.empty())
	{
		return Error;
	}
	const size_t NumBones = Description.BoneNames.size();
	if (NumBones < 1 || NumBones > size_t(CaptureStream::MaxBones))
	{
		return "subject " + Description.SubjectName + " has " + std::to_string(NumBones) + " bones; the stream carries 1 to 1024";
	}
	if (Description.BoneParents.size() != NumBones)
	{
		return "subject " + Description.SubjectName + " has " + std::to_string(Description.BoneParents.size()) + " parents for " + std::to_string(NumBones) + " bones";
	}
	if (!std::isfinite(Description.CentimetersPerUnit) || Description.CentimetersPerUnit <= 0.f)
	{
		return "centimetres per unit must be finite and above 0";
	}
	for (size_t Index = 0; Index < NumBones; ++Index)
	{
		Error = CheckString(Description.BoneNames[Index], "a bone name");
		if (!Error.empty())
		{
			return Error + " (bone " + std::to_string(Index) + " of " + Description.SubjectName + ")";
		}
		const int16_t Parent = Description.BoneParents[Index];
		if (Parent < -1 || Parent >= int32_t(Index))
		{
			return "bone " + std::to_string(Index) + " of " + Description.SubjectName + " has parent " + std::to_string(Parent) + "; a parent comes before its child";
		}
	}
	return std::string();
}

std::string FCaptureDatagramWriter::Validate(const FStreamFrame& Frame)
{
	std::string Error = CheckString(Frame.SubjectName, "a subject name");
	if (!Error.empty())
	{
		return Error;
	}
	const size_t NumBones = Frame.Transforms.size();
	if (NumBones < 1 || NumBones > size_t(CaptureStream::MaxBones))
	{
		return "a frame of " + Frame.SubjectName + " has " + std::to_string(NumBones) + " bones; the stream carries 1 to 1024";
	}
	if (Frame.bHasTimecode && Frame.Timecode.RateDenominator == 0)
	{
		return "a timecode's rate denominator must be above 0";
	}
	if (!std::isfinite(Frame.CaptureTime))
	{
		return "a capture time must be finite";
	}
	for (size_t Index = 0; Index < NumBones; ++Index)
	{
		const FSimTransform& Transform = Frame.Transforms[Index];
		const FSimQuat& Q = Transform.Rotation;
		const FSimVector RotationPart{ Q.X, Q.Y, Q.Z };
		const bool bFinite = IsFinite(Transform.Translation) && IsFinite(RotationPart) && std::isfinite(float(Q.W)) && (!Frame.bHasScale || IsFinite(Transform.Scale));
		if (!bFinite)
		{
			return "bone " + std::to_string(Index) + " of " + Frame.SubjectName + " has a value that is not finite";
		}
		if (float(Q.X) == 0.f && float(Q.Y) == 0.f && float(Q.Z) == 0.f && float(Q.W) == 0.f)
		{
			return "bone " + std::to_string(Index) + " of " + Frame.SubjectName + " has an all-zero rotation";
		}
	}
	return std::string();
}

std::vector<FDescriptionPartRange> FCaptureDatagramWriter::SplitDescription(const FStreamDescription& Description)
{
	std::vector<FDescriptionPartRange> Parts;
	const size_t Overhead = DescriptionPartOverhead(Description);
	size_t Size = Overhead;
	for (int32_t Bone = 0; Bone < int32_t(Description.BoneNames.size()); ++Bone)
	{
		const size_t BoneSize = DescriptionBoneSize(Description.BoneNames[size_t(Bone)]);
		// A part always takes at least one bone: with names of at most 255 bytes one always fits.
		if (Parts.empty() || Size + BoneSize > CaptureStream::MaxDescriptionPartSize)
		{
			Parts.push_back(FDescriptionPartRange{ Bone, 0 });
			Size = Overhead;
		}
		++Parts.back().NumBones;
		Size += BoneSize;
	}
	return Parts;
}

void FCaptureDatagramWriter::WriteHeader(std::vector<uint8_t>& Bytes, uint8_t Kind)
{
	FByteWriter Writer(Bytes);
	for (const uint8_t Byte : CaptureStream::Magic)
	{
		Writer.U8(Byte);
	}
	Writer.U8(CaptureStream::Version);
	Writer.U8(Kind);
	Writer.U16(0);
	Writer.U32(SessionId);
	// Unsigned arithmetic wraps at 2^32, as the format's sequence does.
	Writer.U32(NextSequence++);
}

bool FCaptureDatagramWriter::WriteDescription(const FStreamDescription& Description, std::vector<std::vector<uint8_t>>& OutParts, std::string& OutError)
{
	OutParts.clear();
	OutError = Validate(Description);
	if (!OutError.empty())
	{
		return false;
	}
	const std::vector<FDescriptionPartRange> Ranges = SplitDescription(Description);
	OutParts.resize(Ranges.size());
	for (size_t PartIndex = 0; PartIndex < Ranges.size(); ++PartIndex)
	{
		const FDescriptionPartRange& Range = Ranges[PartIndex];
		std::vector<uint8_t>& Bytes = OutParts[PartIndex];
		WriteHeader(Bytes, CaptureStream::KindDescriptionPart);
		FByteWriter Writer(Bytes);
		Writer.String(Description.SubjectName);
		Writer.U8(uint8_t(Description.Kind));
		Writer.U32(Description.DescriptionId);
		Writer.U8(uint8_t(Description.UpAxis));
		Writer.U8(Description.bHasScale ? CaptureStream::DescriptionFlagScale : 0);
		Writer.F32(Description.CentimetersPerUnit);
		Writer.U16(uint16_t(Description.BoneNames.size()));
		Writer.U16(uint16_t(PartIndex));
		Writer.U16(uint16_t(Ranges.size()));
		Writer.U16(uint16_t(Range.FirstBone));
		Writer.U16(uint16_t(Range.NumBones));
		// One record per bone, as a frame's transforms are.
		for (int32_t Bone = Range.FirstBone; Bone < Range.FirstBone + Range.NumBones; ++Bone)
		{
			Writer.I16(Description.BoneParents[size_t(Bone)]);
			Writer.String(Description.BoneNames[size_t(Bone)]);
		}
	}
	return true;
}

bool FCaptureDatagramWriter::WriteFrame(const FStreamFrame& Frame, std::vector<uint8_t>& OutDatagram, std::string& OutError)
{
	OutDatagram.clear();
	OutError = Validate(Frame);
	if (!OutError.empty())
	{
		return false;
	}
	WriteHeader(OutDatagram, CaptureStream::KindFrame);
	FByteWriter Writer(OutDatagram);
	Writer.String(Frame.SubjectName);
	Writer.U32(Frame.DescriptionId);
	Writer.U32(Frame.FrameNumber);
	Writer.F64(Frame.CaptureTime);
	Writer.U8((Frame.bHasTimecode ? CaptureStream::FrameFlagTimecode : 0) | (Frame.bHasScale ? CaptureStream::FrameFlagScale : 0));
	if (Frame.bHasTimecode)
	{
		Writer.U8(Frame.Timecode.Hours);
		Writer.U8(Frame.Timecode.Minutes);
		Writer.U8(Frame.Timecode.Seconds);
		Writer.U8(Frame.Timecode.Frames);
		Writer.U32(Frame.Timecode.RateNumerator);
		Writer.U32(Frame.Timecode.RateDenominator);
	}
	Writer.U16(uint16_t(Frame.Transforms.size()));
	for (const FSimTransform& Transform : Frame.Transforms)
	{
		Writer.F32(float(Transform.Translation.X));
		Writer.F32(float(Transform.Translation.Y));
		Writer.F32(float(Transform.Translation.Z));
		Writer.F32(float(Transform.Rotation.X));
		Writer.F32(float(Transform.Rotation.Y));
		Writer.F32(float(Transform.Rotation.Z));
		Writer.F32(float(Transform.Rotation.W));
		if (Frame.bHasScale)
		{
			Writer.F32(float(Transform.Scale.X));
			Writer.F32(float(Transform.Scale.Y));
			Writer.F32(float(Transform.Scale.Z));
		}
	}
	return true;
}
