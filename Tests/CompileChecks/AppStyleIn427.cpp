// Module: VexorLiveLinkEditor
// Fails in: 4.27
// Error: AppStyle\.h
// FAppStyle came with line 5; 4.27 editors take their style from FEditorStyle.
#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/ISlateStyle.h"
#if WRONG || ENGINE_MAJOR_VERSION >= 5
#include "Styling/AppStyle.h"
#else
#include "EditorStyleSet.h"
#endif

const ISlateStyle& EditorStyle()
{
#if WRONG || ENGINE_MAJOR_VERSION >= 5
	return FAppStyle::Get();
#else
	return FEditorStyle::Get();
#endif
}
