// The host's window into an editable text box: where its caret and selection are, for the browser front
// end, which shows them. Plug-in code has the engine's interfaces only and never includes this.
#pragma once

#include "CoreMinimal.h"

class SEditableTextBox;

struct SLATE_API FEditableTextInspection
{
	/** Offsets in the box's text, in UTF-16 code units; Anchor equals Caret when nothing is selected. */
	struct FSelection
	{
		int32 Anchor = 0;
		int32 Caret = 0;
	};

	static FSelection GetSelection(const SEditableTextBox& TextBox);
};
