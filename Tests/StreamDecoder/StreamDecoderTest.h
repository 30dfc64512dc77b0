// A decoder with helpers that feed it the test writer's datagrams.
#pragma once

#include "StreamDecoder/StreamTestWriter.h"
#include "VexorStreamDecoder.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a result in failure messages by the decoder's own description of it rather than
// as a raw number.
inline std::ostream& operator<<(std::ostream& Stream, EVexorDatagramResult Result)
{
	return Stream << TCHAR_TO_UTF8(FVexorStreamDecoder::Describe(Result));
}

class FStreamDecoderTest : public ::testing::Test
{
protected:
	// The session and sender every helper uses unless a test passes others.
	static constexpr uint32_t Session = 0x5E5510A1u;
	static constexpr uint64 Sender = 0x7F0000011B62ull;

	// Shared by all Feed calls in a test, so the descriptions it has received and the sequence
	// numbers it has seen carry over from one call to the next.
	FVexorStreamDecoder Decoder{ false };
	FVexorSubjectDescription Description;
	FVexorFrame Frame;
	// Stamped by Describe and SendFrame. It starts at 100 and advances once for each datagram
	// sent, so each new one reads as newer.
	uint32_t NextSequence = 100;

	EVexorDatagramResult Feed(const StreamTest::FBytes& Datagram, uint64 From = Sender)
	{
		return Decoder.Read(Datagram.data(), int32(Datagram.size()), From, Description, Frame);
	}
	// Reads through another decoder but still writes into this fixture's Description and Frame.
	EVexorDatagramResult Feed(FVexorStreamDecoder& Other, const StreamTest::FBytes& Datagram)
	{
		return Other.Read(Datagram.data(), int32(Datagram.size()), Sender, Description, Frame);
	}

	/** Sends every part of the description in order; the result of the last part. */
	EVexorDatagramResult Describe(const StreamTest::FDescription& Source, uint32_t InSession = Session)
	{
		// What the method returns if the writer yields no parts.
		EVexorDatagramResult Result = EVexorDatagramResult::BadValue;
		for (const StreamTest::FBytes& Part : StreamTest::DescriptionParts(Source, InSession, NextSequence))
		{
			// One number is used per part, so NextSequence ends up advanced by the number of parts
			// sent.
			++NextSequence;
			Result = Feed(Part);
		}
		return Result;
	}
	EVexorDatagramResult SendFrame(const StreamTest::FFrame& Source, uint32_t InSession = Session)
	{
		// Post-increment: the frame takes the current number and the next call gets the one after.
		return Feed(FrameDatagram(Source, InSession, NextSequence++));
	}

	/** Every datagram gave one result, and the totals agree with the results. */
	void ExpectCountersAddUp() const
	{
		const FVexorStreamDecoder::FCounters& Counters = Decoder.GetCounters();
		uint64 Total = 0;
		uint64 Refused = 0;
		for (int32 Index = 0; Index < VexorStream::NumDatagramResults; ++Index)
		{
			Total += Counters.ByResult[Index];
			if (FVexorStreamDecoder::IsRefusal(EVexorDatagramResult(Index)))
			{
				Refused += Counters.ByResult[Index];
			}
		}
		// Results that count as refusals must sum to Refused, and the Frame and Description
		// entries must equal their own counters.
		EXPECT_EQ(Total, Counters.Datagrams);
		EXPECT_EQ(Refused, Counters.Refused);
		EXPECT_EQ(Counters.ByResult[int32(EVexorDatagramResult::Frame)], Counters.Frames);
		EXPECT_EQ(Counters.ByResult[int32(EVexorDatagramResult::Description)], Counters.Descriptions);
	}
};
