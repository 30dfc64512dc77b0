#include "DerivedRetargetAsset.h"
#include "DerivedTestSkeleton.h"
#include "PropertyRowsTestObject.h"
