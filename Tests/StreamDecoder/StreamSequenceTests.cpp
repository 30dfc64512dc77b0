// Sequence numbers per sender: loss, duplicates, reordering, wrap-around, server restarts, and many
// senders at once.
#include "StreamDecoder/StreamDecoderTest.h"

using namespace StreamTest;

namespace
{
	struct FSequenceCase
	{
		const char* What;
		std::vector<uint32_t> Sequences;
		std::vector<EVexorDatagramResult> Expected;
		uint64 Lost;
		uint64 Duplicates;
		uint64 Late;
	};

	constexpr EVexorDatagramResult F = EVexorDatagramResult::Frame;
	constexpr EVexorDatagramResult D = EVexorDatagramResult::Duplicate;
	constexpr EVexorDatagramResult L = EVexorDatagramResult::Late;
} // namespace

TEST_F(FStreamDecoderTest, TracksEachSendersSequence)
{
	const std::vector<FSequenceCase> Cases = {
		{ "in order", { 10, 11, 12 }, { F, F, F }, 0, 0, 0 },
		{ "a gap", { 10, 13, 14 }, { F, F, F }, 2, 0, 0 },
		{ "the same datagram twice", { 10, 11, 11, 12 }, { F, F, D, F }, 0, 1, 0 },
		{ "an older one repeated", { 10, 11, 12, 10 }, { F, F, F, D }, 0, 1, 0 },
		{ "swapped, so not lost after all", { 10, 12, 11, 13 }, { F, F, L, F }, 0, 0, 1 },
		{ "swapped and then repeated", { 10, 12, 11, 11 }, { F, F, L, D }, 0, 1, 1 },
		{ "across the wrap", { 0xFFFFFFFEu, 0xFFFFFFFFu, 0, 1 }, { F, F, F, F }, 0, 0, 0 },
		{ "a gap across the wrap", { 0xFFFFFFFEu, 2 }, { F, F }, 3, 0, 0 },
		{ "behind across the wrap", { 1, 0xFFFFFFFFu }, { F, L }, 0, 0, 1 },
		{ "far behind the window", { 1000, 900 }, { F, L }, 0, 0, 1 },
		{ "half the number space ahead is not newer", { 5, 5 + 0x80000000u }, { F, L }, 0, 0, 1 },
	};
	const FDescription Skeleton = Chain("Performer", 2);
	for (const FSequenceCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		FVexorStreamDecoder Fresh(false);
		// The description comes just before the case's first datagram.
		ASSERT_EQ(Feed(Fresh, DescriptionParts(Skeleton, Session, Case.Sequences[0] - 1)[0]), EVexorDatagramResult::Description);
		for (size_t Index = 0; Index < Case.Sequences.size(); ++Index)
		{
			EXPECT_EQ(Feed(Fresh, FrameDatagram(RestFrame(Skeleton, uint32_t(Index)), Session, Case.Sequences[Index])), Case.Expected[Index]) << "datagram " << Index;
		}
		EXPECT_EQ(Fresh.GetCounters().Lost, Case.Lost);
		EXPECT_EQ(Fresh.GetCounters().Duplicates, Case.Duplicates);
		EXPECT_EQ(Fresh.GetCounters().Late, Case.Late);
	}
}

TEST_F(FStreamDecoderTest, AcceptsLateAndRepeatedPartsOfADescription)
{
	const FDescription Skeleton = Chain("Performer", 3);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 10, 0, 3, 0, 1)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 12, 2, 3, 2, 1)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 12, 2, 3, 2, 1)), EVexorDatagramResult::PartStored);
	EXPECT_EQ(Feed(DescriptionPart(Skeleton, Session, 11, 1, 3, 1, 1)), EVexorDatagramResult::Description);
	EXPECT_EQ(Decoder.GetCounters().Duplicates, 1u);
	EXPECT_EQ(Decoder.GetCounters().Late, 1u);
	EXPECT_EQ(Decoder.GetCounters().Lost, 0u);
}

TEST_F(FStreamDecoderTest, StartsAfreshWhenTheServerRestarts)
{
	const FDescription Skeleton = Chain("Performer", 2);
	ASSERT_EQ(Describe(Skeleton), EVexorDatagramResult::Description);
	ASSERT_EQ(SendFrame(RestFrame(Skeleton, 500)), EVexorDatagramResult::Frame);

	// The restarted server counts from 0 again and may reuse description ids for other skeletons, so
	// its frames wait for its description.
	const uint32_t Restarted = Session + 1;
	NextSequence = 0;
	EXPECT_EQ(SendFrame(RestFrame(Skeleton, 0), Restarted), EVexorDatagramResult::UnknownDescription);
	FDescription Other = Chain("Performer", 4);
	ASSERT_EQ(Describe(Other, Restarted), EVexorDatagramResult::Description);
	EXPECT_EQ(SendFrame(RestFrame(Other, 1), Restarted), EVexorDatagramResult::Frame);
	EXPECT_EQ(Frame.FrameNumber, 1u);
	EXPECT_EQ(Frame.Transforms.Num(), 4);

	// A straggler of the old session neither counts as a restart back nor disturbs the new one.
	EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 501), Session, 200)), EVexorDatagramResult::Late);
	EXPECT_EQ(SendFrame(RestFrame(Other, 2), Restarted), EVexorDatagramResult::Frame);
	EXPECT_EQ(Decoder.GetCounters().Lost, 0u);
	ExpectCountersAddUp();
}

TEST_F(FStreamDecoderTest, KeepsSendersApart)
{
	const FDescription Skeleton = Chain("Performer", 2);
	ASSERT_EQ(Describe(Skeleton), EVexorDatagramResult::Description);
	// The same subject from a sender that never described it is unknown there.
	EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 1), Session, NextSequence), Sender + 1000), EVexorDatagramResult::UnknownDescription);
	EXPECT_EQ(SendFrame(RestFrame(Skeleton, 1)), EVexorDatagramResult::Frame);

	// More senders than are tracked: the one heard from least recently is forgotten, the rest go on.
	for (uint64 Other = 1; Other <= uint64(VexorStream::MaxSenders); ++Other)
	{
		EXPECT_EQ(Feed(DescriptionParts(Skeleton, Session, 1)[0], Sender + Other), EVexorDatagramResult::Description);
		EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 1), Session, 2), Sender + Other), EVexorDatagramResult::Frame);
	}
	EXPECT_EQ(Feed(FrameDatagram(RestFrame(Skeleton, 2), Session, 3), Sender + VexorStream::MaxSenders), EVexorDatagramResult::Frame);
	EXPECT_EQ(SendFrame(RestFrame(Skeleton, 2)), EVexorDatagramResult::UnknownDescription);
	ExpectCountersAddUp();
}
