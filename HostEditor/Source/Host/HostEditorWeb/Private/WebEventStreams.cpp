/*
 * Serves one event stream to several readers as server-sent events over a chunked response. Serve
 * counts each reader in a shared counter and refuses it once MaxReaders are open. Otherwise it
 * installs a content provider that waits for events after that reader's own cursor and writes each
 * as an event block. When no event came within KeepAliveSeconds, the provider writes a comment
 * line instead. The provider ends the response when the server is stopping or the wait fails, and
 * the release callback gives the reader's slot back.
 */
#include "WebEventStreams.h"

#include "WebMainThreadJobs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace
{
	/** One event in the text form readers take: a data line may not hold a line break, which JSON never needs. */
	void AppendEvent(std::string& Out, const std::string& Name, const std::string& Data)
	{
		Out += "event: ";
		Out += Name;
		Out += "\ndata: ";
		for (const char Character : Data)
		{
			if (Character != '\n' && Character != '\r')
			{
				Out += Character;
			}
		}
		Out += "\n\n";
	}
}

FWebEventStreamRoute::FWebEventStreamRoute(FHostEditorWebEventStream InStream, int32 InMaxReaders, std::shared_ptr<std::atomic<bool>> InStopping)
	: Stream(std::move(InStream))
	, MaxReaders(InMaxReaders)
	, Stopping(std::move(InStopping))
{
}

void FWebEventStreamRoute::Serve(httplib::Response& Response)
{
	// fetch_add returns the count before this reader, so with MaxReaders 2 a third reader sees 2
	// and is taken back out at once.
	if (NumReaders->fetch_add(1) >= MaxReaders)
	{
		NumReaders->fetch_sub(1);
		Response.status = 503;
		Response.set_content(nlohmann::json{ { "error", "Refused: this stream already has as many readers as it serves; close another page first." } }.dump(), WebJsonContentType);
		return;
	}
	struct FReader
	{
		uint64 Cursor = 0;
		bool bStarted = false;
	};
	std::shared_ptr<FReader> Reader = std::make_shared<FReader>();
	const FHostEditorWebEventStream Source = Stream;
	const std::shared_ptr<std::atomic<bool>> ServerStopping = Stopping;
	// The lambdas keep shared pointers to the stop flag and the counter, so they reach them
	// without this route object.
	const std::shared_ptr<std::atomic<int32>> Readers = NumReaders;
	Response.set_chunked_content_provider(
		"text/event-stream",
		[Reader, Source, ServerStopping](size_t /*Offset*/, httplib::DataSink& Sink)
		{
			std::string Text;
			if (!Reader->bStarted)
			{
				// A reader that lost the connection comes back soon rather than after the browser's default seconds.
				Text = "retry: 500\n\n";
				Reader->bStarted = true;
			}
			std::vector<std::pair<std::string, std::string>> Events;
			if (ServerStopping->load() || !Source.WaitForEvents(Reader->Cursor, KeepAliveSeconds, Events) || ServerStopping->load())
			{
				Sink.done();
				return true;
			}
			for (const std::pair<std::string, std::string>& Event : Events)
			{
				AppendEvent(Text, Event.first, Event.second);
			}
			if (Text.empty())
			{
				// A comment line that readers ignore; writing it makes a closed connection show up
				// as a failed write within KeepAliveSeconds.
				Text = ":\n\n";
			}
			return Sink.write(Text.data(), Text.size());
		},
		[Readers](bool /*bSuccess*/)
		{ Readers->fetch_sub(1); });
}
