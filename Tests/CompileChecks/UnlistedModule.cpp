// Module: VexorLiveLinkEditor
// Fails in: both
// Error: LiveLinkClient\.h\S* (No such file or directory|file not found)
//
// A module sees the public headers of the modules its Build.cs lists and of their public dependencies,
// nothing else: the Live Link client lives in the LiveLink module, which the editor module does not list.
#if WRONG
#include "LiveLinkClient.h"
#else
#include "ILiveLinkClient.h"
#endif
