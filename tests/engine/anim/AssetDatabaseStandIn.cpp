// The tests' copy of the asset database stand-in (see the header).
#include "tests/engine/anim/AssetDatabaseStandIn.h"
