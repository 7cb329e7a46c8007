#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec3.h"
#include "game/reactions/Reaction.h"

namespace sv {

// A balloon at rest bobs and sways on its string, and balloons resting at one spot drift
// apart in the drawing, each to its own side, so that none hides another.
class BobReaction : public Reaction {
public:
    float bob = 0.07f;         // world units up and down
    float sway = 3.f;          // degrees either way
    float period = 2.6f;       // game seconds of one bob
    float spread = 1.2f;       // world units between balloons resting at one spot
    float together = 0.5f;     // world units within which two balloons rest at one spot
    float easeSeconds = 0.5f;  // game seconds to start or stop bobbing

    static void Reflect(TypeBuilder& t);

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Present() override;

private:
    float SpreadTarget();
    // Shows the bob and sway at this frame's time, and the drift to its side.
    void ShowBob();
    static std::vector<BobReaction*>& All();
    // Bumped whenever a balloon comes to rest, leaves its rest or moves, or one comes or goes:
    // the spread targets change only then.
    static inline uint64_t changes_ = 0;
    bool resting_ = false;
    bool moved_ = false;  // moved since it last came to rest
    Vec3 lastPosition_{};
    float amount_ = 0.f;
    float spreadX_ = 0.f;
    float target_ = 0.f;              // SpreadTarget's, as of
    uint64_t targetOf_ = UINT64_MAX;  // this count of changes_
    float seenSpread_ = -1.f;         // `spread` and `together` as of the last step
    float seenTogether_ = -1.f;
    bool settled_ = false;       // resting, fully bobbing, at its side: as of
    uint64_t settledStamp_ = 0;  // this change stamp of its transform
};

}  // namespace sv
