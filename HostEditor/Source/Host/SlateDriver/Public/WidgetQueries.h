// Finding widgets the way a user (or a test) looks at a panel: by type, by the text they show, or by any test,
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
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> GetOpenWindowRoots();

	/** Root and every widget under it, parents before children, in slot order. */
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> GetDescendants(const TSharedRef<SWidget>& Root);

	/**
	 * True when the widget was declared as TypeName: "SComboBox" matches "SComboBox<FComboItemType>",
	 * the full declared type matches only itself.
	 */
	SLATEDRIVER_API bool IsOfType(const SWidget& Widget, const FString& TypeName);

	/** The text a widget shows: a text block's, an editable box's; unset for widgets without text. */
	SLATEDRIVER_API TOptional<FString> GetWidgetText(const SWidget& Widget);

	SLATEDRIVER_API TArray<TSharedRef<SWidget>> FindWidgets(const TSharedRef<SWidget>& Root, const FWidgetPredicate& Predicate);
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> FindWidgetsOfType(const TSharedRef<SWidget>& Root, const FString& TypeName);
	SLATEDRIVER_API TSharedPtr<SWidget> FindWidgetOfType(const TSharedRef<SWidget>& Root, const FString& TypeName);
	/** The first widget showing exactly Text (letter case counts). */
	SLATEDRIVER_API TSharedPtr<SWidget> FindWidgetByText(const TSharedRef<SWidget>& Root, const FString& Text);
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> FindWidgetsByText(const TSharedRef<SWidget>& Root, const FString& Text);

	/** As above, over every open window and menu. */
	SLATEDRIVER_API TArray<TSharedRef<SWidget>> FindWidgetsAnywhere(const FWidgetPredicate& Predicate);
	SLATEDRIVER_API TSharedPtr<SWidget> FindWidgetOfTypeAnywhere(const FString& TypeName);
	SLATEDRIVER_API TSharedPtr<SWidget> FindWidgetByTextAnywhere(const FString& Text);

	/** The first widget of the type under Root, as that class. */
	template<typename WidgetType>
	TSharedPtr<WidgetType> FindWidget(const TSharedRef<SWidget>& Root, const FString& TypeName)
	{
		return StaticCastSharedPtr<WidgetType>(FindWidgetOfType(Root, TypeName));
	}

	/** The window of the menu that a combo box or combo button has open. */
	SLATEDRIVER_API TSharedPtr<SWindow> GetOpenMenuWindow(const TSharedRef<SWidget>& MenuAnchor);

	/** One line per widget, indented by depth: type, text, disabled and focus marks. For failure messages. */
	SLATEDRIVER_API FString DescribeWidgetTree(const TSharedRef<SWidget>& Root);
}
