// Descriptions sent in parts: order, loss, repetition, large skeletons, changes and the limits on what
// a sender may leave pending.
#include "StreamDecoder/StreamDecoderTest.h"

#include <algorithm>

using namespace StreamTest;

namespace
{
	/** 300 bones with names of 120 to 200 characters, in a tree with several roots' worth of branches. */
	FDescription LargeSkeleton()
	{
		FDescription Result;
		Result.Subject = "LargePerformer";
		for (int Index = 0; Index < 300; ++Index)
		{
			const std::string Stem = "Skeleton_Segment_" + std::to_string(Index) + "_";
			Result.Bones.push_back({ int16_t(Index == 0 ? -1 : (Index - 1) / 3), Stem + std::string(size_t(120 + Index % 81), char('a' + Index % 26)) });
		}
		return Result;
	}

	void ExpectDescribes(const FVexorSubjectDescription& Actual, const FDescription& Expected)
	{
		EXPECT_TRUE(Actual.SubjectName == FName(UTF8_TO_TCHAR(Expected.Subject.c_str())));
		EXPECT_EQ(Actual.DescriptionId, Expected.DescriptionId);
		ASSERT_EQ(Actual.BoneNames.Num(), int32(Expected.Bones.size()));
		ASSERT_EQ(Actual.BoneParents.Num(), int32(Expected.Bones.size()));
		for (int32 Index = 0; Index < Actual.BoneNames.Num(); ++Index)
		{
			EXPECT_EQ(Actual.BoneNames[Index].ToString(), FString(UTF8_TO_TCHAR(Expected.Bones[Index].Name.c_str())));
			EXPECT_EQ(Actual.BoneParents[Index], Expected.Bones[Index].Parent);
		}
	}
} // namespace

TEST_F(FStreamDecoderTest, ReassemblesALargeSkeletonInAnyOrderOfParts)
{
	const FDescription Skeleton = LargeSkeleton();
	const std::vector<FBytes> Parts = DescriptionParts(Skeleton, Session, 1);
	ASSERT_GE(Parts.size(), 30u);
	for (const FBytes& Part : Parts)
	{
		EXPECT_LE(Part.size(), 1200u);
	}

	// Orders: as sent, reversed, and every other part first; each through its own decoder.
	std::vector<std::vector<size_t>> Orders(3);
	for (size_t Index = 0; Index < Parts.size(); ++Index)
	{
		Orders[0].push_back(Index);
		Orders[1].push_back(Parts.size() - 1 - Index);
	}
	for (size_t Start : { size_t(1), size_t(0) })
	{
		for (size_t Index = Start; Index < Parts.size(); Index += 2)
		{
			Orders[2].push_back(Index);
		}
	}
	for (const std::vector<size_t>& Order : Orders)
	{
		FVexorStreamDecoder Fresh(false);
		for (size_t Step = 0; Step < Order.size(); ++Step)
		{
			const EVexorDatagramResult Result = Feed(Fresh, Parts[Order[Step]]);
			EXPECT_EQ(Result, Step + 1 < Order.size() ? EVexorDatagramResult::PartStored : EVexorDatagramResult::Description);
		}
		ExpectDescribes(Description, Skeleton);
	}
}

