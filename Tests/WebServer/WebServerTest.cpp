#include "WebServerTest.h"

#include "Async/TaskGraphInterfaces.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSplitter.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"
#include "Async/Async.h"

#include <future>

std::string FWebServerTest::Token = "00112233445566778899aabbccddeeff";

void FWebServerTest::SetUp()
{
	ComboOptions = { MakeShared<FString>(TEXT("Y")), MakeShared<FString>(TEXT("Z")) };
	ListItems = { MakeShared<FString>(TEXT("Mannequin")), MakeShared<FString>(TEXT("Retarget")), MakeShared<FString>(TEXT("Skeleton")) };
	// clang-format off
	TSharedRef<SWidget> Panel = SNew(SBox)
		.WidthOverride(250.f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(SHorizontalBox)
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				.HAlign(HAlign_Left)
				[
					SNew(STextBlock).Text(INVTEXT("Name"))
				]
				+ SHorizontalBox::Slot()
				.FillWidth(0.5f)
				[
					SAssignNew(NameBox, SEditableTextBox)
					.HintText(INVTEXT("Type a name"))
					.OnTextChanged_Lambda([this](const FText& Text) { TextChanges.Add(Text.ToString()); })
					.OnTextCommitted_Lambda([this](const FText& Text, ETextCommit::Type) { Commits.Add(Text.ToString()); })
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(Combo, SComboBox<TSharedPtr<FString>>)
				.OptionsSource(&ComboOptions)
				.InitiallySelectedItem(ComboOptions[0])
				.OnGenerateWidget_Lambda([](TSharedPtr<FString> Item) { return SNew(STextBlock).Text(FText::FromString(*Item)); })
				.OnSelectionChanged_Lambda([this](TSharedPtr<FString> Item, ESelectInfo::Type) { ComboChoices.Add(Item.IsValid() ? *Item : FString()); })
				[
					SNew(STextBlock).Text_Lambda([this]() { return Combo.IsValid() && Combo->GetSelectedItem().IsValid() ? FText::FromString(*Combo->GetSelectedItem()) : FText::GetEmpty(); })
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(CheckBox, SCheckBox)
				[
					SNew(STextBlock).Text(INVTEXT("Enabled"))
				]
			]
			+ SVerticalBox::Slot()
			.FillHeight(1.f)
			[
				SNew(SSplitter)
				+ SSplitter::Slot()
				.Value(0.25f)
				[
					SAssignNew(List, SListView<TSharedPtr<FString>>)
					.ListItemsSource(&ListItems)
					.SelectionMode(ESelectionMode::Multi)
					.OnGenerateRow_Lambda([](TSharedPtr<FString> Item, const TSharedRef<STableViewBase>& Owner)
						{ return SNew(STableRow<TSharedPtr<FString>>, Owner)[SNew(STextBlock).Text(FText::FromString(*Item))]; })
				]
				+ SSplitter::Slot()
				.Value(0.75f)
				[
					SAssignNew(FocusTarget, SButton).Text(INVTEXT("Focus target"))
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.HAlign(HAlign_Right)
			[
				SAssignNew(OkButton, SButton)
				.OnClicked_Lambda([this]() { ++OkClicks; return FReply::Handled(); })
				[
					SNew(STextBlock).Text(INVTEXT("Ok"))
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SAssignNew(DisabledButton, SButton)
				.IsEnabled(false)
				.Text(INVTEXT("Unavailable"))
				.OnClicked_Lambda([this]() { ++DisabledClicks; return FReply::Handled(); })
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				// As a panel that opens and then gives its default button focus from a task, once its window is up.
				SAssignNew(DeferredFocusButton, SButton)
				.Text(INVTEXT("Later"))
				.OnClicked_Lambda([this]()
				{
					TSharedPtr<SButton> Target = FocusTarget;
					Async(EAsyncExecution::TaskGraphMainThread, [Target]() { FSlateApplication::Get().SetKeyboardFocus(Target, EFocusCause::SetDirectly); });
					return FReply::Handled();
				})
			]
		];
	// clang-format on
	FSlateApplication::Get().AddWindow(SNew(SWindow).Title(INVTEXT("Panel")).ClientSize(FVector2D(400, 300))[Panel]);
	Environment.PumpMainThread();
}

void FWebServerTest::TearDown()
{
	Server.Stop();
}

void FWebServerTest::StartServer(FHostEditorWebServerSettings Settings)
{
	if (Server.IsRunning())
	{
		return;
	}
	if (Settings.Token.IsEmpty())
	{
		Settings.Token = UTF8_TO_TCHAR(Token.c_str());
	}
	FText Error;
	ASSERT_TRUE(Server.Start(Settings, Error)) << TCHAR_TO_UTF8(*Error.ToString());
}

httplib::Headers FWebServerTest::TokenHeaders()
{
	return { { "X-Editor-Token", Token } };
}

std::string FWebServerTest::HostHeader() const
{
	return "127.0.0.1:" + std::to_string(Server.GetPort());
}

FHttpAnswer FWebServerTest::Send(const std::function<httplib::Result(httplib::Client&)>& Request)
{
	StartServer();
	const int32 Port = Server.GetPort();
	std::future<FHttpAnswer> Answer = std::async(std::launch::async, [Port, Request]()
		{
		httplib::Client Client("127.0.0.1", Port);
		Client.set_read_timeout(30, 0);
		FHttpAnswer Result;
		if (httplib::Result Response = Request(Client))
		{
			Result.Status = Response->status;
			Result.Body = Response->body;
			Result.Headers = Response->headers;
		}
		return Result; });
	// The editor's main loop, as the host editor runs it, until the client has its answer.
	while (Answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
	{
		FTaskGraphInterface::Get().WaitForQueuedTasks(ENamedThreads::GameThread, 0.01);
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
		FSlateApplication::Get().Tick();
	}
	return Answer.get();
}

FHttpAnswer FWebServerTest::Get(const std::string& Path, httplib::Headers Headers)
{
	return Send([Path, Headers](httplib::Client& Client)
		{ return Client.Get(Path.c_str(), Headers); });
}

FHttpAnswer FWebServerTest::Post(const std::string& Body, httplib::Headers Headers, const char* ContentType)
{
	return Send([Body, Headers, ContentType](httplib::Client& Client)
		{ return Client.Post("/api/action", Headers, Body, ContentType); });
}

nlohmann::json FWebServerTest::GetState()
{
	const FHttpAnswer Answer = Get("/api/state");
	EXPECT_EQ(Answer.Status, 200) << Answer.Body;
	return Answer.Json();
}

nlohmann::json FWebServerTest::FindNode(const nlohmann::json& State, const std::function<bool(const nlohmann::json&)>& Predicate)
{
	std::function<nlohmann::json(const nlohmann::json&)> Search = [&](const nlohmann::json& Node) -> nlohmann::json
	{
		if (Node.is_object() && Node.contains("kind") && Predicate(Node))
		{
			return Node;
		}
		for (const char* Key : { "windows", "root", "children" })
		{
			if (Node.is_object() && Node.contains(Key))
			{
				const nlohmann::json& Inner = Node[Key];
				if (Inner.is_array())
				{
					for (const nlohmann::json& Child : Inner)
					{
						nlohmann::json Found = Search(Child);
						if (!Found.is_null())
						{
							return Found;
						}
					}
				}
				else
				{
					nlohmann::json Found = Search(Inner);
					if (!Found.is_null())
					{
						return Found;
					}
				}
			}
		}
		return nlohmann::json();
	};
	return Search(State);
}

nlohmann::json FWebServerTest::FindNodeByText(const nlohmann::json& State, const std::string& Text)
{
	return FindNode(State, [&Text](const nlohmann::json& Node)
		{ return Node.value("text", std::string()) == Text && Node.value("kind", std::string()) != "window"; });
}

nlohmann::json FWebServerTest::FindNodeById(const nlohmann::json& State, uint64 Id)
{
	return FindNode(State, [Id](const nlohmann::json& Node)
		{ return Node.value("id", uint64(0)) == Id; });
}
