#include "game/core/Tappable.h"
#include "game/tappables/DoorScript.h"
#include <SDL.h>
