#include "engine/physics/Shape.h"
#include "engine/core/Log.h"

#include "engine/render/Camera.h"
