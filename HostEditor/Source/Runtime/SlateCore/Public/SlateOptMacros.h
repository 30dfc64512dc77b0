// Build-optimisation markers around large widget-building functions; the host compiles them as usual.
#pragma once

#define BEGIN_SLATE_FUNCTION_BUILD_OPTIMIZATION
#define END_SLATE_FUNCTION_BUILD_OPTIMIZATION
