/*
 * Supplies small components whose fields cover many kinds of value, from numbers to handles and
 * assets, for scene and prefab text to fill. Reflect ties a JSON field name to a member, and
 * LdMover also records what it held when its creation hook ran.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeBuilder.h"

namespace sv {

// Component types the scene-loading tests write into their fixtures.

class LdSensor : public Component {
public:
    float radius = 0.5f;
    static void Reflect(TypeBuilder& t) { t.Field("radius", &LdSensor::radius); }
};

class LdWideSensor : public LdSensor {
public:
    float width = 1.f;
    // This version hides the base one, so without the call "radius" could not be set on an
    // LdWideSensor.
    static void Reflect(TypeBuilder& t) {
        LdSensor::Reflect(t);
        t.Field("width", &LdWideSensor::width);
    }
};

class LdBell : public Component {
public:
    int rings = 0;
    static void Reflect(TypeBuilder& t) { t.Field("rings", &LdBell::rings); }
};

// LdMover::Reflect lists the names in this order; keep the two in step.
enum class LdMode { Idle, Walk, Run };

class LdMover : public Component {
public:
    float speed = 1.f;
    int steps = 0;
    bool loop = false;
    std::string label;
    Vec2 offset;
    Vec3 home;
    Color tint = Color::White();
    LdMode mode = LdMode::Idle;
    std::vector<int> counts;
    Handle<SceneObject> target;
    std::vector<Handle<SceneObject>> waypoints;
    Handle<LdSensor> sensor;
    std::shared_ptr<const SpriteAsset> sprite;
    std::shared_ptr<const AudioClip> sound;

    // What the component saw in its own "at creation".
    float speedAtCreation = -1.f;
    bool targetAtCreation = false;
    bool sensorAtCreation = false;

    // The three AtCreation members are left out, so a fixture cannot write them and spoil the
    // record.
    static void Reflect(TypeBuilder& t) {
        t.Field("speed", &LdMover::speed)
            .Field("steps", &LdMover::steps)
            .Field("loop", &LdMover::loop)
            .Field("label", &LdMover::label)
            .Field("offset", &LdMover::offset)
            .Field("home", &LdMover::home)
            .Field("tint", &LdMover::tint)
            .EnumField("mode", &LdMover::mode, {"Idle", "Walk", "Run"})
            .Field("counts", &LdMover::counts)
            .Field("target", &LdMover::target)
            .Field("waypoints", &LdMover::waypoints)
            .Field("sensor", &LdMover::sensor)
            .Field("sprite", &LdMover::sprite)
            .Field("sound", &LdMover::sound);
    }

protected:
    // Lets a test tell whether fields and handles were set before this hook ran. speedAtCreation
    // starts at -1, unlike the default speed of 1, so a hook that never ran is noticed.
    void AtCreation() override {
        speedAtCreation = speed;
        targetAtCreation = target.get() != nullptr;
        sensorAtCreation = sensor.get() != nullptr;
    }
};

}  // namespace sv
