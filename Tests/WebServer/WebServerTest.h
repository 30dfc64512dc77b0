// A panel of ordinary widgets in a window, the server in front of it, and a client on another thread
// whose requests are answered while the test's thread runs the editor's main loop.
#pragma once

#include "CoreMinimal.h"
#include "HostEditorWebServer.h"
#include "Support/HostTestEnvironment.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/SListView.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

struct FHttpAnswer
{
	int Status = 0;
	std::string Body;
	httplib::Headers Headers;

	nlohmann::json Json() const { return nlohmann::json::parse(Body, nullptr, false); }
};

class FWebServerTest : public FHostEditorTest
{
protected:
	void SetUp() override;
	void TearDown() override;

	/** Starts the server with the settings (port 0, no files) unless the test already has. */
	void StartServer(FHostEditorWebServerSettings Settings = FHostEditorWebServerSettings());

	/** Sends the request from another thread and runs the main loop until it is answered. */
	FHttpAnswer Send(const std::function<httplib::Result(httplib::Client&)>& Request);
	FHttpAnswer Get(const std::string& Path, httplib::Headers Headers = TokenHeaders());
	FHttpAnswer Post(const std::string& Body, httplib::Headers Headers = TokenHeaders(), const char* ContentType = "application/json");
	FHttpAnswer PostAction(const nlohmann::json& Action) { return Post(Action.dump()); }

	/** The state as the page receives it. */
	nlohmann::json GetState();
	/** The first widget in the state whose text is Text (depth first); null when none shows it. */
	static nlohmann::json FindNode(const nlohmann::json& State, const std::function<bool(const nlohmann::json&)>& Predicate);
	static nlohmann::json FindNodeByText(const nlohmann::json& State, const std::string& Text);
	static nlohmann::json FindNodeById(const nlohmann::json& State, uint64 Id);

	static httplib::Headers TokenHeaders();
	std::string HostHeader() const;

	FHostEditorWebServer Server;
	static std::string Token;

	// The panel.
	TSharedPtr<SEditableTextBox> NameBox;
	TSharedPtr<SButton> OkButton;
	TSharedPtr<SButton> DisabledButton;
	TSharedPtr<SButton> DeferredFocusButton;
	TSharedPtr<SButton> FocusTarget;
	TSharedPtr<SCheckBox> CheckBox;
	TSharedPtr<SComboBox<TSharedPtr<FString>>> Combo;
	TSharedPtr<SListView<TSharedPtr<FString>>> List;
	TArray<TSharedPtr<FString>> ComboOptions;
	TArray<TSharedPtr<FString>> ListItems;
	TArray<FString> TextChanges;
	TArray<FString> Commits;
	TArray<FString> ComboChoices;
	int32 OkClicks = 0;
	int32 DisabledClicks = 0;
};
