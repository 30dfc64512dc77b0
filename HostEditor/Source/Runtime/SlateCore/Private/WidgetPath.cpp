#include "Layout/WidgetPath.h"

#include "Widgets/SWindow.h"

FWidgetPath::FWidgetPath(TSharedPtr<SWindow> InTopLevelWindow, const TArray<TSharedRef<SWidget>>& InWidgets)
	: Widgets(InWidgets)
	, TopLevelWindow(MoveTemp(InTopLevelWindow))
{
}

TSharedRef<SWidget> FWidgetPath::GetLastWidget() const
{
	check(IsValid());
	return Widgets.Last();
}

TSharedRef<SWindow> FWidgetPath::GetWindow() const
{
	check(TopLevelWindow.IsValid());
	return TopLevelWindow.ToSharedRef();
}

bool FWidgetPath::ContainsWidget(const SWidget* WidgetToFind) const
{
	return Widgets.ContainsByPredicate([WidgetToFind](const TSharedRef<SWidget>& Widget)
		{ return &Widget.Get() == WidgetToFind; });
}
