#pragma once

namespace sv {

// How closely the content check holds hit areas to the project's "minimumHitArea".
struct HitAreas {
    // What "about" allows: a side this much smaller still passes.
    static constexpr float kTolerance = 0.95f;
};

}  // namespace sv
