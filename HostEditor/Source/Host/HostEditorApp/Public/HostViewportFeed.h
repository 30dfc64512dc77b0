// What the Viewport window draws, handed from the main thread, which evaluates the poses, to the
// threads that send them to a page: the skeletons shown and the latest pose, each as the message the
// page reads. Readers always get the newest; a pose a slow reader missed is gone, not queued.
#pragma once

#include "CoreMinimal.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class HOSTEDITORAPP_API FHostViewportFeed
{
public:
	/** The skeletons shown from now on; the poses published before them no longer apply. */
	void PublishSkeletons(std::string Message);
	void PublishPose(std::string Message);
	/** Wakes every reader and makes them stop. */
	void Close();

	/**
	 * Waits up to the timeout for messages published after InOutCursor (0 at first: the skeletons and
	 * the latest pose), appends them as (event name, message) pairs, "skeletons" before "pose", and
	 * moves the cursor past them. False once the feed is closed.
	 */
	bool WaitForMessages(uint64& InOutCursor, double TimeoutSeconds, std::vector<std::pair<std::string, std::string>>& OutMessages);

	/** The number of poses published so far. */
	uint64 GetNumPosesPublished() const;

private:
	mutable std::mutex Mutex;
	std::condition_variable Published;
	/** Both counted in one sequence, so that one cursor tells a reader what it has seen. */
	uint64 Sequence = 0;
	uint64 SkeletonsSequence = 0;
	uint64 PoseSequence = 0;
	uint64 NumPoses = 0;
	std::string Skeletons;
	std::string Pose;
	bool bClosed = false;
};
