// Copyright Vexor Live Link developers.

#pragma once

#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/ISlateStyle.h"
#if ENGINE_MAJOR_VERSION >= 5
#include "Styling/AppStyle.h"
#else
#include "EditorStyleSet.h"
#endif

namespace VexorLiveLinkEditorStyle
{
	/** The editor's application style: FAppStyle from 5.0 on, FEditorStyle before. */
	inline const ISlateStyle& Get()
	{
#if ENGINE_MAJOR_VERSION >= 5
		return FAppStyle::Get();
#else
		return FEditorStyle::Get();
#endif
	}
}
