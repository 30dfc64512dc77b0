/*
 * Tests FCaptureDatagramWriter against exact bytes and against the separate StreamTest reader.
 * SmallDescription and SmallFrame give fixed inputs whose encodings are spelled out byte by byte.
 * Other tests change one field at a time and read the datagrams back. They check that one sequence
 * counter runs across description parts and frames and wraps at 32 bits, and that refused input
 * writes nothing and takes no number. They also check that large skeletons split into parts of at
 * most 1,200 bytes that cover every bone once.
 */
#include "CaptureDatagramWriter.h"
#include "MotionClip.h"
#include "StreamTestReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
	FStreamDescription SmallDescription()
	{
		FStreamDescription Description;
		Description.SubjectName = "Ab";
		Description.Kind = EStreamSubjectKind::Prop;
		// A description id with four distinct bytes makes the little-endian order visible in the
		// expected bytes.
		Description.DescriptionId = 0x01020304;
		Description.UpAxis = EStreamUpAxis::Z;
		Description.bHasScale = true;
		Description.CentimetersPerUnit = 100.f;
		// Bone 0 is the root with parent -1 and bone 1 hangs from it, so each parent points to an
		// earlier bone.
		Description.BoneNames = { "R", "c1" };
		Description.BoneParents = { -1, 0 };
		return Description;
	}

	FStreamFrame SmallFrame()
	{
		FStreamFrame Frame;
		Frame.SubjectName = "Ab";
		// Frame id 5 differs from the description's id; the expected bytes show the writer encodes
		// the frame's own value as given.
		Frame.DescriptionId = 5;
		Frame.FrameNumber = 9;
		Frame.CaptureTime = 1.5;
		Frame.bHasTimecode = true;
		// Hours, minutes, seconds and frames, then a rate of 120/1; they are written as four bytes
		// followed by two 32-bit integers.
		Frame.Timecode = FStreamTimecode{ 1, 2, 3, 4, 120, 1 };
		Frame.bHasScale = true;
		FSimTransform Transform;
		Transform.Translation = FSimVector{ 1.0, 2.0, -3.0 };
		Transform.Rotation = FSimQuat{ 0.0, 0.0, 0.0, 1.0 };
		// Translation -3 and scales 0.5 and 2 are exact in float, so a byte-for-byte comparison
		// holds.
		Transform.Scale = FSimVector{ 1.0, 0.5, 2.0 };
		Frame.Transforms = { Transform };
		return Frame;
	}
}

TEST(CaptureDatagramWriter, WritesADescriptionPartByteForByte)
{
	// The writer takes a session id and a first sequence number; the single part is written as 7
	// and the counter moves on to 8.
	FCaptureDatagramWriter Writer(0xA1B2C3D4, 7);
	std::vector<std::vector<uint8_t>> Parts;
	std::string Error;
	ASSERT_TRUE(Writer.WriteDescription(SmallDescription(), Parts, Error)) << Error;
	const std::vector<uint8_t> Expected = {
		'V', 'X', 'L', 'S', 1, 1, 0, 0, // magic, version, kind 1, reserved
		0xD4, 0xC3, 0xB2, 0xA1,			// session id
		7, 0, 0, 0,						// sequence
		2, 'A', 'b',					// subject name
		1,								// prop
		0x04, 0x03, 0x02, 0x01,			// description id
		2,								// Z up
		1,								// frames carry scale
		0x00, 0x00, 0xC8, 0x42,			// 100.0f centimetres per unit
		2, 0, 0, 0, 1, 0, 0, 0, 2, 0,	// bones 2, part 0 of 1, first bone 0, 2 in this part
		0xFF, 0xFF, 1, 'R',				// bone 0: parent -1, "R"
		0, 0, 2, 'c', '1',				// bone 1: parent 0, "c1"
	};
	// There are 49 bytes in all: 40 of fixed fields for the name "Ab", then 4 for bone "R" and 5
	// for "c1". Each bone costs a 2-byte parent, a length byte and its name.
	ASSERT_EQ(Parts.size(), 1u);
	EXPECT_EQ(Parts[0], Expected);
	EXPECT_EQ(Writer.GetNextSequence(), 8u);
}

