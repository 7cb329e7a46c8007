#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"

namespace sv {
namespace {

class Pressed : public Component {
public:
    int presses = 0;
    void PointerPressed() override { ++presses; }
};

// The pointer presses the collider whose sprites draw in front, whatever the hierarchy says;
// without sprites the hierarchy decides.
TEST(SpriteDrawOrder, PointerPressesWhatDrawsInFront) {
    HeadlessWorld w;
    SceneObject& cam = w.Create("camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    auto button = [&](const char* name, const char* layer, int order) -> Pressed& {
        SceneObject& o = w.Create(name);
        o.AddComponent<BoxCollider>();
        SceneObject& art = w.Create(std::string(name) + " art", &o);  // the sprite sits on a child
        SpriteRenderer& r = art.AddComponent<SpriteRenderer>();
        r.SetSortingLayerName(layer);
        r.sortingOrder = order;
        return o.AddComponent<Pressed>();
    };
    Pressed& dragged = button("dragged", "Drag_Layer", 0);
    Pressed& resting = button("resting", "Default", 90);  // later in the hierarchy, lower layer
    w.Tap({0, 0});
    EXPECT_EQ(dragged.presses, 1);
    EXPECT_EQ(resting.presses, 0);

    resting.object()
        .FindChild("resting art")
        ->GetComponent<SpriteRenderer>()
        ->SetSortingLayerName("UI_Layer");
    w.Tap({0, 0});
    EXPECT_EQ(resting.presses, 1);

    resting.object().FindChild("resting art")->SetActive(false);  // no drawn sprite: default key
    dragged.object().FindChild("dragged art")->SetActive(false);
    w.Tap({0, 0});
    EXPECT_EQ(resting.presses, 2);  // equal keys: later in the hierarchy wins
}

}  // namespace
}  // namespace sv
