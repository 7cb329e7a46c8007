#include "game/tappables/BGMoveScript.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(BGMoveScript);

void BGMoveScript::Reflect(TypeBuilder& t) {
    t.Field("scrollSpeed", &BGMoveScript::scrollSpeed)
        .Field("startScroll", &BGMoveScript::startScroll)
        .Field("textureOffset", &BGMoveScript::textureOffset);
}

// The sprite renderer has no texture offset yet; the offset is kept here for it.
void BGMoveScript::EveryFrame() {
    if (startScroll) textureOffset = {static_cast<float>(Time::time()) * scrollSpeed, 0.f};
}

}  // namespace sv
