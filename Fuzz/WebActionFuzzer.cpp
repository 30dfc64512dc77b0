// The handlers behind the browser front end's transport, fed any sequence of actions and any JSON
// against a running panel, as a page (or anyone with the token) could send them. Each input starts from
// a freshly built panel. Every line of the input is one step:
//   C<n> / D<n>          click / double-click the n-th widget of the current state
//   M<n><flags>          click it with modifiers ('s' shift, 'c' ctrl, 'a' alt, 'm' meta)
//   S<n> <text>          the page's whole new text for the n-th widget
//   T<text>              type text      K<key>   press a key by name
//   X<id>                click a widget id as given (made up, or one destroyed since)
//   G / g<n>             the state since the current revision / since revision n
//   B                    the panel rebuilt by the editor (every widget destroyed and made anew)
//   E<text>              the name box's text changed by the editor itself (a console command, a timer)
//   anything else        the line as the raw body of an action
// Properties: every answer is a JSON object with a status the page knows, an error saying why for each
// refusal; a refused action changes nothing (no state change, no revision); every widget id in a state
// names a live widget in an open window; a destroyed widget's id is refused as gone; and the steps the
// stream is told, applied in order to the first state, give exactly the state described anew.
#include "FuzzInput.h"
#include "Support/WebStateMirror.h"
#include "Support/WebTestPanel.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "WebEditorApi.h"
#include "WidgetQueries.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

using nlohmann::json;

namespace
{
	struct FFixture
	{
		FFixture()
		{
			FSlateApplication::Create();
			Api.OnStep = [this](const std::string& Step)
			{
				std::string Error;
				// A page that opens its stream is sent the whole state, and the steps after it.
				if (!bFollowing)
				{
					return;
				}
				if (!Mirror.Apply(json::parse(Step), Error))
				{
					FFuzzInput::Fail("the stream's steps apply in order", UTF8_TO_TCHAR(Error.c_str()));
				}
			};
		}

		FWebTestPanel Panel;
		FWebEditorApi Api;
		FWebStateMirror Mirror;
		bool bFollowing = false;
		/** The last state checked whole, to skip checking it again while nothing changes. */
		int64 CheckedRevision = -1;
		json CheckedWindows;
		std::vector<uint64> CheckedIds;
		/** Every widget id a state has held, with the widget, to tell a destroyed one. */
		std::map<uint64, TWeakPtr<SWidget>> Served;
	};

	FFixture& GetFixture()
	{
		static FFixture* Fixture = new FFixture();
		return *Fixture;
	}

	std::string ToUtf8(const FString& Text)
	{
		return std::string(TCHAR_TO_UTF8(*Text));
	}

	void PumpMainThread()
	{
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		FSlateApplication::Get().Tick();
	}

	/** Closes every window and menu, and drops what the main thread still had to do for them. */
	void CloseEverything()
	{
		FSlateApplication::Get().DismissAllMenus();
		for (const TSharedRef<SWindow>& Window : FSlateApplication::Get().GetTopLevelWindows())
		{
			FSlateApplication::Get().RequestDestroyWindow(Window);
		}
		FTaskGraphInterface::Get().DiscardQueuedTasks(ENamedThreads::GameThread);
		PumpMainThread();
	}

	std::map<uint64, TSharedRef<SWidget>> OpenWidgetsById()
	{
		std::map<uint64, TSharedRef<SWidget>> Widgets;
		for (const TSharedRef<SWidget>& Root : WidgetQueries::GetOpenWindowRoots())
		{
			for (const TSharedRef<SWidget>& Widget : WidgetQueries::GetDescendants(Root))
			{
				Widgets.emplace(Widget->GetId(), Widget);
			}
			Widgets.emplace(Root->GetId(), Root);
		}
		return Widgets;
	}

	void CollectIds(const json& Node, std::vector<uint64>& OutIds)
	{
		if (!Node.is_object())
		{
			return;
		}
		OutIds.push_back(Node.value("id", uint64(0)));
		const auto Children = Node.find("children");
		if (Children != Node.end())
		{
			for (const json& Child : *Children)
			{
				CollectIds(Child, OutIds);
			}
		}
	}

