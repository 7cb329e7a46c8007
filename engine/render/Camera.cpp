/*
 * Maps between screen pixels and world units from three inputs read afresh on each call: the
 * object's position, orthographicSize_ and the Screen size. One units-per-pixel factor, taken from
 * the height, serves both axes, and the two conversions undo each other while it is not zero.
 * main() finds the tagged camera and remembers it between calls.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"

namespace sv {

SV_REGISTER_COMPONENT(Camera);

void Camera::Reflect(TypeBuilder& t) {
    t.Field("orthographicSize", &Camera::orthographicSize_);
}

void Camera::AtCreation() {
    Vec3 p = transform().position();
    // Only exactly 0 is replaced; a z of -3, say, is kept.
    if (p.z == 0.f) {
        p.z = kDefaultZ;
        transform().SetPosition(p);
    }
}

float Camera::aspect() const {
    // Both sizes are raised to at least 1, so a screen of zero size cannot cause a division by
    // zero.
    return static_cast<float>(std::max(1, Screen::width())) /
           static_cast<float>(std::max(1, Screen::height()));
}

float Camera::worldUnitsPerPixel() const {
    return 2.f * orthographicSize_ / static_cast<float>(std::max(1, Screen::height()));
}

Vec3 Camera::position() const {
    return transform().position();
}

void Camera::SetPosition(Vec2 xy) {
    transform().SetPosition({xy.x, xy.y, transform().position().z});
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const Vec3 cam = position();
    const float unit = worldUnitsPerPixel();
    const float halfW = 0.5f * static_cast<float>(std::max(1, Screen::width()));
    const float halfH = 0.5f * static_cast<float>(std::max(1, Screen::height()));
    // With size 5, an 800 x 1000 screen and the camera at (0, 0, -10), unit is 0.01, so (600, 500,
    // 10) gives (2, 0, 0).
    return {cam.x + (screen.x - halfW) * unit, cam.y + (screen.y - halfH) * unit, cam.z + screen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 cam = position();
    const float unit = worldUnitsPerPixel();
    const float halfW = 0.5f * static_cast<float>(std::max(1, Screen::width()));
    const float halfH = 0.5f * static_cast<float>(std::max(1, Screen::height()));
    // A zero size would make every point the centre; report the centre rather than divide by 0.
    if (unit == 0.f) return {halfW, halfH, world.z - cam.z};
    return {halfW + (world.x - cam.x) / unit, halfH + (world.y - cam.y) / unit, world.z - cam.z};
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    static Handle<Camera> cached;
    // Checked again on every call, since the camera may have been disabled or retagged since it
    // was cached.
    if (Camera* c = cached.get(); c && c->isActiveAndEnabled() && c->object().CompareTag(kMainCameraTag))
        return c;
    cached.reset();
    for (SceneObject* o : engine->FindObjectsWithTag(kMainCameraTag)) {
        for (const auto& comp : o->components()) {
            auto* c = ComponentCast<Camera>(comp.get());
            if (c && c->isActiveAndEnabled()) {
                cached = Handle<Camera>(c);
                return c;
            }
        }
    }
    return nullptr;
}

}  // namespace sv
