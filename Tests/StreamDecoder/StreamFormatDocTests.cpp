// The format page's example datagrams: the dumps are what a server writes, and read as the page says.
#include "StreamDecoder/StreamDecoderTest.h"

#include <cmath>
#include <fstream>
#include <sstream>

using namespace StreamTest;

namespace
{
	/** The bytes of the dump that follows the page's marker for Name. */
	FBytes DumpOnPage(const std::string& Name)
	{
		// The path is relative, so it resolves only when the tests run from the repository root,
		// as the failure message says.
		std::ifstream File("Docs/StreamFormat.md");
		EXPECT_TRUE(File.good()) << "the tests run from the repository root";
		std::string Line;
		// Skips to the marker line; if the marker is missing, the loop reaches end of file and the
		// fence check below fails.
		while (std::getline(File, Line) && Line != "<!-- datagram: " + Name + " -->")
		{
		}
		FBytes Bytes;
		std::getline(File, Line);
		// The dump must open with a plain-text fence.
		EXPECT_EQ(Line, "```text");
		while (std::getline(File, Line) && Line != "```")
		{
			std::istringstream Words(Line);
			std::string Offset;
			Words >> Offset;
			// Each dump line starts with its hex offset, which must equal the number of bytes read
			// so far, so a dropped or repeated line fails here.
			EXPECT_EQ(std::stoul(Offset, nullptr, 16), Bytes.size()) << Line;
			std::string Word;
			while (Words >> Word)
			{
				// The remaining words on the line are hex bytes, one per word.
				Bytes.push_back(uint8_t(std::stoul(Word, nullptr, 16)));
			}
		}
		return Bytes;
	}

	// The page's subject: three bones in a chain, each the child of the one before.
	FDescription PageDescription()
	{
		FDescription Result;
		Result.Subject = "Performer";
		Result.DescriptionId = 7;
		Result.Bones = { { -1, "Hips" }, { 0, "Spine" }, { 1, "Spine1" } };
		return Result;
	}

	// Y-up translations of 1, 0.1 and 0.5 metres, with bone 1 turned a quarter about y;
	// Timecode[2] is the seconds field.
	FFrame PageFrame()
	{
		FFrame Result;
		Result.Subject = "Performer";
		Result.DescriptionId = 7;
		Result.FrameNumber = 1200;
		Result.CaptureTime = 10.0;
		Result.bHasTimecode = true;
		Result.Timecode[2] = 10;
		Result.RateNumerator = 120;
		Result.RateDenominator = 1;
		Result.Bones.resize(3);
		Result.Bones[0].Translation[1] = 1.f;
		Result.Bones[1].Translation[1] = 0.1f;
		Result.Bones[1].Rotation[1] = 0.70710678f;
		Result.Bones[1].Rotation[3] = 0.70710678f;
		Result.Bones[2].Translation[1] = 0.5f;
		return Result;
	}
} // namespace

TEST_F(FStreamDecoderTest, ReadsTheFormatPagesExamples)
{
	const FBytes PagePart = DumpOnPage("description");
	const FBytes PageFrameBytes = DumpOnPage("frame");
	// The test writer's output must match the page byte for byte, so the page's dumps are exactly
	// what a server writes.
	EXPECT_EQ(PagePart, DescriptionPart(PageDescription(), 0x5E5510A1u, 100, 0, 1, 0, 3));
	EXPECT_EQ(PageFrameBytes, FrameDatagram(PageFrame(), 0x5E5510A1u, 101));

	// The decoder then reads the page's own bytes.
	ASSERT_EQ(Feed(PagePart), EVexorDatagramResult::Description);
	EXPECT_TRUE(Description.SubjectName == FName(TEXT("Performer")));
	EXPECT_EQ(Description.Kind, EVexorSubjectKind::Performer);
	EXPECT_EQ(Description.DescriptionId, 7u);
	EXPECT_FALSE(Description.bServerIsZUp);
	EXPECT_FALSE(Description.bHasScale);
	EXPECT_EQ(Description.CentimetersPerUnit, 100.f);
	ASSERT_EQ(Description.BoneNames.Num(), 3);
	EXPECT_TRUE(Description.BoneNames[2] == FName(TEXT("Spine1")));
	EXPECT_EQ(Description.BoneParents, (TArray<int32>{ -1, 0, 1 }));

	ASSERT_EQ(Feed(PageFrameBytes), EVexorDatagramResult::Frame);
	EXPECT_EQ(Frame.FrameNumber, 1200u);
	EXPECT_EQ(Frame.CaptureTime, 10.0);
	EXPECT_TRUE(Frame.bHasTimecode);
	EXPECT_EQ(Frame.Seconds, 10);
	EXPECT_EQ(Frame.RateNumerator, 120u);
	ASSERT_EQ(Frame.Transforms.Num(), 3);
	// Y-up metres become engine Z centimetres: 1, 0.1 and 0.5 become 100, 10 and 50.
	const double Heights[3] = { 100, 10, 50 };
	for (int32 Bone = 0; Bone < 3; ++Bone)
	{
		const FVector Translation = Frame.Transforms[Bone].GetTranslation();
		EXPECT_NEAR(double(Translation.X), 0, 1e-5);
		EXPECT_NEAR(double(Translation.Y), 0, 1e-5);
		EXPECT_NEAR(double(Translation.Z), Heights[Bone], 1e-4);
	}
	// A quarter turn about stream y is a quarter turn about engine Z the other way, hence the
	// negative Z.
	const FQuat Turn = Frame.Transforms[1].GetRotation();
	EXPECT_NEAR(double(Turn.Z), -std::sqrt(0.5), 1e-6);
	EXPECT_NEAR(double(Turn.W), std::sqrt(0.5), 1e-6);
}
