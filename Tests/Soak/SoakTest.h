// The editor module's panels as the soak tests open and find them.
#pragma once

#include "CoreMinimal.h"
#include "LiveLinkClient.h"
#include "Modules/ModuleManager.h"
#include "ProcessInspection.h"
#include "Support/HostTestEnvironment.h"
#include "WidgetQueries.h"

#include <gtest/gtest.h>

namespace Soak
{
	/** Closes every window and menu, as the user closes the panels. */
	void CloseAllWindows();

	/** The Live Link panel's menu entry of the Vexor factory; invalid when the menu has none. */
	FLiveLinkSourceMenuEntry FindVexorMenuEntry(FLiveLinkClient& Client);

	/** The connection panel's widgets as a user finds them. */
	TSharedRef<SWidget> FindOkButton(const TSharedRef<SWidget>& Panel);
	TSharedRef<SWidget> FindServerCombo(const TSharedRef<SWidget>& Panel);
	TSharedRef<SWidget> FindRemoteBox(const TSharedRef<SWidget>& Panel);
}
