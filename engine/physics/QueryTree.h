#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Aabb2.h"

namespace sv {

class Collider;

// The index that queries walk: one entry per collider (not per simulation piece), holding the
// collider itself on its exact world bounds, so that a query reaches the collider straight
// from the index, with no duplicates from a polygon's several pieces.
//
// Two parts: a bounding-volume tree built top-down over every collider at once, laid out
// depth first in one array (cheap to walk: about three times faster than a tree grown one
// leaf at a time), and the simulation's kind of growing tree for colliders added or moved
// since that build. A collider whose bounds change leaves the built tree for the growing one;
// once enough have changed (a scene loading, many things moving), everything is built again.
class QueryTree {
public:
    QueryTree();
    ~QueryTree();

    // Adds the collider on its present (non-empty) bounds.
    void Insert(Collider& collider);
    // The collider's bounds changed (or may have: unchanged bounds cost nothing).
    void Move(Collider& collider);
    void Remove(Collider& collider);
    int size() const { return static_cast<int>(entries_.size()); }

    // Calls visit(Collider*) once for each collider whose bounds overlap `box`.
    template <class F>
    void Query(const Aabb2& box, F&& visit) const;
    // Calls visit(Collider*) once for each collider whose bounds the ray from `origin` along
    // the unit vector `dir` crosses within `length`.
    template <class F>
    void RayCast(Vec2 origin, Vec2 dir, float length, F&& visit) const;
    // Builds the tree again when enough colliders were added or moved since the last build.
    void RebuildIfWorthIt();

private:
    struct Node {
        Aabb2 bounds;
        uint32_t first;  // leaf: first item; inner node: index of the right child (left is next)
        uint32_t count;  // leaf: number of items; 0 for an inner node
    };
    struct Item {
        Aabb2 bounds;
        Collider* collider;  // null once the collider left the built tree
    };
    // The growing tree's boxes have a margin: its visits test the collider's own bounds.
    template <class F>
    struct GrowingBoxVisitor {
        const QueryTree* self;
        const Aabb2& box;
        F& visit;
        bool QueryCallback(int leaf) {
            Collider* c = self->GrowingAt(leaf);
            if (BoundsOf(*c).Intersects(box)) visit(c);
            return true;
        }
    };
    template <class F>
    struct GrowingRayVisitor {
        const QueryTree* self;
        Vec2 origin, inverse;
        float length;
        F& visit;
        float RayCastCallback(const b2RayCastInput& input, int leaf) {
            Collider* c = self->GrowingAt(leaf);
            if (RayMeets(BoundsOf(*c), origin, inverse, length)) visit(c);
            return input.maxFraction;  // never shorten the ray: every hit is wanted
        }
    };
    Collider* GrowingAt(int leaf) const { return static_cast<Collider*>(growing_->GetUserData(leaf)); }
    static const Aabb2& BoundsOf(const Collider& c);
    static bool RayMeets(const Aabb2& b, Vec2 origin, Vec2 inverseDir, float length);
    void Rebuild();
    uint32_t Build(size_t lo, size_t hi);
    void AddToGrowing(Collider& c);
    void LeaveBuilt(Collider& c);
    static b2AABB ToB2(const Aabb2& b);

    std::vector<Node> nodes_;
    std::vector<Item> items_;
    std::unique_ptr<b2DynamicTree> growing_;
    int growingCount_ = 0;
    std::vector<Collider*> entries_;  // every collider in the index
    size_t changes_ = 0;              // additions and moves since the last build
};

}  // namespace sv

#include "engine/physics/QueryTree.inl"
