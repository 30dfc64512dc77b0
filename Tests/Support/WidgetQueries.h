// Finding widgets the way a test looks at a panel: by type, by the text they show, or by any test,
// under one widget or in every open window and menu.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

#include <functional>

class SWindow;

namespace WidgetQueries
{
	typedef std::function<bool(const TSharedRef<SWidget>&)> FWidgetPredicate;

	/** The root of every open window and menu, windows first. */
	TArray<TSharedRef<SWidget>> GetOpenWindowRoots();

	/** Root and every widget under it, parents before children, in slot order. */
	TArray<TSharedRef<SWidget>> GetDescendants(const TSharedRef<SWidget>& Root);

	/**
	 * True when the widget was declared as TypeName: "SComboBox" matches "SComboBox<FComboItemType>",
	 * the full declared type matches only itself.
	 */
	bool IsOfType(const SWidget& Widget, const FString& TypeName);

	/** The text a widget shows: a text block's, an editable box's; unset for widgets without text. */
	TOptional<FString> GetWidgetText(const SWidget& Widget);

	TArray<TSharedRef<SWidget>> FindWidgets(const TSharedRef<SWidget>& Root, const FWidgetPredicate& Predicate);
	TArray<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FString& TypeName);
	TSharedPtr<SWidget> FindWidgetOfType(const TSharedRef<SWidget>& Root, const FString& TypeName);
	/** The first widget showing exactly Text (letter case counts). */
	TSharedPtr<SWidget> FindWidgetByText(const TSharedRef<SWidget>& Root, const FString& Text);
	TArray<TSharedRef<SWidget>> FindWidgetsByText(const TSharedRef<SWidget>& Root, const FString& Text);

	/** As above, over every open window and menu. */
	TArray<TSharedRef<SWidget>> FindWidgetsAnywhere(const FWidgetPredicate& Predicate);
	TSharedPtr<SWidget> FindWidgetOfTypeAnywhere(const FString& TypeName);
	TSharedPtr<SWidget> FindWidgetByTextAnywhere(const FString& Text);

	/** The first widget of the type under Root, as that class. */
	template<typename WidgetType>
	TSharedPtr<WidgetType> FindWidget(const TSharedRef<SWidget>& Root, const FString& TypeName)
	{
		return StaticCastSharedPtr<WidgetType>(FindWidgetOfType(Root, TypeName));
	}

	/** The window of the menu that a combo box or combo button has open. */
	TSharedPtr<SWindow> GetOpenMenuWindow(const TSharedRef<SWidget>& MenuAnchor);

	/** One line per widget, indented by depth: type, text, disabled and focus marks. For failure messages. */
	FString DescribeWidgetTree(const TSharedRef<SWidget>& Root);
}
