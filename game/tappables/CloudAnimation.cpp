/*
 * Copies cloud templates one at a time and moves the copies sideways to the x of a target object,
 * where they are destroyed. A flag paces the copying: EveryFrame clears it when it spawns and
 * starts a timed sequence that sets it again. The list of clouds holds handles, so clouds
 * destroyed elsewhere are noticed and dropped.
 */
#include "game/tappables/CloudAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(CloudAnimation);

void CloudAnimation::Reflect(TypeBuilder& t) {
    t.Field("clouds", &CloudAnimation::clouds)
        .Field("cloudsToInstantiate", &CloudAnimation::cloudsToInstantiate)
        .Field("minDelay", &CloudAnimation::minDelay)
        .Field("maxDelay", &CloudAnimation::maxDelay)
        .Field("minY", &CloudAnimation::minY)
        .Field("maxY", &CloudAnimation::maxY)
        .Field("box", &CloudAnimation::box)
        .Field("speed", &CloudAnimation::speed)
        .Field("instantiateCloud", &CloudAnimation::instantiateCloud);
}

void CloudAnimation::BeforeFirstFrame() {
    instantiateCloud = true;
}

void CloudAnimation::EveryFrame() {
    // With no templates the flag stays set, so a cloud is made in the first frame that finds one
    // in the list.
    if (instantiateCloud && !cloudsToInstantiate.empty()) {
        instantiateCloud = false;
        const int index = Random::Below(static_cast<int>(cloudsToInstantiate.size()));
        const float y = Random::Range(minY, maxY);
        if (SceneObject* original = cloudsToInstantiate[static_cast<size_t>(index)].get()) {
            SceneObject& cloud = ObjectCopier::Copy(*original);
            // A copy starts at its template's x; only the height is random.
            cloud.transform().SetPosition({original->transform().position().x, y, 0.f});
            cloud.transform().SetRotation(0.f);
            // The templates may be inactive in the scene, so the copy is switched on explicitly.
            cloud.SetActive(true);
            clouds.push_back(&cloud);
        }
        // The pause starts even when the chosen template is gone; otherwise the flag would stay
        // false and no cloud would come again.
        StartSequence(NextCloudAfter(Random::Range(minDelay, maxDelay)));
    }
    const SceneObject* target = box.get();
    // Without a target the clouds stand still, though new ones keep appearing.
    if (!target) return;
    const float goal = target->transform().position().x;
    const float step = speed * Time::deltaTime();
    // A cloud that has arrived is removed: a scene left open would otherwise gather clouds
    // without end, each moved every frame.
    std::erase_if(clouds, [&](Handle<SceneObject>& h) {
        SceneObject* c = h.get();
        if (!c) return true;
        Vec3 p = c->transform().position();
        const float dx = goal - p.x;
        // Arrival means being within one step. With the goal at 10, a cloud at 9.95 and a step of
        // 0.1, moving on would overshoot to 10.05 and the cloud would swing about the goal.
        if (std::fabs(dx) <= step) {
            object().engine().Destroy(c);
            return true;
        }
        p.x += dx > 0 ? step : -step;
        p.z = 0.f;
        c->transform().SetPosition(p);
        return false;
    });
}

Sequence CloudAnimation::NextCloudAfter(float seconds) {
    co_await Wait(seconds);
    instantiateCloud = true;
}

}  // namespace sv
