#include "VexorLiveLinkRetargetAsset.h"
