// A reader of the stream format written for the tests from the format's tables alone, so that the
// simulator's writer is checked against the format rather than against itself.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace StreamTest
{
	// The header takes 16 bytes: magic, version, kind, two reserved bytes, session id and
	// sequence.
	struct FHeader
	{
		uint8_t Kind = 0;
		uint32_t SessionId = 0;
		uint32_t Sequence = 0;
	};

	// The fields every part repeats, then Parents and Names for the bones this part holds,
	// starting at FirstBone.
	struct FDescriptionPart
	{
		std::string SubjectName;
		uint8_t SubjectKind = 0;
		uint32_t DescriptionId = 0;
		uint8_t UpAxis = 0;
		uint8_t Flags = 0;
		float CentimetersPerUnit = 0.f;
		uint16_t NumBones = 0;
		uint16_t PartIndex = 0;
		uint16_t NumParts = 0;
		uint16_t FirstBone = 0;
		std::vector<int16_t> Parents;
		std::vector<std::string> Names;
	};

	struct FBone
	{
		float Translation[3] = {};
		float Rotation[4] = {};
		// Scale stays 1 when the frame's flags lack bit 2, since the datagram then carries no
		// scale.
		float Scale[3] = { 1.f, 1.f, 1.f };
	};

	struct FFrame
	{
		std::string SubjectName;
		uint32_t DescriptionId = 0;
		uint32_t FrameNumber = 0;
		double CaptureTime = 0.0;
		// Bit 1 says a timecode and rate follow, and bit 2 says each bone carries three scale
		// floats.
		uint8_t Flags = 0;
		uint8_t Timecode[4] = {};
		uint32_t RateNumerator = 0;
		uint32_t RateDenominator = 0;
		std::vector<FBone> Bones;
	};

	/** One datagram, read field by field; Error says what the format refuses. */
	struct FDatagram
	{
		FHeader Header;
		FDescriptionPart Description;
		FFrame Frame;
		std::string Error;
	};

	// Walks Bytes from Offset, keeping only the first failure in Error. Later reads still return
	// values, so Read can go on and check Error once.
	class FFieldReader
	{
	public:
		FFieldReader(const std::vector<uint8_t>& InBytes)
			: Bytes(InBytes)
		{
		}

		bool Fail(const std::string& Why)
		{
			if (Error.empty())
			{
				Error = Why;
			}
			return false;
		}

		template<typename T>
		T Get()
		{
			T Value{};
			// Offset never passes Bytes.size(), so the subtraction cannot wrap. A short read moves
			// Offset to the end, so every later read fails as well.
			if (Bytes.size() - Offset < sizeof(T))
			{
				Fail("truncated");
				Offset = Bytes.size();
				return Value;
			}
			uint64_t Bits = 0;
			for (size_t Index = 0; Index < sizeof(T); ++Index)
			{
				// Bytes are assembled least significant first, so 04 03 02 01 reads as 0x01020304.
				Bits |= uint64_t(Bytes[Offset + Index]) << (8 * Index);
			}
			std::memcpy(&Value, &Bits, sizeof(T));
			Offset += sizeof(T);
			return Value;
		}

		float Finite()
		{
			const float Value = Get<float>();
			if (!std::isfinite(Value))
			{
				Fail("a float that is not finite");
			}
			return Value;
		}

		std::string String()
		{
			// A string is a length byte followed by that many bytes, so names run from 1 to 255
			// bytes.
			const uint8_t Length = Get<uint8_t>();
			if (Length == 0)
			{
				Fail("an empty string");
			}
			if (Bytes.size() - Offset < Length)
			{
				Fail("truncated");
				Offset = Bytes.size();
				return std::string();
			}
			std::string Value(reinterpret_cast<const char*>(Bytes.data()) + Offset, Length);
			Offset += Length;
			return Value;
		}

		bool AtEnd() const { return Offset == Bytes.size(); }

		std::string Error;

	private:
		const std::vector<uint8_t>& Bytes;
		size_t Offset = 0;
	};

	inline FDatagram Read(const std::vector<uint8_t>& Bytes)
	{
		FDatagram Result;
		FFieldReader R(Bytes);
		// A braced list is evaluated left to right, so the four magic bytes are read in order.
		const char Magic[4] = { char(R.Get<uint8_t>()), char(R.Get<uint8_t>()), char(R.Get<uint8_t>()), char(R.Get<uint8_t>()) };
		const uint8_t Version = R.Get<uint8_t>();
		Result.Header.Kind = R.Get<uint8_t>();
		// The two reserved bytes are read and ignored.
		R.Get<uint16_t>();
		Result.Header.SessionId = R.Get<uint32_t>();
		Result.Header.Sequence = R.Get<uint32_t>();
		// A header shorter than 16 bytes has already failed as "truncated", and Fail keeps that
		// over "bad magic".
		if (!R.Error.empty() || std::memcmp(Magic, "VXLS", 4) != 0)
		{
			R.Fail("bad magic");
		}
		else if (Version != 1)
		{
			R.Fail("bad version");
		}
		else if (Result.Header.Kind == 1)
		{
			FDescriptionPart& D = Result.Description;
			D.SubjectName = R.String();
			D.SubjectKind = R.Get<uint8_t>();
			D.DescriptionId = R.Get<uint32_t>();
			D.UpAxis = R.Get<uint8_t>();
			D.Flags = R.Get<uint8_t>();
			D.CentimetersPerUnit = R.Finite();
			D.NumBones = R.Get<uint16_t>();
			D.PartIndex = R.Get<uint16_t>();
			D.NumParts = R.Get<uint16_t>();
			D.FirstBone = R.Get<uint16_t>();
			const uint16_t InPart = R.Get<uint16_t>();
			// The subject kind must be 0 or 1 and the up axis 1 or 2. Bones and parts must each
			// number 1 to 1,024, the part index must be below the part count, and the part must
			// hold at least one bone, all inside the total.
			if (D.SubjectKind > 1 || (D.UpAxis != 1 && D.UpAxis != 2) || !(D.CentimetersPerUnit > 0.f) || D.NumBones < 1 || D.NumBones > 1024 || D.NumParts < 1 || D.NumParts > 1024 || D.PartIndex >= D.NumParts || InPart < 1 || D.FirstBone + InPart > D.NumBones)
			{
				R.Fail("a bad value");
			}
			for (uint16_t Bone = 0; R.Error.empty() && Bone < InPart; ++Bone)
			{
				const int16_t Parent = R.Get<int16_t>();
				// A parent must be -1 or an earlier bone of the whole description; for example,
				// the third bone of a part starting at 10 is bone 12 and may name parents up to
				// 11.
				if (Parent < -1 || Parent >= int32_t(D.FirstBone + Bone))
				{
					R.Fail("a bad parent");
				}
				D.Parents.push_back(Parent);
				D.Names.push_back(R.String());
			}
		}
		else if (Result.Header.Kind == 2)
		{
			FFrame& F = Result.Frame;
			F.SubjectName = R.String();
			F.DescriptionId = R.Get<uint32_t>();
			F.FrameNumber = R.Get<uint32_t>();
			F.CaptureTime = R.Get<double>();
			F.Flags = R.Get<uint8_t>();
			// Four timecode bytes follow, then a 32-bit rate numerator and denominator; a zero
			// denominator is refused.
			if (F.Flags & 1)
			{
				for (uint8_t& Part : F.Timecode)
				{
					Part = R.Get<uint8_t>();
				}
				F.RateNumerator = R.Get<uint32_t>();
				F.RateDenominator = R.Get<uint32_t>();
				if (F.RateDenominator == 0)
				{
					R.Fail("a bad value");
				}
			}
			const uint16_t NumBones = R.Get<uint16_t>();
			if (R.Error.empty() && (NumBones < 1 || NumBones > 1024))
			{
				R.Fail("a bad value");
			}
			for (uint16_t Bone = 0; R.Error.empty() && Bone < NumBones; ++Bone)
			{
				FBone B;
				for (float& Value : B.Translation)
				{
					Value = R.Finite();
				}
				for (float& Value : B.Rotation)
				{
					Value = R.Finite();
				}
				// An all-zero quaternion is refused even though each of its values is finite.
				if (B.Rotation[0] == 0.f && B.Rotation[1] == 0.f && B.Rotation[2] == 0.f && B.Rotation[3] == 0.f)
				{
					R.Fail("an all-zero rotation");
				}
				if (F.Flags & 2)
				{
					for (float& Value : B.Scale)
					{
						Value = R.Finite();
					}
				}
				F.Bones.push_back(B);
			}
		}
		else
		{
			R.Fail("bad kind");
		}
		// Bytes left after a complete payload are an error, so a length that overstates the
		// content is caught.
		if (R.Error.empty() && !R.AtEnd())
		{
			R.Fail("bytes after the payload");
		}
		Result.Error = R.Error;
		return Result;
	}
}
