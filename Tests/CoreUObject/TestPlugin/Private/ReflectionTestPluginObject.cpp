#include "ReflectionTestPluginObject.h"