	/** The state described anew; checks its ids and the mirror against it, and returns the widget ids in order. */
	std::vector<uint64> CheckState(FFixture& Fixture, json& OutWindows)
	{
		// Unchanged since the last check (the look itself would have made a revision otherwise): nothing new to check.
		if (Fixture.CheckedRevision >= 0 && Fixture.CheckedRevision == Fixture.Mirror.GetRevision())
		{
			const FWebResponse Since = Fixture.Api.GetState(Fixture.CheckedRevision);
			if (Since.Status == 200 && json::parse(Since.Body, nullptr, false).value("unchanged", false))
			{
				OutWindows = Fixture.CheckedWindows;
				return Fixture.CheckedIds;
			}
		}
		const FWebResponse Response = Fixture.Api.GetState();
		const json State = json::parse(Response.Body, nullptr, false);
		if (Response.Status != 200 || !State.is_object() || !State.contains("windows"))
		{
			FFuzzInput::Fail("the state can always be read", UTF8_TO_TCHAR(Response.Body.c_str()));
		}
		OutWindows = State["windows"];
		if (Fixture.Mirror.GetRevision() != State["revision"].get<int64>() || Fixture.Mirror.GetWindows() != OutWindows)
		{
			FFuzzInput::Fail("the stream's steps give the state described anew", UTF8_TO_TCHAR((Fixture.Mirror.GetWindows().dump() + "\n  vs\n  " + OutWindows.dump()).c_str()));
		}
		std::vector<uint64> Ids;
		for (const json& Window : OutWindows)
		{
			CollectIds(Window["root"], Ids);
		}
		const std::map<uint64, TSharedRef<SWidget>> Open = OpenWidgetsById();
		for (const uint64 Id : Ids)
		{
			const auto Found = Open.find(Id);
			if (Found == Open.end())
			{
				FFuzzInput::Fail("every id in a state names a widget in an open window", FString::Printf(TEXT("%llu"), (unsigned long long)Id));
			}
			Fixture.Served[Id] = Found->second;
		}
		Fixture.CheckedRevision = Fixture.Mirror.GetRevision();
		Fixture.CheckedWindows = OutWindows;
		Fixture.CheckedIds = Ids;
		return Ids;
	}

	int32 ConsumeNumber(const FString& Line, int32& InOutAt)
	{
		int32 Number = 0;
		while (InOutAt < Line.Len() && FChar::IsDigit(Line[InOutAt]) && Number < 100000000)
		{
			Number = Number * 10 + (Line[InOutAt++] - TEXT('0'));
		}
		return Number;
	}

	json PickWidget(const std::vector<uint64>& Ids, int32 Index)
	{
		return Ids.empty() ? json(0) : json(Ids[size_t(Index) % Ids.size()]);
	}

	/** The action a step line stands for, or null for steps that are not actions. */
	json MakeAction(const FString& Line, const std::vector<uint64>& Ids, std::string& OutRaw)
	{
		int32 At = 1;
		const TCHAR Kind = Line.Len() > 0 ? Line[0] : TEXT('\0');
		switch (Kind)
		{
			case TEXT('C'):
				return json{ { "action", "click" }, { "widget", PickWidget(Ids, ConsumeNumber(Line, At)) } };
			case TEXT('D'):
				return json{ { "action", "doubleClick" }, { "widget", PickWidget(Ids, ConsumeNumber(Line, At)) } };
			case TEXT('M'):
			{
				const json Widget = PickWidget(Ids, ConsumeNumber(Line, At));
				json Modifiers = json::object();
				for (; At < Line.Len(); ++At)
				{
					const TCHAR Flag = Line[At];
					Modifiers[Flag == TEXT('s') ? "shift" : Flag == TEXT('c') ? "ctrl"
														: Flag == TEXT('a')	  ? "alt"
														: Flag == TEXT('m')	  ? "meta"
																			  : "bogus"] = Flag != TEXT('x');
				}
				return json{ { "action", "click" }, { "widget", Widget }, { "modifiers", Modifiers } };
			}
			case TEXT('S'):
			{
				const json Widget = PickWidget(Ids, ConsumeNumber(Line, At));
				return json{ { "action", "setText" }, { "widget", Widget }, { "text", ToUtf8(Line.Mid(At + 1)) } };
			}
			case TEXT('T'):
				return json{ { "action", "type" }, { "text", ToUtf8(Line.Mid(1)) } };
			case TEXT('K'):
				return json{ { "action", "key" }, { "key", ToUtf8(Line.Mid(1)) } };
			case TEXT('X'):
				return json{ { "action", "click" }, { "widget", uint64(ConsumeNumber(Line, At)) } };
			default:
				OutRaw = ToUtf8(Line);
				return json();
		}
	}

