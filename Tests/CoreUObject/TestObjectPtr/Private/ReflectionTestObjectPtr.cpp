#include "ReflectionTestObjectPtr.h"
