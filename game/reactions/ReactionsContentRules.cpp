// What reactions need of their objects, and the hit areas a small finger can find, for the
// content check.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/assets/ContentRules.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Renderer.h"
#include "game/core/Interactable.h"
#include "game/core/Tappable.h"
#include "game/reactions/HitAreas.h"
#include "game/reactions/Reaction.h"

namespace sv {

namespace {

using Rules = ContentRules;
using Found = ContentRules::Found;

// Returns the first component that passes IsA, or null; `index` is written only on a match, so the
// caller's value survives a miss.
template <class T>
const PreparedComponent* FindA(const PreparedObject& o, size_t* index = nullptr) {
    for (size_t i = 0; i < o.components.size(); ++i)
        if (Rules::IsA<T>(o.components[i])) {
            if (index) *index = i;
            return &o.components[i];
        }
    return nullptr;
}

// Depth first: the object's own components are tried before its children, which are held as
// indices into the scene's object list. One renderer anywhere below is enough.
bool DrawsInTree(const PreparedScene& s, const PreparedObject& o) {
    if (FindA<Renderer>(o)) return true;
    for (int child : o.children)
        if (DrawsInTree(s, s.objects[static_cast<size_t>(child)])) return true;
    return false;
}

void ReactionsDraw(const PreparedScene& s, ProblemList& out) {
    for (const Found& f : Rules::AllOf<Reaction>(s))
        if (!DrawsInTree(s, *f.object))
            Rules::Report(out, f,
                          "a reaction shows itself on its object's drawing, and neither this object nor its "
                          "children has a renderer");
}

// Multiplies the scales up the parent chain until a negative index marks the root. Absolute values
// keep a mirrored object's size positive: 0.5 under a parent of -2 gives 1.
Vec2 WorldScale(const PreparedScene& s, const PreparedObject& o) {
    Vec2 scale{std::abs(o.scale.x), std::abs(o.scale.y)};
    for (int p = o.parent; p >= 0; p = s.objects[static_cast<size_t>(p)].parent) {
        const Vec3 ps = s.objects[static_cast<size_t>(p)].scale;
        scale = {scale.x * std::abs(ps.x), scale.y * std::abs(ps.y)};
    }
    return scale;
}

// The default covers both a field that has no value and one that holds another type.
Vec2 VecField(const PreparedComponent& c, const char* field, Vec2 byDefault) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    if (!v) return byDefault;
    if (const Vec2* p = std::get_if<Vec2>(&v->value.data)) return *p;
    return byDefault;
}

float FloatField(const PreparedComponent& c, const char* field, float byDefault) {
    const PreparedValue* v = Rules::FieldValue(c, field);
    if (!v) return byDefault;
    if (const float* f = std::get_if<float>(&v->value.data)) return *f;
    // A whole number can be held as an int, so it is converted here rather than replaced by the
    // default.
    if (const int* i = std::get_if<int>(&v->value.data)) return static_cast<float>(*i);
    return byDefault;
}

// The collider's extent in its object's local units and the field that sets it.
bool LocalExtent(const PreparedComponent& c, Vec2& size, const char*& field) {
    if (Rules::IsA<BoxCollider>(c)) {
        size = VecField(c, "size", {1.f, 1.f});
        field = "size";
        return true;
    }
    if (Rules::IsA<CircleCollider>(c)) {
        // The extent is the full width, so the radius counts twice: 0.5 gives a 1 x 1 box.
        const float d = 2.f * FloatField(c, "radius", 0.5f);
        size = {d, d};
        field = "radius";
        return true;
    }
    if (Rules::IsA<PolygonCollider>(c)) {
        field = "points";
        const PreparedValue* v = Rules::FieldValue(c, "points");
        if (!v) return false;
        // Starts inside out so that the first point sets both corners. If no point is found, hi
        // stays below lo and the polygon counts as having no extent.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const PreparedValue& p : v->list)
            if (const Vec2* q = std::get_if<Vec2>(&p.value.data)) {
                lo = {std::min(lo.x, q->x), std::min(lo.y, q->y)};
                hi = {std::max(hi.x, q->x), std::max(hi.y, q->y)};
            }
        if (hi.x < lo.x) return false;
        size = hi - lo;
        return true;
    }
    return false;
}

// The drawn size of the object's own sprite in its local units, or false.
bool LocalDrawing(const PreparedObject& o, Vec2& size) {
    const PreparedComponent* r = Rules::Find(o, "SpriteRenderer");
    if (!r) return false;
    const PreparedValue* v = Rules::FieldValue(*r, "sprite");
    if (!v) return false;
    const auto* asset = std::get_if<Value::AssetPtr>(&v->value.data);
    // The cast yields null for an asset of another kind as well as for none, and the drawing is
    // then treated as unknown.
    const auto* sprite = asset ? dynamic_cast<const SpriteAsset*>(asset->get()) : nullptr;
    if (!sprite) return false;
    const PreparedValue* mode = Rules::FieldValue(*r, "drawMode");
    // Draw mode 1 takes its size from the renderer's own field; in any other mode, or with none
    // given, the sprite's world size counts.
    const bool sliced =
        mode && std::get_if<int>(&mode->value.data) && *std::get_if<int>(&mode->value.data) == 1;
    size = sliced ? VecField(*r, "size", {1.f, 1.f}) : sprite->worldSize();
    return true;
}

std::string Size(Vec2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f x %.2f", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

// Measures the first collider with a known extent on each object that is Interactable or Tappable,
// first against the finger size, then against the object's own sprite. Both tests work per axis,
// so a long thin area fails on its short side.
void HitAreasFit(const PreparedScene& s, ProblemList& out) {
    // The project says how large a finger is; a project that says nothing asks nothing.
    const float side = ProjectSettings::current().minimumHitArea();
    if (side <= 0.f) return;
    for (const PreparedObject& o : s.objects) {
        if (!FindA<Interactable>(o) && !FindA<Tappable>(o)) continue;
        size_t index = 0;
        const PreparedComponent* collider = nullptr;
        Vec2 local{};
        const char* field = nullptr;
        // Stops at the first measurable collider; `index` and `field` then let the report point at
        // that component and the value to change.
        for (size_t i = 0; i < o.components.size() && !collider; ++i)
            if (LocalExtent(o.components[i], local, field)) {
                collider = &o.components[i];
                index = i;
            }
        if (!collider) continue;  // what must have a collider is a rule of its own
        const Vec2 scale = WorldScale(s, o);
        const Vec2 world{local.x * scale.x, local.y * scale.y};
        const Found at{&o, collider, index};
        // With a minimum of 1, a side of 0.95 passes and 0.9 is reported. The message quotes the
        // full minimum, not the tolerated one.
        if (world.x < side * HitAreas::kTolerance || world.y < side * HitAreas::kTolerance) {
            Rules::Report(out, at,
                          "a small finger needs a hit area of about " + Size({side, side}) +
                              " world units, and this one is " + Size(world),
                          field);
            // An area already reported as too small is not compared with the drawing too, so each
            // object gets at most one report.
            continue;
        }
        Vec2 drawn{};
        if (!LocalDrawing(o, drawn)) continue;
        // The same scale is applied to drawing and collider, so the two are compared in world
        // units.
        drawn = {drawn.x * scale.x, drawn.y * scale.y};
        if (world.x < drawn.x * HitAreas::kTolerance || world.y < drawn.y * HitAreas::kTolerance)
            Rules::Report(out, at,
                          "the hit area (" + Size(world) + ") is smaller than what is drawn (" + Size(drawn) +
                              "): a touch on the drawing's edge would miss it",
                          field);
    }
}

// Initialising this constant is what registers both rules; its value is not read. The second Add
// runs only if the first returns true.
const bool kRegistered [[maybe_unused]] = ContentRules::Add(ReactionsDraw) && ContentRules::Add(HitAreasFit);

}  // namespace

}  // namespace sv
