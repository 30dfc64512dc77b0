// Module: VexorLiveLinkEditor
// Fails in: both
// Error: MessageLog\.h\S* (No such file or directory|file not found)
//
// A module sees the public headers of the modules its Build.cs lists and of their public dependencies,
// nothing else: the Message Log lives in the MessageLog module, which the editor module does not list
// and none of its dependencies lists publicly. (The Live Link plug-in's LiveLink module is no longer
// such a case in 4.27: the runtime module lists it publicly there, for the retarget asset's base.)
#if WRONG
#include "Logging/MessageLog.h"
#else
#include "ILiveLinkClient.h"
#endif