TEST(CaptureDatagramWriter, WritesAFrameByteForByte)
{
	// Session 1 and first sequence 0x10 appear as the two little-endian 32-bit words after the
	// first eight bytes.
	FCaptureDatagramWriter Writer(0x00000001, 0x10);
	std::vector<uint8_t> Datagram;
	std::string Error;
	ASSERT_TRUE(Writer.WriteFrame(SmallFrame(), Datagram, Error)) << Error;
	// Flags 3 combines bit 1 (timecode and rate follow) with bit 2 (each bone carries scale), so
	// this bone has ten floats.
	const std::vector<uint8_t> Expected = {
		'V', 'X', 'L', 'S', 1, 2, 0, 0,		// magic, version, kind 2, reserved
		1, 0, 0, 0, 0x10, 0, 0, 0,			// session id, sequence
		2, 'A', 'b',						// subject name
		5, 0, 0, 0,							// description id
		9, 0, 0, 0,							// frame number
		0, 0, 0, 0, 0, 0, 0xF8, 0x3F,		// 1.5 seconds
		3,									// timecode and scale
		1, 2, 3, 4,							// 01:02:03:04
		120, 0, 0, 0, 1, 0, 0, 0,			// at 120/1
		1, 0,								// one bone
		0x00, 0x00, 0x80, 0x3F,				// translation 1
		0x00, 0x00, 0x00, 0x40,				// 2
		0x00, 0x00, 0x40, 0xC0,				// -3
		0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // rotation x, y, z 0
		0x00, 0x00, 0x80, 0x3F,				// w 1
		0x00, 0x00, 0x80, 0x3F,				// scale 1
		0x00, 0x00, 0x00, 0x3F,				// 0.5
		0x00, 0x00, 0x00, 0x40,				// 2
	};
	EXPECT_EQ(Datagram, Expected);
}

TEST(CaptureDatagramWriter, LeavesOutTimecodeAndScaleWhenTheFrameHasNone)
{
	FStreamFrame Frame = SmallFrame();
	Frame.bHasTimecode = false;
	Frame.bHasScale = false;
	// With only a session id given, the counter starts at 0, as the refusal test's check on
	// GetNextSequence shows.
	FCaptureDatagramWriter Writer(1);
	std::vector<uint8_t> Datagram;
	std::string Error;
	ASSERT_TRUE(Writer.WriteFrame(Frame, Datagram, Error)) << Error;
	// Header, name, ids, time, flags, count, then 7 floats.
	EXPECT_EQ(Datagram.size(), 16u + 3 + 8 + 8 + 1 + 2 + 7 * 4);
	// 16 + 3 + 8 + 8 + 1 + 2 + 28 = 66 bytes. Reading them back shows the shorter layout parses
	// with nothing left over.
	const StreamTest::FDatagram Read = StreamTest::Read(Datagram);
	ASSERT_EQ(Read.Error, "");
	EXPECT_EQ(Read.Frame.Flags, 0);
	ASSERT_EQ(Read.Frame.Bones.size(), 1u);
	EXPECT_FLOAT_EQ(Read.Frame.Bones[0].Translation[2], -3.f);
}

TEST(CaptureDatagramWriter, CountsSequenceNumbersAcrossKindsAndWrapsThem)
{
	// Starting two below the top, the description takes 0xFFFFFFFE and the two frames take
	// 0xFFFFFFFF and then 0, so the next number is 1.
	FCaptureDatagramWriter Writer(42, 0xFFFFFFFE);
	std::vector<std::vector<uint8_t>> Parts;
	std::vector<uint8_t> Datagram;
	std::string Error;
	std::vector<uint32_t> Sequences;
	ASSERT_TRUE(Writer.WriteDescription(SmallDescription(), Parts, Error));
	// Each sequence is read from the datagram's own header rather than taken from the writer.
	Sequences.push_back(StreamTest::Read(Parts[0]).Header.Sequence);
	for (int Index = 0; Index < 2; ++Index)
	{
		ASSERT_TRUE(Writer.WriteFrame(SmallFrame(), Datagram, Error));
		Sequences.push_back(StreamTest::Read(Datagram).Header.Sequence);
	}
	EXPECT_EQ(Sequences, (std::vector<uint32_t>{ 0xFFFFFFFE, 0xFFFFFFFF, 0 }));

	// A refused frame takes no number; a new session counts again from its first.
	FStreamFrame Bad = SmallFrame();
	// An infinite translation cannot be carried, so the writer refuses and leaves the output
	// datagram empty.
	Bad.Transforms[0].Translation.X = std::numeric_limits<double>::infinity();
	EXPECT_FALSE(Writer.WriteFrame(Bad, Datagram, Error));
	EXPECT_TRUE(Datagram.empty());
	EXPECT_EQ(Writer.GetNextSequence(), 1u);
	// StartSession(77) changes the session id and also sets the next sequence back to 0.
	Writer.StartSession(77);
	ASSERT_TRUE(Writer.WriteFrame(SmallFrame(), Datagram, Error));
	EXPECT_EQ(StreamTest::Read(Datagram).Header.SessionId, 77u);
	EXPECT_EQ(StreamTest::Read(Datagram).Header.Sequence, 0u);
}

