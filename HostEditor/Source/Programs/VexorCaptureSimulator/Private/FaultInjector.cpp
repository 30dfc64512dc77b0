#include "FaultInjector.h"

#include "CaptureDatagramWriter.h"

#include <cstring>
#include <limits>

FFaultInjector::FFaultInjector(const FFaultSettings& InSettings, uint64_t Seed, IDatagramSink& InNext)
	: Settings(InSettings)
	, Next(InNext)
	, Random(Seed)
{
}

bool FFaultInjector::Happens(double Probability)
{
	// Always draws, so one fault's probability does not shift the draws of the others.
	const double Draw = std::uniform_real_distribution<double>(0.0, 1.0)(Random);
	return Draw < Probability;
}

bool FFaultInjector::Corrupt(std::vector<uint8_t>& Datagram, ECorruption Corruption, std::mt19937_64& Random)
{
	if (Datagram.size() < CaptureStream::HeaderSize)
	{
		return false;
	}
	switch (Corruption)
	{
		case ECorruption::Magic:
			Datagram[std::uniform_int_distribution<size_t>(0, 3)(Random)] ^= uint8_t(1 + Random() % 255);
			return true;
		case ECorruption::Version:
			Datagram[4] = uint8_t(CaptureStream::Version + 1 + Random() % 254);
			return true;
		case ECorruption::Kind:
			Datagram[5] = uint8_t(3 + Random() % 253);
			return true;
		case ECorruption::Truncated:
			// Any cut of the payload leaves fields or bones incomplete.
			Datagram.resize(std::uniform_int_distribution<size_t>(0, Datagram.size() - 1)(Random));
			return true;
		case ECorruption::NonFiniteFloat:
		{
			// A frame ends with a bone's float; a description part's one float, its centimetres per
			// unit, follows the subject name, kind, description id, up axis and flags.
			if (Datagram.size() < CaptureStream::HeaderSize + 1)
			{
				return false;
			}
			const float NaN = std::numeric_limits<float>::quiet_NaN();
			size_t Offset = 0;
			if (Datagram[5] == CaptureStream::KindFrame)
			{
				Offset = Datagram.size() - sizeof(float);
			}
			else
			{
				Offset = CaptureStream::HeaderSize + 1 + Datagram[CaptureStream::HeaderSize] + 1 + 4 + 1 + 1;
			}
			if (Offset < CaptureStream::HeaderSize || Offset + sizeof(float) > Datagram.size())
			{
				return false;
			}
			std::memcpy(Datagram.data() + Offset, &NaN, sizeof(NaN));
			return true;
		}
	}
	return false;
}

void FFaultInjector::Deliver(const std::vector<uint8_t>& Datagram)
{
	Next.Send(Datagram);
	++Counters.Sent;
}

void FFaultInjector::Send(const std::vector<uint8_t>& Datagram)
{
	++Counters.Offered;
	const bool bDrop = Happens(Settings.Drop);
	const bool bCorrupt = Happens(Settings.Corrupt);
	const bool bReorder = Happens(Settings.Reorder);
	const bool bDuplicate = Happens(Settings.Duplicate);
	if (bDrop)
	{
		++Counters.Dropped;
		return;
	}
	const std::vector<uint8_t>* Outgoing = &Datagram;
	if (bCorrupt)
	{
		Damaged = Datagram;
		const ECorruption Corruption = ECorruption(Random() % 5);
		if (Corrupt(Damaged, Corruption, Random) || Corrupt(Damaged, ECorruption::Magic, Random))
		{
			Outgoing = &Damaged;
			++Counters.Corrupted;
		}
	}
	if (bReorder && !bHolding)
	{
		Held = *Outgoing;
		bHolding = true;
		++Counters.Reordered;
		if (bDuplicate)
		{
			// The copy goes out now, the original after the next datagram.
			Deliver(Held);
			++Counters.Duplicated;
		}
		return;
	}
	Deliver(*Outgoing);
	if (bDuplicate)
	{
		Deliver(*Outgoing);
		++Counters.Duplicated;
	}
	if (bHolding)
	{
		bHolding = false;
		Deliver(Held);
	}
}

void FFaultInjector::Flush()
{
	if (bHolding)
	{
		bHolding = false;
		Deliver(Held);
	}
}
