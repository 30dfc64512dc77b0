// What the browser front end asks of the editor, answered on the main thread: the state of the open
// windows, and actions that a user at the page takes, delivered through the Slate application's input
// routing as a keyboard and mouse would deliver them.
#pragma once

#include "CoreMinimal.h"
#include "InputDriver.h"
#include "WebMainThreadJobs.h"
#include "WebUpload.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class FWebEditorApi
{
public:
	/** The window titles in layout order, sent to a page with its first state. */
	void SetWindowOrder(const TArray<FString>& InWindowOrder) { WindowOrder = InWindowOrder; }
	void SetUploadSettings(const FWebUploadSettings& InSettings) { Upload.SetSettings(InSettings); }
	void SetPageLayoutStore(std::function<std::string()> InLoad, std::function<bool(const std::string&)> InSave)
	{
		LoadPageLayout = std::move(InLoad);
		SavePageLayout = std::move(InSave);
	}

	/**
	 * {revision, windows}; a first state (no Since) also carries what the page needs once: the window
	 * order, and the keys it may send by their browser names ({"ArrowUp": "Up", ...}). The revision counts the states that differed from the one before; a client
	 * that already has revision Since (and nothing changed) gets {revision, unchanged: true}.
	 */
	FWebResponse GetState(int64 Since = -1);

	/**
	 * Runs one action given as JSON and answers with the state after it, once the tasks it left for the
	 * main thread have run. A bad request (400), an unknown or destroyed widget (404) or a disabled or
	 * read-only one (409) changes nothing.
	 */
	FWebResponse RunAction(const std::string& Body);

private:
	FWebResponse MakeStateResponse(int64 Since, nlohmann::json Extra);
	/** Runs the main thread's queued tasks, then one frame, so that deferred work shows in the answer. */
	void PumpMainThread();

	FInputDriver Input;
	FWebUpload Upload;
	TArray<FString> WindowOrder;
	std::function<std::string()> LoadPageLayout;
	std::function<bool(const std::string&)> SavePageLayout;
	int64 Revision = 0;
	std::string LastWindows;
};

FWebResponse MakeWebError(int Status, const FString& Message);
