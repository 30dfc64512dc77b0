// The faults of a network and a server, applied to datagrams on their way out.
#pragma once

#include "DatagramSink.h"

#include <cstdint>
#include <random>
#include <vector>

/** Probabilities, 0 to 1, that a datagram meets each fault. */
struct FFaultSettings
{
	double Drop = 0.0;
	double Duplicate = 0.0;
	double Reorder = 0.0;
	double Corrupt = 0.0;
};

struct FFaultCounters
{
	uint64_t Offered = 0;
	uint64_t Sent = 0;
	uint64_t Dropped = 0;
	uint64_t Duplicated = 0;
	uint64_t Reordered = 0;
	uint64_t Corrupted = 0;
};

/** How a corrupted datagram is damaged; each is a datagram the stream format refuses. */
enum class ECorruption : uint8_t
{
	Magic,
	Version,
	Kind,
	Truncated,
	NonFiniteFloat,
};

/**
 * Each datagram is, in this order: dropped (never sent; its sequence number becomes a gap); corrupted
 * (damaged so that a reader of the format must refuse it); held back to go out after the next one
 * (reordered: it arrives late); sent twice (duplicated). One seeded generator decides, so a seed
 * repeats a run's faults exactly.
 */
class FFaultInjector : public IDatagramSink
{
public:
	FFaultInjector(const FFaultSettings& InSettings, uint64_t Seed, IDatagramSink& InNext);

	void Send(const std::vector<uint8_t>& Datagram) override;
	/** Sends a datagram still held back for reordering. */
	void Flush();
	const FFaultCounters& GetCounters() const { return Counters; }

	/** Damages Datagram in the given way; returns false when it is too short for that damage. */
	static bool Corrupt(std::vector<uint8_t>& Datagram, ECorruption Corruption, std::mt19937_64& Random);

private:
	void Deliver(const std::vector<uint8_t>& Datagram);
	bool Happens(double Probability);

	FFaultSettings Settings;
	IDatagramSink& Next;
	std::mt19937_64 Random;
	FFaultCounters Counters;
	bool bHolding = false;
	std::vector<uint8_t> Held;
	std::vector<uint8_t> Damaged;
};
