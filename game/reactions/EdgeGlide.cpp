#include "game/reactions/EdgeGlide.h"

#include <algorithm>

#include "engine/assets/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/CameraController.h"
#include "game/core/ItemMover.h"

namespace sv {

SV_REGISTER_COMPONENT(EdgeGlide).OnMainCamera().NeedsInScene<CameraController>().NeedsInScene<ItemMover>();

void EdgeGlide::Reflect(TypeBuilder& t) {
    t.Field("edge", &EdgeGlide::edge)
        .Field("waitSeconds", &EdgeGlide::waitSeconds)
        .Field("speed", &EdgeGlide::speed);
}

void EdgeGlide::LateFrame() {
    gliding_ = false;
    ItemMover* mover = ItemMover::instance.get();
    const CameraController* pan = CameraController::instance.get();
    Camera* camera = Camera::main();
    // The item is carried only while its finger is down; a held tappable is no carried item.
    const bool carrying =
        ItemMover::selectedItem.get() && Input::pointerHeld() && mover && !mover->tappedItem;
    if (!ProjectSettings::current().edgeGlide() || !carrying || !pan || !camera) {
        atEdge_ = 0.f;
        side_ = 0;
        return;
    }
    const float x = Input::pointerPosition().x;
    const float width = static_cast<float>(Screen::width());
    const int side = x < width * edge ? -1 : x > width * (1.f - edge) ? 1 : 0;
    if (side != side_) atEdge_ = 0.f;
    side_ = side;
    if (side == 0) return;
    atEdge_ += Time::deltaTime();
    if (atEdge_ < waitSeconds) return;
    const Vec3 at = camera->position();
    const float to = std::clamp(at.x + static_cast<float>(side) * speed * Time::deltaTime(),
                                pan->minimum_CameraX, pan->maximum_CameraX);
    if (to == at.x) return;  // at the background's edge
    camera->transform().SetPosition({to, at.y, at.z});
    gliding_ = true;
    // The finger has not moved, but the room under it has: the item follows the finger.
    mover->OnTouchMoved();
}

}  // namespace sv
