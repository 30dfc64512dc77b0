// What the browser front end asks of the editor, answered on the main thread: the state of the open
// windows, and actions that a user at the page takes, delivered through the Slate application's input
// routing as a keyboard and mouse would deliver them.
#pragma once

#include "CoreMinimal.h"
#include "WebHttpMessages.h"

#include <functional>
#include <memory>
#include <string>

class FInputDriver;
class FWebStateTracker;
class FWebUpload;
struct FWebUploadSettings;

class HOSTEDITORWEB_API FWebEditorApi
{
public:
	/** Deepest nesting of arrays and objects an action may have; an action is two levels deep. */
	static constexpr int32 MaxActionDepth = 8;

	FWebEditorApi();
	~FWebEditorApi();
	FWebEditorApi(const FWebEditorApi&) = delete;
	FWebEditorApi& operator=(const FWebEditorApi&) = delete;

	/** The window titles in layout order, sent to a page with its first state. */
	void SetWindowOrder(const TArray<FString>& InWindowOrder) { WindowOrder = InWindowOrder; }
	/** Where files uploaded from the page go, and what imports them. */
	void SetUploadSettings(const FWebUploadSettings& InSettings);
	/** Where the page's arrangement of the windows is kept, as JSON text; unbound keeps nothing. */
	void SetPageLayoutStore(std::function<std::string()> InLoad, std::function<bool(const std::string&)> InSave)
	{
		LoadPageLayout = std::move(InLoad);
		SavePageLayout = std::move(InSave);
	}

	/**
	 * {revision, windows}; a first state (no Since) also carries what the page needs once: the window
	 * order, and the keys it may send by their browser names ({"ArrowUp": "Up", ...}). The revision counts
	 * the states that differed from the one before; a client that already has revision Since (and nothing
	 * changed) gets {revision, unchanged: true}.
	 */
	FWebResponse GetState(int64 Since = -1);

	/** How an action is answered: the revision its effects are in, or the whole state after it. */
	enum class EAnswer
	{
		Revision,
		State,
	};

	/**
	 * Runs one action given as JSON and answers, once the tasks it left for the main thread have run,
	 * with {handled, revision} (the page's stream brings the change) or with the whole state. A bad
	 * request (400), an unknown or destroyed widget (404) or a disabled or read-only one (409) changes
	 * nothing.
	 */
	FWebResponse RunAction(const std::string& Body, EAnswer Answer = EAnswer::Revision);

	/**
	 * Looks for changes made without an action (the console, a timer, live data) and makes them a revision,
	 * unless something looked less than NotWithinSeconds ago: while a user types, each action has looked already.
	 */
	void Refresh(double NotWithinSeconds = 0.0);

	/** The first event of a page's stream: {revision, full: true, windows, windowOrder, keys}. */
	std::string GetSnapshot();

	int64 GetRevision() const;

	/** Told each step from one revision to the next, whatever looked for it (see WebStateTracker.h for its form). */
	std::function<void(const std::string& Step)> OnStep;

private:
	/** Runs the main thread's queued tasks, then one frame, so that deferred work shows in the answer. */
	void PumpMainThread();
	void Update();
	std::string FirstStateFields();

	std::unique_ptr<FInputDriver> Input;
	std::unique_ptr<FWebStateTracker> Tracker;
	std::unique_ptr<FWebUpload> Upload;
	TArray<FString> WindowOrder;
	std::function<std::string()> LoadPageLayout;
	std::function<bool(const std::string&)> SavePageLayout;
	double LastUpdateSeconds = 0.0;
};

/** {"error": Message} with the status. */
HOSTEDITORWEB_API FWebResponse MakeWebError(int Status, const FString& Message);

/**
 * Whether no array or object in Text nests deeper than MaxDepth, read in one pass without parsing, so
 * that a document nested beyond reason is refused before any parser recurses into it.
 */
HOSTEDITORWEB_API bool IsJsonNestingWithin(const std::string& Text, int32 MaxDepth);
