#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Affine2.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec2.h"

namespace sv {

class SceneObject;
struct DrawEntry;

// One draw-time effect on what an object and its children draw: the drawing is scaled and
// turned about `pivot`, moved by `offset`, and may cast a soft shadow. The transform and the
// renderers' fields stay exactly as they are; only the draw list sees the effect. The shadow
// is cast by the object's own renderers, just behind each.
struct DrawEffect {
    Vec2 pivot{};          // world units: the point that scale and turn keep in place
    Vec2 offset{};         // world units
    Vec2 scale{1.f, 1.f};  // factors along the world's x and y (pulse, squash, stretch)
    float rotation = 0.f;  // degrees, counter-clockwise (a wiggle)
    float shadow = 0.f;    // 0..1: how dark the shadow under the drawing is; 0 casts none
    Vec2 shadowOffset{};   // world units from the presented drawing to its shadow

    // The map from drawn world points to presented ones.
    Affine2 Map() const;
    // True when the effect changes nothing drawn.
    bool IsIdentity() const;
};

// The effects running in one engine, kept by their owners (one effect per owner), applied
// when the draw list is built, so that every back end draws them alike.
class Presentation {
public:
    struct Entry {
        Handle<SceneObject> target;
        const void* owner = nullptr;
        std::string kind;  // what the state dump calls it
        DrawEffect effect;
    };
    // What Apply found for one entry's shadow.
    struct Shadow {
        float alpha = 0.f;  // 0: none
        Vec2 offset{};      // world units
    };

    // Sets the effect `owner` keeps on `target` (replacing the one it kept), named `kind`.
    // `hint` (optional) remembers where the owner's entry is, so that setting it every frame
    // does not search the list.
    void Set(SceneObject& target, const void* owner, std::string_view kind, const DrawEffect& effect,
             size_t* hint = nullptr);
    // Ends the effect `owner` keeps (nothing when it keeps none).
    void Clear(const void* owner);
    // The effects running, in the order their owners first set them.
    const std::vector<Entry>& entries() const { return entries_; }

    // ---- the render module, once per draw list
    // Drops effects whose target is gone and marks every object under a target with what
    // applies to it; false when none runs.
    bool BeginFrame();
    // Applies the effects on `object` and its ancestors to the world sprite entry `e`, the
    // innermost first; returns the shadow the entry casts.
    Shadow Apply(const SceneObject& object, DrawEntry& e) const;

private:
    struct Target {
        const SceneObject* object;
        int depth;
        Affine2 map;
        float shadow;
        Vec2 shadowOffset;
    };
    // What applies to one object this frame (valid while `frame` is the current one).
    struct Mark {
        uint64_t frame = 0;
        Affine2 map{};
        Shadow shadow{};
    };
    void MarkTree(const SceneObject& root, const Target& t, uint32_t rootSlot);

    std::vector<Entry> entries_;
    std::vector<Target> targets_;
    std::vector<const SceneObject*> walk_;
    std::vector<Mark> marks_;  // by object slot
    uint64_t frame_ = 0;
};

}  // namespace sv
