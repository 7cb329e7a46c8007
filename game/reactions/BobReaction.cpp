#include "game/reactions/BobReaction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace sv {

SV_REGISTER_COMPONENT(BobReaction);

void BobReaction::Reflect(TypeBuilder& t) {
    Reaction::Reflect(t);
    t.Field("bob", &BobReaction::bob)
        .Field("sway", &BobReaction::sway)
        .Field("period", &BobReaction::period)
        .Field("spread", &BobReaction::spread)
        .Field("together", &BobReaction::together)
        .Field("easeSeconds", &BobReaction::easeSeconds);
}

std::vector<BobReaction*>& BobReaction::All() {
    // In the order they were enabled: the order the spread hands out sides.
    static std::vector<BobReaction*> all;
    return all;
}

void BobReaction::WhenEnabled() {
    All().push_back(this);
    ++changes_;
    lastPosition_ = object().transform().position();
    Wake();  // it bobs whenever it rests
}

void BobReaction::WhenDisabled() {
    std::erase(All(), this);
    ++changes_;
    Reaction::WhenDisabled();
}

float BobReaction::SpreadTarget() {
    if (!resting_) return 0.f;
    // Asked by every balloon every frame; worked out again only after a change.
    if (targetOf_ == changes_) return target_;
    targetOf_ = changes_;
    int rank = 0, count = 0;
    for (const BobReaction* other : All()) {
        if (!other->resting_ || other->spread != spread) continue;
        const Vec3 d = other->lastPosition_ - lastPosition_;
        if (std::abs(d.x) > together || std::abs(d.y) > together) continue;
        if (other == this) rank = count;
        ++count;
    }
    target_ = (static_cast<float>(rank) - static_cast<float>(count - 1) * 0.5f) * spread;
    return target_;
}

void BobReaction::Present() {
    const Transform& transform = object().transform();
    // Settled where it rests, it only bobs, shown at the ambient rate: until it moves, is
    // picked up or another balloon comes, goes or moves, the steps below change nothing, so
    // the frames between are left at once.
    if (settled_ && transform.changeStamp() == settledStamp_ && targetOf_ == changes_ && !Carried() &&
        spread == seenSpread_ && together == seenTogether_) {
        if (AmbientFrame()) ShowBob();
        return;
    }
    settled_ = false;
    const Vec3 position = transform.position();
    const bool wasResting = resting_;
    resting_ = !Carried() && position == lastPosition_;
    if (resting_ != wasResting || !(position == lastPosition_) || spread != seenSpread_ ||
        together != seenTogether_) {
        seenSpread_ = spread;
        seenTogether_ = together;
        ++changes_;
    }
    // Its sound once as it comes to rest after being moved, not at the scene's start.
    if (resting_ && !wasResting && moved_) PlayNextSound();
    moved_ = moved_ || !resting_;
    if (resting_) moved_ = false;
    lastPosition_ = position;
    const float dt = Time::deltaTime();
    const float step = easeSeconds > 0.f ? dt / easeSeconds : 1.f;
    amount_ = std::clamp(amount_ + (resting_ ? step : -step * 2.f), 0.f, 1.f);
    // Carried, it comes back under the finger quickly; resting, it drifts to its side calmly.
    const float target = SpreadTarget();
    const float speed = (resting_ ? 1.5f : 8.f) * dt;
    spreadX_ += std::clamp(target - spreadX_, -speed, speed);
    if (amount_ <= 0.f && spreadX_ == 0.f) return Hide();
    if (wasResting && resting_ && amount_ >= 1.f && spreadX_ == target) {
        settled_ = true;
        settledStamp_ = transform.changeStamp();
        if (!AmbientFrame()) return;
    }
    ShowBob();
}

void BobReaction::ShowBob() {
    const float phase = NamePhase();
    const float t = static_cast<float>(std::fmod(Time::time(), 1000.0));
    const float a = amount_ * amount_ * (3.f - 2.f * amount_);
    const AxisBox box = DrawnBounds();
    DrawEffect e;
    e.pivot = {(box.min.x + box.max.x) * 0.5f, box.max.y};
    e.offset = {spreadX_, bob * a * std::sin(6.2831853f * (t / period + phase))};
    e.rotation = sway * a * std::sin(6.2831853f * (t / (period * 1.37f) + phase));
    Show("bob", e);
}

}  // namespace sv