	bool IsKnownStatus(int Status)
	{
		return Status == 200 || Status == 400 || Status == 404 || Status == 409 || Status == 413 || Status == 503;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FFixture& Fixture = GetFixture();
	CloseEverything();
	Fixture.Served.clear();
	Fixture.CheckedRevision = -1;
	Fixture.Panel = FWebTestPanel();
	Fixture.Panel.OpenPanel();
	PumpMainThread();
	std::string Error;
	Fixture.bFollowing = false;
	if (!Fixture.Mirror.Apply(json::parse(Fixture.Api.GetSnapshot()), Error))
	{
		FFuzzInput::Fail("a stream starts from the whole state", UTF8_TO_TCHAR(Error.c_str()));
	}
	Fixture.bFollowing = true;

	FFuzzInput Input(Data, Size);
	json Windows;
	std::vector<uint64> Ids = CheckState(Fixture, Windows);
	for (int32 Step = 0; Step < 24 && !Input.IsEmpty(); ++Step)
	{
		const FString Line = Input.ConsumeLine(512);
		if (Line == TEXT("B"))
		{
			TSharedRef<SWindow> Window = FSlateApplication::Get().GetTopLevelWindows()[0];
			FSlateApplication::Get().DismissAllMenus();
			Window->SetContent(Fixture.Panel.MakePanel());
			PumpMainThread();
		}
		else if (Line.StartsWith(TEXT("E")))
		{
			Fixture.Panel.NameBox->SetText(FText::FromString(Line.Mid(1)));
			Fixture.Api.Refresh();
		}
		else if (Line == TEXT("G") || Line.StartsWith(TEXT("g")))
		{
			int32 At = 1;
			const int64 Since = Line == TEXT("G") ? Fixture.Api.GetRevision() : int64(ConsumeNumber(Line, At));
			const FWebResponse Response = Fixture.Api.GetState(Since);
			const json State = json::parse(Response.Body, nullptr, false);
			if (Response.Status != 200 || !State.is_object() || (Since == Fixture.Api.GetRevision()) != State.value("unchanged", false))
			{
				FFuzzInput::Fail("a state since a revision is unchanged exactly when nothing changed", UTF8_TO_TCHAR(Response.Body.c_str()));
			}
		}
		else
		{
			std::string Body;
			const json Action = MakeAction(Line, Ids, Body);
			if (!Action.is_null())
			{
				Body = Action.dump(-1, ' ', false, json::error_handler_t::replace);
			}
			const json Target = Action.is_object() ? Action.value("widget", json()) : json();
			const bool bTargetGone = Target.is_number_unsigned() && Fixture.Served.count(Target.get<uint64>()) != 0 && !Fixture.Served[Target.get<uint64>()].IsValid();
			const int64 RevisionBefore = Fixture.Api.GetRevision();
			const json WindowsBefore = Windows;
			const FWebResponse Response = Fixture.Api.RunAction(Body);
			const json Answer = json::parse(Response.Body, nullptr, false);
			if (!IsKnownStatus(Response.Status) || !Answer.is_object() || (Response.Status != 200) != Answer.contains("error"))
			{
				FFuzzInput::Fail("every answer is a JSON object, an error for each refusal", FString::Printf(TEXT("%d %s"), Response.Status, UTF8_TO_TCHAR(Response.Body.c_str())));
			}
			if (bTargetGone && Response.Status != 404)
			{
				FFuzzInput::Fail("a destroyed widget's id is refused as gone", UTF8_TO_TCHAR(Body.c_str()));
			}
			if (Response.Status != 200)
			{
				PumpMainThread();
				json After;
				CheckState(Fixture, After);
				if (Fixture.Api.GetRevision() != RevisionBefore || After != WindowsBefore)
				{
					FFuzzInput::Fail("a refused action changes nothing", UTF8_TO_TCHAR((Body + "\n  answered " + Response.Body).c_str()));
				}
			}
			else if (Answer.value("revision", int64(-1)) != Fixture.Api.GetRevision())
			{
				FFuzzInput::Fail("an action's answer names the revision its effects are in", UTF8_TO_TCHAR(Response.Body.c_str()));
			}
		}
		PumpMainThread();
		Ids = CheckState(Fixture, Windows);
	}
	return 0;
}
