// Event streams served as server-sent events: one long response per reader that carries each event as
// it comes, with a comment line between events so that a reader that went away is noticed soon.
#pragma once

#include "HostEditorWebServer.h"

#include <httplib.h>

#include <atomic>
#include <memory>

class FWebEventStreamRoute
{
public:
	FWebEventStreamRoute(FHostEditorWebEventStream InStream, int32 InMaxReaders, std::shared_ptr<std::atomic<bool>> InStopping);

	/** Starts a reader's response, or refuses it (503) when the stream serves as many readers as it may. */
	void Serve(httplib::Response& Response);

	/** How long a reader waits for an event before it is sent a comment line. */
	static constexpr double KeepAliveSeconds = 0.25;

private:
	FHostEditorWebEventStream Stream;
	int32 MaxReaders;
	std::shared_ptr<std::atomic<bool>> Stopping;
	std::shared_ptr<std::atomic<int32>> NumReaders = std::make_shared<std::atomic<int32>>(0);
};
