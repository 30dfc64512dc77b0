// The open windows and menus as the browser front end draws them: every widget with what it shows, its
// state and its layout, under an id that stays with the widget for its life and is never reused.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

class SListPanel;
class STableViewBase;

#include <nlohmann/json.hpp>

namespace WebWidgetTree
{
	/** [{id, title, isMenu, anchor?, root}] for every open window, then every open menu. */
	nlohmann::json DescribeOpenWindows();

	/** Every kind a node of the state may have ("window", "text", "button", ...). */
	const TArray<FString>& GetWidgetKinds();

	/** The widget with the id in an open window or menu; null when there is none now. */
	TSharedPtr<SWidget> FindOpenWidget(uint64 Id);

	/** The panel of rows a list holds as its one child, with the rows made for the list's current view. */
	const SListPanel* FindListPanel(STableViewBase& List);

	/** True when the id was sent to a client once: a widget since destroyed rather than a made-up id. */
	bool WasIdServed(uint64 Id);

	/** "SButton \"Ok\"" and the like, for error messages. */
	FString DescribeWidget(const SWidget& Widget);

	std::string ToUtf8(const FString& Text);
	FString FromUtf8(const std::string& Text);
}
