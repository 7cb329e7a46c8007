#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sv {

class TypeBuilder;

// Drifting clouds: copies of random templates appear at random heights after random pauses
// and drift to the x of `box`, where they are removed.
class CloudAnimation : public Component {
public:
    std::vector<Handle<SceneObject>> clouds;               // the clouds drifting now
    std::vector<Handle<SceneObject>> cloudsToInstantiate;  // templates
    float minDelay = 0.f, maxDelay = 0.f;                  // seconds between two clouds
    float minY = 0.f, maxY = 0.f;                          // world height of a new cloud
    Handle<SceneObject> box;                               // its x is where clouds drift to
    float speed = 0.f;                                     // world units per second

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;
    void EveryFrame() override;

private:
    Sequence NextCloudAfter(float seconds);
    bool instantiateCloud = false;
};

}  // namespace sv
