/*
 * Helpers the soak tests share to close every window and to find what a user would click: the
 * Vexor entry in the Live Link menu, then the OK button, server combo and remote text box of the
 * connection panel it builds.
 */
#include "SoakTest.h"

#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SButton.h"

namespace Soak
{
	void CloseAllWindows()
	{
		FSlateApplication::Get().DismissAllMenus();
		// The window list is copied before the loop because destroying a window can change the
		// application's own list while it is walked.
		for (const TSharedRef<SWindow>& Window : TArray<TSharedRef<SWindow>>(FSlateApplication::Get().GetTopLevelWindows()))
		{
			FSlateApplication::Get().DestroyWindowImmediately(Window);
		}
	}

	FLiveLinkSourceMenuEntry FindVexorMenuEntry(FLiveLinkClient& Client)
	{
		for (const FLiveLinkSourceMenuEntry& Entry : Client.GetSourceFactoryMenu())
		{
			if (Entry.DisplayName.ToString() == TEXT("Vexor LiveLink"))
			{
				return Entry;
			}
		}
		// A default entry has no factory, which callers test with Entry.Factory.IsValid().
		return FLiveLinkSourceMenuEntry();
	}

	TSharedRef<SWidget> FindOkButton(const TSharedRef<SWidget>& Panel)
	{
		// The combo boxes hold buttons of their own; OK is the one that says so.
		return WidgetQueries::FindWidgets(Panel, [](const TSharedRef<SWidget>& Widget)
			{ return WidgetQueries::IsOfType(*Widget, TEXT("SButton")) && WidgetQueries::FindWidgetByText(Widget, TEXT("Ok")).IsValid(); })[0];
	}

	TSharedRef<SWidget> FindServerCombo(const TSharedRef<SWidget>& Panel)
	{
		return WidgetQueries::FindWidgetsOfType(Panel, TEXT("SComboBox"))[0];
	}

	TSharedRef<SWidget> FindRemoteBox(const TSharedRef<SWidget>& Panel)
	{
		return WidgetQueries::FindWidgetOfType(Panel, TEXT("SEditableTextBox")).ToSharedRef();
	}
}
