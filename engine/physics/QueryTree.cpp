/*
 * Keeps a collider in one of two trees at a time: queryItem_ is its slot in the built tree,
 * queryLeaf_ its proxy in the growing one, and -1 means it is not there. Inserted and moved
 * colliders collect in the growing tree until a rebuild takes everything from entries_ into the
 * built one. Insert must come before Move or Remove, since removal uses queryEntry_ as an index.
 */
#include "engine/physics/QueryTree.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace sv {

namespace {
constexpr uint32_t kLeafItems = 4;
}  // namespace

QueryTree::QueryTree() : growing_(std::make_unique<b2DynamicTree>()) {}
QueryTree::~QueryTree() = default;

const Aabb2& QueryTree::BoundsOf(const Collider& c) {
    return c.shape_.bounds;
}

b2AABB QueryTree::ToB2(const Aabb2& b) {
    b2AABB out;
    out.lowerBound.Set(b.min.x, b.min.y);
    out.upperBound.Set(b.max.x, b.max.y);
    return out;
}

void QueryTree::Insert(Collider& c) {
    c.queryEntry_ = static_cast<int>(entries_.size());
    entries_.push_back(&c);
    AddToGrowing(c);
}

void QueryTree::AddToGrowing(Collider& c) {
    c.queryLeaf_ = growing_->CreateProxy(ToB2(c.shape_.bounds), &c);
    ++growingCount_;
    ++changes_;
}

void QueryTree::LeaveBuilt(Collider& c) {
    if (c.queryItem_ < 0) return;
    // The slot is emptied rather than erased, because leaf ranges and other colliders' queryItem_
    // values index into items_.
    items_[static_cast<size_t>(c.queryItem_)].collider = nullptr;
    c.queryItem_ = -1;
}

void QueryTree::Move(Collider& c) {
    if (c.queryItem_ >= 0) {
        const Aabb2& built = items_[static_cast<size_t>(c.queryItem_)].bounds;
        const Aabb2& now = c.shape_.bounds;
        if (built.min == now.min && built.max == now.max) return;
        LeaveBuilt(c);
        AddToGrowing(c);
        return;
    }
    // Zero displacement gives the proxy's box no extra stretch along a predicted path. Moves
    // inside the growing tree do not add to changes_.
    if (c.queryLeaf_ >= 0) growing_->MoveProxy(c.queryLeaf_, ToB2(c.shape_.bounds), b2Vec2(0.f, 0.f));
}

void QueryTree::Remove(Collider& c) {
    LeaveBuilt(c);
    if (c.queryLeaf_ >= 0) {
        growing_->DestroyProxy(c.queryLeaf_);
        c.queryLeaf_ = -1;
        --growingCount_;
    }
    const size_t i = static_cast<size_t>(c.queryEntry_);
    // The last entry fills the gap, so removal takes constant time, but its queryEntry_ must
    // follow: removing entry 1 of 4 puts entry 3 in slot 1.
    if (i + 1 != entries_.size()) {
        entries_[i] = entries_.back();
        entries_[i]->queryEntry_ = static_cast<int>(i);
    }
    entries_.pop_back();
    c.queryEntry_ = -1;
}

void QueryTree::RebuildIfWorthIt() {
    // Needs at least 64 changes and at least a quarter of the entries: 1000 colliders rebuild at
    // 250 changes, 100 colliders at 64.
    if (changes_ < 64 || changes_ * 4 < entries_.size()) return;
    Rebuild();
}

void QueryTree::Rebuild() {
    changes_ = 0;
    growing_ = std::make_unique<b2DynamicTree>();
    growingCount_ = 0;
    items_.clear();
    for (Collider* c : entries_) {
        c->queryLeaf_ = -1;
        items_.push_back({c->shape_.bounds, c});
    }
    nodes_.clear();
    if (items_.empty()) return;
    // Enough for every node: a split leaves at least 2 items per leaf (5 become 2 and 3), so there
    // are never more nodes than items.
    nodes_.reserve(items_.size());
    Build(0, items_.size());
    // Slots are handed out only now because Build reorders items_ as it partitions.
    for (size_t i = 0; i < items_.size(); ++i) items_[i].collider->queryItem_ = static_cast<int>(i);
}

// Top-down: split the items at the median of their centres along the longer side, so the
// tree is balanced (depth about log2(n / 4), well inside the walks' stacks of 64).
uint32_t QueryTree::Build(size_t lo, size_t hi) {
    const uint32_t me = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({});
    Aabb2 bounds, centres;
    for (size_t i = lo; i < hi; ++i) {
        const Aabb2& b = items_[i].bounds;
        bounds.Add(b.min);
        bounds.Add(b.max);
        centres.Add(b.center());
    }
    nodes_[me].bounds = bounds;
    if (hi - lo <= kLeafItems) {
        nodes_[me].first = static_cast<uint32_t>(lo);
        nodes_[me].count = static_cast<uint32_t>(hi - lo);
        return me;
    }
    const Vec2 extent = centres.size();
    const bool alongX = extent.x >= extent.y;
    const size_t mid = (lo + hi) / 2;
    // Comparing min + max compares doubled centres, which gives the same order without halving.
    // The cut is by count, so items with equal centres still divide evenly.
    std::nth_element(
        items_.begin() + static_cast<std::ptrdiff_t>(lo), items_.begin() + static_cast<std::ptrdiff_t>(mid),
        items_.begin() + static_cast<std::ptrdiff_t>(hi), [alongX](const Item& a, const Item& b) {
            return alongX ? a.bounds.min.x + a.bounds.max.x < b.bounds.min.x + b.bounds.max.x
                          : a.bounds.min.y + a.bounds.max.y < b.bounds.min.y + b.bounds.max.y;
        });
    // The left half is built first and so lands at me + 1; only the right child's index needs
    // storing. With 10 items the left half takes nodes 1 to 3 and the right child is node 4.
    Build(lo, mid);
    const uint32_t right = Build(mid, hi);
    nodes_[me].first = right;
    nodes_[me].count = 0;
    return me;
}

}  // namespace sv
