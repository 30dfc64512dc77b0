/*
 * Holds only the latest skeletons message and the latest pose, each stamped from one shared,
 * growing Sequence under Mutex. Publishers overwrite and wake all waiters. Each reader keeps a
 * cursor and gets only what is newer than it.
 */
#include "HostViewportFeed.h"

#include <chrono>

void FHostViewportFeed::PublishSkeletons(std::string Message)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Skeletons = std::move(Message);
		SkeletonsSequence = ++Sequence;
		// New skeletons drop the old pose. A PoseSequence of 0 is never newer than any cursor, so
		// no reader gets a stale pose.
		Pose.clear();
		PoseSequence = 0;
	}
	Published.notify_all();
}

void FHostViewportFeed::PublishPose(std::string Message)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Pose = std::move(Message);
		PoseSequence = ++Sequence;
		++NumPoses;
	}
	Published.notify_all();
}

void FHostViewportFeed::Close()
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bClosed = true;
	}
	Published.notify_all();
}

bool FHostViewportFeed::WaitForMessages(uint64& InOutCursor, double TimeoutSeconds, std::vector<std::pair<std::string, std::string>>& OutMessages)
{
	std::unique_lock<std::mutex> Lock(Mutex);
	const uint64 Seen = InOutCursor;
	// Returns true with no messages on timeout.
	Published.wait_for(Lock, std::chrono::duration<double>(TimeoutSeconds), [this, Seen]()
		{ return bClosed || Sequence > Seen; });
	if (bClosed)
	{
		return false;
	}
	if (SkeletonsSequence > Seen)
	{
		OutMessages.emplace_back("skeletons", Skeletons);
	}
	if (PoseSequence > Seen)
	{
		OutMessages.emplace_back("pose", Pose);
	}
	InOutCursor = Sequence;
	return true;
}

uint64 FHostViewportFeed::GetNumPosesPublished() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return NumPoses;
}
