#include "engine/input/InputSystem.h"

#include <algorithm>

namespace sv {

InputSystem::InputSystem() {
    queue_.reserve(64);
    waiting_.reserve(64);
    fingers_.reserve(10);
    touches_.reserve(10);
}

InputSystem::~InputSystem() = default;

void InputSystem::InjectDown(int64_t source, Vec2 position) {
    queue_.push_back({Kind::Down, source, position});
}
void InputSystem::InjectMove(int64_t source, Vec2 position) {
    queue_.push_back({Kind::Move, source, position});
}
void InputSystem::InjectUp(int64_t source, Vec2 position) {
    queue_.push_back({Kind::Up, source, position});
}
void InputSystem::InjectCancel(int64_t source) {
    queue_.push_back({Kind::Cancel, source, {}});
}
void InputSystem::InjectKey(std::string_view name) {
    keyQueue_.emplace_back(name);
}

void InputSystem::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

InputSystem::Finger* InputSystem::FindFinger(int64_t source) {
    for (Finger& f : fingers_)
        if (f.source == source) return &f;
    return nullptr;
}

int InputSystem::LowestFreeId() const {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
        if (!used) return id;
    }
}

bool InputSystem::Apply(const Event& e) {
    Finger* f = FindFinger(e.source);
    const bool ignored = std::find(ignored_.begin(), ignored_.end(), e.source) != ignored_.end();
    switch (e.kind) {
        case Kind::Down:
            if (ignored) return true;
            if (f) {
                // The same finger lifted earlier in this frame: its new life starts next frame,
                // so that this frame still reports the end. A second "down" without an "up" is
                // dropped.
                return f->phase != TouchPhase::Ended && f->phase != TouchPhase::Canceled;
            }
            if (!multiTouch_ && !fingers_.empty()) {
                // One finger at a time: a finger that lifted this frame still holds the place
                // until next frame; one that is still down makes this one ignored for good.
                const bool anyDown = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& g) {
                    return g.phase != TouchPhase::Ended && g.phase != TouchPhase::Canceled;
                });
                if (!anyDown) return false;
                ignored_.push_back(e.source);
                return true;
            }
            fingers_.push_back({e.source, LowestFreeId(), TouchPhase::Began, e.position, e.position});
            return true;
        case Kind::Move:
            if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
            f->position = e.position;
            if (f->phase != TouchPhase::Began)
                f->phase = f->position == f->startOfFrame ? TouchPhase::Stationary : TouchPhase::Moved;
            return true;
        case Kind::Up:
        case Kind::Cancel:
            if (ignored) {
                std::erase(ignored_, e.source);
                return true;
            }
            if (!f || f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) return true;
            // A finger that went down this frame reports Began now and its end next frame, so
            // that a quick tap is never lost.
            if (f->phase == TouchPhase::Began) return false;
            if (e.kind == Kind::Up) f->position = e.position;
            f->phase = e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void InputSystem::InputStage(Engine&) {
    // Fingers reported as ended last frame are gone; the others start the frame resting.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.phase = TouchPhase::Stationary;
        f.startOfFrame = f.position;
    }
    // Events apply in the order they came. The first one that has to wait holds back all
    // later ones too, so no finger ever sees its events out of order.
    waiting_.clear();
    size_t i = 0;
    for (; i < queue_.size(); ++i)
        if (!Apply(queue_[i])) break;
    waiting_.assign(queue_.begin() + static_cast<std::ptrdiff_t>(i), queue_.end());
    queue_.swap(waiting_);

    // Keys never wait: a press belongs to exactly one frame.
    keysDown_.swap(keyQueue_);
    keyQueue_.clear();

    touches_.clear();
    for (const Finger& f : fingers_)
        touches_.push_back({f.id, f.phase, f.position, f.position - f.startOfFrame});
    UpdatePointer();
}

void InputSystem::UpdatePointer() {
    pointer_.wentDown = false;
    pointer_.wentUp = false;
    if (hasPrimary_) {
        const Finger* f = FindFinger(primarySource_);
        if (!f) {
            hasPrimary_ = false;
        } else {
            pointer_.position = f->position;
            if (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled) {
                pointer_.wentUp = true;
                hasPrimary_ = false;
            }
        }
    }
    if (!hasPrimary_) {
        for (const Finger& f : fingers_) {
            if (f.phase != TouchPhase::Began) continue;
            hasPrimary_ = true;
            primarySource_ = f.source;
            pointer_.wentDown = true;
            pointer_.position = f.position;
            break;
        }
    }
    pointer_.held = hasPrimary_;
}

}  // namespace sv