TEST_F(FStreamDecoderTest, CompletesOnlyWhenTheMissingPartIsRepeated)
{
	const FDescription Skeleton = LargeSkeleton();
	std::vector<FBytes> Parts = DescriptionParts(Skeleton, Session, 1);
	for (size_t Index = 0; Index < Parts.size(); ++Index)
	{
		if (Index != 5)
		{
			EXPECT_EQ(Feed(Parts[Index]), EVexorDatagramResult::PartStored);
		}
	}
	// Frames wait for their description.
	EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 1), Session, 1000)), EVexorDatagramResult::UnknownDescription);

	// The second sending: parts seen before change nothing; the missing one completes it, once.
	const std::vector<FBytes> Again = DescriptionParts(Skeleton, Session, 2000);
	EXPECT_EQ(Feed(Again[0]), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(Again[5]), EVexorDatagramResult::Description);
	ExpectDescribes(Description, Skeleton);
	for (size_t Index = 6; Index < Again.size(); ++Index)
	{
		EXPECT_EQ(Feed(Again[Index]), EVexorDatagramResult::DescriptionRepeated);
	}
	EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 2), Session, 3000)), EVexorDatagramResult::Frame);
	EXPECT_EQ(Frame.Transforms.Num(), 300);
	EXPECT_EQ(Decoder.GetCounters().Descriptions, 1u);
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, RefusesPartsThatContradictEachOther)
{
	const FDescription Skeleton = Chain("Prop", 4);
	// Part 0 covers bones 0-1; part 1 claims bones 1-3, overlapping it.
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 1, 0, 2, 0, 2)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 2, 1, 2, 1, 3)), EVexorDatagramResult::BadValue);
	// Part 0 sent again, now saying other bones.
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 3, 0, 2, 0, 1)), EVexorDatagramResult::BadValue);
	// Two parts that leave bone 3 out: the description can never complete and is dropped.
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 4, 1, 2, 2, 1)), EVexorDatagramResult::BadValue);
	// It starts over cleanly.
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 5, 0, 2, 0, 2)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 6, 1, 2, 2, 2)), EVexorDatagramResult::Description);
	ExpectDescribes(Description, Skeleton);
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, FollowsASkeletonChangeMidStream)
{
	FDescription Before = Chain("Performer", 3);
	ASSERT_EQ(Describe(Before), EVexorDatagramResult::Description);
	ASSERT_EQ(SendFrame(RestFrame(Before, 1)), EVexorDatagramResult::Frame);

	FDescription After = LargeSkeleton();
	After.Subject = "Performer";
	After.DescriptionId = 2;
	const std::vector<FBytes> Parts = DescriptionParts(After, Session, NextSequence);
	NextSequence += uint32_t(Parts.size());
	EXPECT_EQ(Feed(Parts[0]), EVexorDatagramResult::PartStored);
	// Until the new skeleton is whole, frames of the old one still come through; new ones wait.
	EXPECT_EQ(SendFrame(RestFrame(Before, 2)), EVexorDatagramResult::Frame);
	EXPECT_EQ(Frame.Transforms.Num(), 3);
	EXPECT_EQ(SendFrame(RestFrame(After, 2)), EVexorDatagramResult::UnknownDescription);
	for (size_t Index = 1; Index < Parts.size(); ++Index)
	{
		Feed(Parts[Index]);
	}
	ExpectDescribes(Description, After);
	EXPECT_EQ(SendFrame(RestFrame(After, 3)), EVexorDatagramResult::Frame);
	EXPECT_EQ(Frame.Transforms.Num(), 300);
	EXPECT_EQ(Frame.DescriptionId, 2u);
	EXPECT_EQ(SendFrame(RestFrame(Before, 4)), EVexorDatagramResult::UnknownDescription);

	// A description abandoned half-way gives way to a newer one; its late parts are dropped.
	FDescription Third = Chain("Performer", 2);
	Third.DescriptionId = 3;
	FDescription Fourth = Chain("Performer", 5);
	Fourth.DescriptionId = 4;
	EXPECT_EQ(Feed(DescriptionPart(Third, Session, NextSequence, 0, 2, 0, 1)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Fourth, Session, NextSequence + 2, 0, 1, 0, 5)), EVexorDatagramResult::Description);
	EXPECT_EQ(Feed(DescriptionPart(Third, Session, NextSequence + 1, 1, 2, 1, 1)), EVexorDatagramResult::Late);
	EXPECT_EQ(Description.DescriptionId, 4u);
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, KeepsDescriptionsOfManySubjectsApart)
{
	for (int Index = 0; Index < 10; ++Index)
	{
		FDescription Subject = Chain("Subject" + std::to_string(Index), 2 + Index);
		Subject.Kind = uint8_t(Index % 2);
		ASSERT_EQ(Describe(Subject), EVexorDatagramResult::Description);
		EXPECT_EQ(Description.Kind, Index % 2 ? EVexorSubjectKind::Prop : EVexorSubjectKind::Performer);
	}
	for (int Index = 9; Index >= 0; --Index)
	{
		FDescription Subject = Chain("Subject" + std::to_string(Index), 2 + Index);
		ASSERT_EQ(SendFrame(RestFrame(Subject, 1)), EVexorDatagramResult::Frame);
		EXPECT_TRUE(Frame.SubjectName == FName(UTF8_TO_TCHAR(Subject.Subject.c_str())));
		EXPECT_EQ(Frame.Transforms.Num(), 2 + Index);
	}
	// A name that differs in letter case only is another subject on the wire.
	EXPECT_EQ(SendFrame(RestFrame(Chain("subject3", 5), 2)), EVexorDatagramResult::UnknownDescription);
}

TEST_F(FStreamDecoderTest, BoundsWhatOneSenderMayLeavePending)
{
	// Descriptions of two parts each, of which only the first ever comes.
	for (int Index = 0; Index <= VexorStream::MaxPendingDescriptions; ++Index)
	{
		const FDescription Subject = Chain("Half" + std::to_string(Index), 2);
		EXPECT_EQ(Feed(DescriptionPart(Subject, Session, NextSequence++, 0, 2, 0, 1)),
			Index < VexorStream::MaxPendingDescriptions ? EVexorDatagramResult::PartStored : EVexorDatagramResult::LimitReached);
	}
	// Another sender is not held back by this one.
	EXPECT_EQ(Feed(DescriptionPart(Chain("Other", 1), Session, 1, 0, 1, 0, 1), Sender + 1), EVexorDatagramResult::Description);

	// Large pending descriptions are bounded by their bones as well.
	FVexorStreamDecoder Fresh(false);
	const int32 Fit = VexorStream::MaxPendingBones / VexorStream::MaxBones;
	for (int Index = 0; Index <= Fit; ++Index)
	{
		FDescription Subject = Chain("Big" + std::to_string(Index), VexorStream::MaxBones);
		EXPECT_EQ(Feed(Fresh, DescriptionPart(Subject, Session, uint32_t(Index), 0, 2, 0, 1)),
			Index < Fit ? EVexorDatagramResult::PartStored : EVexorDatagramResult::LimitReached);
	}

	// And complete subjects per sender.
	FVexorStreamDecoder Many(false);
	for (int Index = 0; Index <= VexorStream::MaxSubjects; ++Index)
	{
		EXPECT_EQ(Feed(Many, DescriptionPart(Chain("S" + std::to_string(Index), 1), Session, uint32_t(Index), 0, 1, 0, 1)),
			Index < VexorStream::MaxSubjects ? EVexorDatagramResult::Description : EVexorDatagramResult::LimitReached);
	}
	// A known subject may still change its skeleton.
	FDescription Changed = Chain("S0", 2);
	Changed.DescriptionId = 9;
	EXPECT_EQ(Feed(Many, DescriptionPart(Changed, Session, 1000, 0, 1, 0, 2)), EVexorDatagramResult::Description);
	ExpectCountersAddUp();
}