TEST(CaptureDatagramWriter, RefusesWhatTheFormatCannotCarry)
{
	struct FCase
	{
		const char* What;
		void (*Change)(FStreamDescription&, FStreamFrame&);
	};
	// Each row spoils the description and, separately, the frame with a flaw of its own, such as a
	// zero rate denominator or an all-zero, NaN or infinite value, so both writers must refuse on
	// every row.
	const FCase Cases[] = {
		{ "empty subject name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.SubjectName.clear(); F.SubjectName.clear(); } },
		{ "256-byte subject name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.SubjectName.assign(256, 'a'); F.SubjectName.assign(256, 'a'); } },
		{ "no bones", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneNames.clear(); D.BoneParents.clear(); F.Transforms.clear(); } },
		{ "1025 bones", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneNames.assign(1025, "b"); D.BoneParents.assign(1025, -1); F.Transforms.resize(1025); } },
		{ "overlong UTF-8 subject name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.SubjectName = "\xC0\xAF"; F.SubjectName = "\xC0\xAF"; } },
		{ "surrogate in a subject name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.SubjectName = "a\xED\xA0\x80"; F.SubjectName = "a\xED\xA0\x80"; } },
		{ "null in a bone name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneNames[1] = std::string("a\0b", 3); F.SubjectName = std::string("\0", 1); } },
		{ "empty bone name", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneNames[1].clear(); F.Transforms[0].Rotation = FSimQuat{ 0, 0, 0, 0 }; } },
		{ "parent after its child", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneParents[1] = 1; F.Transforms[0].Rotation.W = std::nan(""); } },
		{ "parent below -1", [](FStreamDescription& D, FStreamFrame& F)
			{ D.BoneParents[1] = -2; F.Transforms[0].Scale.Y = std::numeric_limits<double>::infinity(); } },
		{ "zero centimetres per unit", [](FStreamDescription& D, FStreamFrame& F)
			{ D.CentimetersPerUnit = 0.f; F.Timecode.RateDenominator = 0; } },
		{ "centimetres per unit not finite", [](FStreamDescription& D, FStreamFrame& F)
			{ D.CentimetersPerUnit = std::numeric_limits<float>::infinity(); F.Transforms[0].Translation.Y = 1e39; } },
	};
	// Each case gets a fresh writer starting at sequence 0, so a counter still at 0 shows that a
	// refused write took no number.
	for (const FCase& Case : Cases)
	{
		FStreamDescription Description = SmallDescription();
		FStreamFrame Frame = SmallFrame();
		Case.Change(Description, Frame);
		FCaptureDatagramWriter Writer(1);
		std::vector<std::vector<uint8_t>> Parts;
		std::vector<uint8_t> Datagram;
		std::string Error;
		EXPECT_FALSE(Writer.WriteDescription(Description, Parts, Error)) << Case.What;
		EXPECT_FALSE(Error.empty()) << Case.What;
		// A refused description must leave Parts empty.
		EXPECT_TRUE(Parts.empty()) << Case.What;
		Error.clear();
		EXPECT_FALSE(Writer.WriteFrame(Frame, Datagram, Error)) << Case.What;
		EXPECT_FALSE(Error.empty()) << Case.What;
		EXPECT_EQ(Writer.GetNextSequence(), 0u) << Case.What;
	}
}

namespace
{
	/** Reads every part back and checks that they hold each bone once, in order. */
	void ExpectPartsCoverTheDescription(const FStreamDescription& Description, const std::vector<std::vector<uint8_t>>& Parts)
	{
		std::vector<std::string> Names;
		std::vector<int16_t> Parents;
		// Every part repeats the subject name, id and total bone count, numbers itself, and starts
		// where the previous one ended. Joined together, their names and parents must equal the
		// description's.
		for (size_t Index = 0; Index < Parts.size(); ++Index)
		{
			EXPECT_LE(Parts[Index].size(), 1200u) << "part " << Index;
			const StreamTest::FDatagram Read = StreamTest::Read(Parts[Index]);
			ASSERT_EQ(Read.Error, "") << "part " << Index;
			const StreamTest::FDescriptionPart& Part = Read.Description;
			EXPECT_EQ(Part.SubjectName, Description.SubjectName);
			EXPECT_EQ(Part.DescriptionId, Description.DescriptionId);
			EXPECT_EQ(Part.NumBones, Description.BoneNames.size());
			EXPECT_EQ(Part.PartIndex, Index);
			EXPECT_EQ(Part.NumParts, Parts.size());
			EXPECT_EQ(Part.FirstBone, Names.size()) << "parts follow each other without gap or overlap";
			Names.insert(Names.end(), Part.Names.begin(), Part.Names.end());
			Parents.insert(Parents.end(), Part.Parents.begin(), Part.Parents.end());
		}
		EXPECT_EQ(Names, Description.BoneNames);
		EXPECT_EQ(Parents, Description.BoneParents);
	}
}

TEST(CaptureDatagramWriter, SplitsLargeDescriptionsIntoPartsOfAtMost1200Bytes)
{
	// This asks for 300 bones; the assert makes sure the last name is longer than 60 bytes, so
	// long names take part in the split.
	const FMotionClip Clip = MakeSyntheticSkeleton(300, 60);
	FStreamDescription Description = SmallDescription();
	Description.BoneNames = Clip.BoneNames;
	Description.BoneParents.assign(Clip.BoneParents.begin(), Clip.BoneParents.end());
	ASSERT_GT(Description.BoneNames[299].size(), 60u);
	FCaptureDatagramWriter Writer(3);
	std::vector<std::vector<uint8_t>> Parts;
	std::string Error;
	ASSERT_TRUE(Writer.WriteDescription(Description, Parts, Error)) << Error;
	EXPECT_GE(Parts.size(), 20u);
	ExpectPartsCoverTheDescription(Description, Parts);
	// Parts are filled: none but the last could have taken the next part's first bone.
	for (size_t Index = 0; Index + 1 < Parts.size(); ++Index)
	{
		const size_t NextBone = StreamTest::Read(Parts[Index + 1]).Description.FirstBone;
		// A bone costs 3 bytes plus its name, so adding the next part's first bone to this part
		// would have passed 1,200.
		EXPECT_GT(Parts[Index].size() + 3 + Description.BoneNames[NextBone].size(), 1200u);
	}

	// The largest the format allows: 1,024 bones of 255-byte names under a 255-byte subject name.
	Description.SubjectName.assign(255, 's');
	// Each part repeats 293 bytes of fixed fields: a 16-byte header, 256 for the name and 21 of
	// description fields. Each bone takes 258, so no part holds more than three bones, and at
	// least 342 parts are needed, within the reader's limit of 1,024.
	Description.BoneNames.clear();
	Description.BoneParents.clear();
	for (int Bone = 0; Bone < 1024; ++Bone)
	{
		// Leading each name with its index keeps names distinct while each stays exactly 255
		// bytes, the most a length byte allows.
		Description.BoneNames.push_back(std::to_string(Bone) + std::string(255 - std::to_string(Bone).size(), 'n'));
		// Each bone's parent is the one before it, with bone 0 getting -1, forming a chain in
		// which parents always come first.
		Description.BoneParents.push_back(int16_t(Bone - 1));
	}
	ASSERT_TRUE(Writer.WriteDescription(Description, Parts, Error)) << Error;
	EXPECT_LE(Parts.size(), 1024u);
	ExpectPartsCoverTheDescription(Description, Parts);
}
