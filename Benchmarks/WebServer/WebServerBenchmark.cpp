// The browser front end's server while clients misbehave: the page's requests (the state, an action)
// answered while 0, 8 and 50 other connections trickle header lines and never finish, each request's
// time from its first byte to its whole answer, and how many of them were held past a second. Also an
// action's round trip on one kept-alive connection, and an action to its revision on the page's stream.
#include "CoreMinimal.h"
#include "Framework/Application/SlateApplication.h"
#include "HostEditorWebServer.h"
#include "Support/HostTestEnvironment.h"
#include "Support/WebTestPanel.h"
#include "WebServer/TestHttpClient.h"

#include "Async/TaskGraphInterfaces.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace
{
	const std::string Token = "00112233445566778899aabbccddeeff";
	using FClock = std::chrono::steady_clock;

	/** The panel in a window, the server in front of it; the benchmark's thread runs the editor's main loop. */
	class FServedPanel
	{
	public:
		FServedPanel()
		{
			Panel.OpenPanel();
			Environment.PumpMainThread();
			FHostEditorWebServerSettings Settings;
			Settings.Token = UTF8_TO_TCHAR(Token.c_str());
			FText Error;
			Server.Start(Settings, Error);
		}
		~FServedPanel() { Server.Stop(); }

		/** Runs Client on another thread while this one runs the main loop. */
		template<typename T>
		T Run(const std::function<T(int)>& Client)
		{
			const int Port = Server.GetPort();
			std::future<T> Result = std::async(std::launch::async, [&Client, Port]()
				{ return Client(Port); });
			while (Result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
			{
				FTaskGraphInterface::Get().WaitForQueuedTasks(ENamedThreads::GameThread, 0.01);
				FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
				FSlateApplication::Get().Tick();
			}
			return Result.get();
		}

		FHostTestEnvironment Environment;
		FWebTestPanel Panel;
		FHostEditorWebServer Server;
	};

	FTestHeaders TokenHeaders(bool bJson = false)
	{
		FTestHeaders Headers = { { "X-Editor-Token", Token } };
		if (bJson)
		{
			Headers.emplace_back("Content-Type", "application/json");
		}
		return Headers;
	}

	double Percentile(std::vector<double> Values, double Fraction)
	{
		std::sort(Values.begin(), Values.end());
		return Values.empty() ? 0.0 : Values[std::min(Values.size() - 1, size_t(Fraction * double(Values.size())))];
	}

	void ReportMilliseconds(benchmark::State& State, const std::vector<double>& Milliseconds)
	{
		State.counters["median_ms"] = Percentile(Milliseconds, 0.5);
		State.counters["p95_ms"] = Percentile(Milliseconds, 0.95);
		State.counters["max_ms"] = Percentile(Milliseconds, 1.0);
	}

	/** The page's requests, each on a new connection, while Stalled clients trickle header lines. */
	void StateWhileClientsStall(benchmark::State& State)
	{
		FServedPanel Served;
		const int Port = Served.Server.GetPort();
		const int Stalled = int(State.range(0));
		std::vector<std::unique_ptr<FTestHttpClient>> Clients;
		for (int Index = 0; Index < Stalled; ++Index)
		{
			Clients.push_back(std::make_unique<FTestHttpClient>(Port));
			Clients.back()->Connect();
			Clients.back()->SendAll("GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(Port) + "\r\n");
		}
		std::atomic<bool> bTrickling{ true };
		std::thread Trickler([&]()
			{
			while (bTrickling)
			{
				for (const std::unique_ptr<FTestHttpClient>& Client : Clients)
				{
					Client->SendAll("X");
				}
				std::this_thread::sleep_for(std::chrono::milliseconds(100));
			} });
		const std::string Request = FTestHttpClient::MakeRequest("GET", "/api/state", Port, TokenHeaders());
		std::vector<double> Milliseconds;
		int Held = 0;
		for (auto _ : State)
		{
			const double Elapsed = Served.Run<double>([&Request](int InPort)
				{
				const FClock::time_point Start = FClock::now();
				const FHttpAnswer Answer = FTestHttpClient::Exchange(InPort, Request, 5.0);
				return Answer.Status == 200 ? std::chrono::duration<double, std::milli>(FClock::now() - Start).count() : 1.0e9; });
			State.SetIterationTime(std::min(Elapsed, 5000.0) / 1000.0);
			Held += Elapsed > 1000.0;
			Milliseconds.push_back(Elapsed);
		}
		bTrickling = false;
		Trickler.join();
		ReportMilliseconds(State, Milliseconds);
		State.counters["held_over_1s"] = Held;
	}

	/** One action after another on one kept-alive connection: the answer's round trip. */
	void ActionOnAKeptAliveConnection(benchmark::State& State)
	{
		FServedPanel Served;
		const int Port = Served.Server.GetPort();
		FTestHttpClient Client(Port);
		Client.Connect();
		const std::string Body = nlohmann::json{ { "action", "click" }, { "widget", Served.Panel.CheckBox->GetId() } }.dump();
		const std::string Request = FTestHttpClient::MakeRequest("POST", "/api/action", Port, TokenHeaders(true), &Body);
		std::vector<double> Milliseconds;
		for (auto _ : State)
		{
			const double Elapsed = Served.Run<double>([&Client, &Request](int)
				{
				const FClock::time_point Start = FClock::now();
				FHttpAnswer Answer;
				Client.SendAll(Request);
				Client.ReadAnswer(Answer, 5.0);
				return std::chrono::duration<double, std::milli>(FClock::now() - Start).count(); });
			State.SetIterationTime(Elapsed / 1000.0);
			Milliseconds.push_back(Elapsed);
		}
		ReportMilliseconds(State, Milliseconds);
	}

	/** An action, then its revision as a diff on the page's stream: the time until the stream has it, and its size. */
	void ActionToItsRevisionOnTheStream(benchmark::State& State)
	{
		FServedPanel Served;
		const int Port = Served.Server.GetPort();
		FTestHttpClient Page(Port);
		FTestHttpClient Client(Port);
		std::string Buffer;
		Served.Run<bool>([&](int)
			{
			FHttpAnswer Head;
			Client.Connect();
			const bool bOpen = Page.Connect() && Page.SendAll(FTestHttpClient::MakeRequest("GET", "/api/events", Port, TokenHeaders())) && Page.ReadHead(Head);
			Buffer = Page.GetBuffered();
			while (bOpen && TakeEvents(Buffer).empty())
			{
				Page.ReadSome(Buffer, 0.05);
			}
			return bOpen; });
		const std::string Body = nlohmann::json{ { "action", "click" }, { "widget", Served.Panel.CheckBox->GetId() } }.dump();
		const std::string Request = FTestHttpClient::MakeRequest("POST", "/api/action", Port, TokenHeaders(true), &Body);
		std::vector<double> Milliseconds;
		double Bytes = 0.0;
		for (auto _ : State)
		{
			const double Elapsed = Served.Run<double>([&](int)
				{
				const FClock::time_point Start = FClock::now();
				FHttpAnswer Answer;
				Client.SendAll(Request);
				for (;;)
				{
					for (const FTestEvent& Event : TakeEvents(Buffer))
					{
						if (Event.Name == "state")
						{
							const double Took = std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
							Bytes += double(Event.Data.size());
							Client.ReadAnswer(Answer, 5.0);
							return Took;
						}
					}
					Page.ReadSome(Buffer, 0.05);
				} });
			State.SetIterationTime(Elapsed / 1000.0);
			Milliseconds.push_back(Elapsed);
		}
		ReportMilliseconds(State, Milliseconds);
		State.counters["step_bytes"] = Bytes / double(std::max<size_t>(Milliseconds.size(), 1));
	}
}

BENCHMARK(StateWhileClientsStall)->Arg(0)->Arg(8)->Arg(50)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ActionOnAKeptAliveConnection)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ActionToItsRevisionOnTheStream)->Iterations(500)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
