#pragma once

namespace sv {

class Collider;

// What a contact hook is told: which collider of its object touches which other collider.
// The pointers are valid during the call only; keep a Handle<Collider> to hold on to one.
struct ContactInfo {
    Collider* collider = nullptr;  // this object's collider
    Collider* other = nullptr;     // the collider it touches (on another object)
    bool isTrigger = false;        // either of the two is a trigger
};

}  // namespace sv
