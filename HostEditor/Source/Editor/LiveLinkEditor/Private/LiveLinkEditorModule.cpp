#include "LiveLinkEditorLog.h"
#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogLiveLink);

IMPLEMENT_MODULE(FDefaultModuleImpl, LiveLinkEditor);
