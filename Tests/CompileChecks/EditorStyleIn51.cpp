// Module: VexorLiveLinkEditor
// Fails in: 5.1
// Error: is deprecated.*FAppStyle
// 5.1 deprecates FEditorStyle's accessors in favour of FAppStyle.
#include "CoreMinimal.h"
#include "Runtime/Launch/Resources/Version.h"
#include "Styling/ISlateStyle.h"
#if WRONG || ENGINE_MAJOR_VERSION < 5
#include "EditorStyleSet.h"
#else
#include "Styling/AppStyle.h"
#endif

const ISlateStyle& EditorStyle()
{
#if WRONG || ENGINE_MAJOR_VERSION < 5
	return FEditorStyle::Get();
#else
	return FAppStyle::Get();
#endif
}
