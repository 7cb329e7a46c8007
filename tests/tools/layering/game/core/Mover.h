#include "engine/testing/HeadlessWorld.h"
#include "game/characters/Character.h"
