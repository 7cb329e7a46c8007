#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace sv {

class TypeBuilder;

// An orthographic view of the world, looking along +z from its object's position. The view
// is `orthographicSize` world units from its centre to its top edge; its width follows the
// screen's aspect. Screen points are pixels with the origin at the bottom-left corner, as
// touch positions are. The camera's rotation and scale are not applied to the view.
class Camera : public Component {
public:
    static constexpr float kDefaultZ = -10.f;
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Half the view height in world units (default 5).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Screen width over height.
    float aspect() const;
    // Half the view width in world units.
    float halfWidth() const { return orthographicSize_ * aspect(); }
    // World units per screen pixel.
    float worldUnitsPerPixel() const;

    // The camera's world position (z included).
    Vec3 position() const;
    // Moves the camera to world (x, y), keeping its z.
    void SetPosition(Vec2 xy);

    // The world point under a screen point (pixels); `screen.z` is the depth in front of the
    // camera, so the result's z is the camera's z + screen.z.
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec2 ScreenToWorld(Vec2 screen) const { return ScreenToWorld(Vec3(screen)).xy(); }
    // The screen point (pixels) of a world point; the result's z is its depth in front of the
    // camera (world z − camera z).
    Vec3 WorldToScreen(Vec3 world) const;
    Vec2 WorldToScreen(Vec2 world) const { return WorldToScreen(Vec3(world, position().z)).xy(); }

    // The enabled camera on the first active object tagged "MainCamera" (depth first in
    // hierarchy order), or null. The answer is kept while that camera stays eligible.
    static Camera* main();

    static void Reflect(TypeBuilder& t);

protected:
    // A camera left in the plane of the sprites (z = 0) moves back to z = -10.
    void AtCreation() override;

private:
    float orthographicSize_ = 5.f;
};

}  // namespace sv
